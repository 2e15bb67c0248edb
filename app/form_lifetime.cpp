#include "app/form_lifetime.h"

#include <memory>

#include "app/forms.h"
#include "app/memo_batch_editor.h"
#include "app/tform1.h"
#include "app/tform2.h"
#include "project/project_window.h"
#include "stats/statistics_window.h"
#include "ui/accessibility.h"
#include "ui/info_form.h"

namespace tabrosa {

namespace {
// The main window's editor as the Project window's batch sees it.
std::unique_ptr<TMemoBatchEditor> MemoBatchEditor;
}  // namespace

void CreateForms() {
  InstallAccessibility();
  Form1 = new TForm1;
  Form2 = new TForm2;
  InfoForm = new TInfoForm;
  Form3 = new TForm3;
  MemoBatchEditor = std::make_unique<TMemoBatchEditor>();
  Form4 = new TForm4(*MemoBatchEditor, MemoBatchEditor.get());
  // The batch's failures go to the same error box as every command's.
  Form4->ShowError = [](const QString& message) { Form1->Dialogs.ShowError(message); };
  // The batch works in the main window's editor: unsaved edits there are asked about first.
  Form4->MayReplaceEditorText = [] { return Form1->MaybeSave(); };
}

namespace {
template <typename T>
void Destroy(T*& form) {
  delete form;
  form = nullptr;
}
}  // namespace

void DestroyForms() {
  Destroy(Form4);
  MemoBatchEditor.reset();
  Destroy(Form3);
  Destroy(InfoForm);
  Destroy(Form2);
  Destroy(Form1);
}

}  // namespace tabrosa
