#include "app/memo_batch_editor.h"

#include <QPlainTextEdit>
#include <QTextDocument>

#include "app/forms.h"
#include "app/status_bar.h"
#include "app/text_codec.h"
#include "app/text_file.h"
#include "app/tform1.h"
#include "app/tform2.h"
#include "ui/busy_work.h"
#include "ui/file_names.h"

namespace tabrosa {

IoResult TMemoBatchEditor::LoadFileContent(std::string_view content) {
  const QString failure = Form1->MemoLines.LoadFromBytes(content);
  return failure.isEmpty() ? IoResult::Success() : IoResult::Failure(failure.toStdString());
}

void TMemoBatchEditor::FileLoaded(const std::string& name) {
  Form1->StatusBar1->SetPanelText(2, ShownName(name));
  Form1->StatusBar1->SetPanelText(1, QString::number(Form1->MemoLines.Count()));
  // The user sees which file is in work before its pass starts.
  Form1->repaint();
  Form1->StatusBar1->repaint();
  TBusyWork::AnswerEvents();
}

IoResult TMemoBatchEditor::FormatText() {
  Form1->Button1Click();
  // The batch's result goes into the output folder: it is no edit of the user's that closing
  // the window or loading a file should ask about.
  Form1->Memo->document()->setModified(false);
  return IoResult::Success();
}

IoResult TMemoBatchEditor::ContentForSaving(std::string& content) const {
  TFileText encoded = Form1->MemoLines.BytesForSaving(Form2->SaveLineBreaks());
  if (encoded.unencodableAt >= 0) {
    return IoResult::Failure(UnencodableMessage(Form1->MemoLines.Text(), encoded.unencodableAt,
                                                Form1->MemoLines.Encoding())
                                 .toStdString());
  }
  content = std::move(encoded.bytes);
  return IoResult::Success();
}

}  // namespace tabrosa
