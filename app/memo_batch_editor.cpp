#include "memo_batch_editor.h"

#include <QFile>

#include "forms.h"
#include "status_bar.h"
#include "text_codec.h"
#include "text_file.h"
#include "tform1.h"

namespace tabrosa {

IoResult TMemoBatchEditor::LoadFileContent(std::string_view content) {
  const QString failure = Form1->MemoLines.LoadFromBytes(
      QByteArrayView(content.data(), static_cast<qsizetype>(content.size())));
  return failure.isEmpty() ? IoResult::Success() : IoResult::Failure(failure.toStdString());
}

void TMemoBatchEditor::FileLoaded(const std::string& name) {
  Form1->StatusBar1->SetPanelText(2, QFile::decodeName(QByteArray::fromStdString(name)));
  Form1->StatusBar1->SetPanelText(1, QString::number(Form1->MemoLines.Count()));
  // The user sees which file is in work before its pass starts.
  Form1->repaint();
  Form1->StatusBar1->repaint();
}

void TMemoBatchEditor::FormatText() {
  Form1->Button1Click();
}

IoResult TMemoBatchEditor::ContentForSaving(std::string& content) const {
  const QString text = Form1->MemoLines.Text();
  const TEncodedText encoded = EncodeText(text, Form1->MemoLines.Encoding());
  if (encoded.unencodableAt >= 0) {
    return IoResult::Failure(
        UnencodableMessage(text, encoded.unencodableAt, Form1->MemoLines.Encoding()).toStdString());
  }
  content.assign(encoded.bytes.constData(), static_cast<std::size_t>(encoded.bytes.size()));
  return IoResult::Success();
}

}  // namespace tabrosa
