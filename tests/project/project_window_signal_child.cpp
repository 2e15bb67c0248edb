// Run by project_window_test as a program of its own: the Project window on the working
// folder, every file ticked and the button pressed, as a user would. The test ends it with a
// signal while a result is being written.
#include <QApplication>
#include <QListWidget>
#include <QPushButton>

#include "fileio/temporary_file_removal.h"
#include "project/project_window.h"
#include "tests/project/fake_batch_editor.h"

int main(int argc, char** argv) {
  // As the desktop program does, before Qt starts any thread.
  tabrosa::PrepareTemporaryFileRemoval();
  QApplication application(argc, argv);
  tabrosa::testing::FakeBatchEditor editor;
  tabrosa::TForm4 form(editor, &editor);
  form.RefillAndShow();
  for (int i = 0; i < form.CheckListBox1->count(); ++i) {
    form.CheckListBox1->item(i)->setCheckState(Qt::Checked);
  }
  form.Button1->click();
  return 0;
}
