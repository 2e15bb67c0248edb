#include "memo_batch_editor.h"

#include <QFile>

#include "forms.h"
#include "status_bar.h"
#include "text_codec.h"
#include "text_file.h"
#include "tform1.h"

void TMemoBatchEditor::LoadFileContent(std::string_view content) {
  Form1->MemoLines.LoadFromBytes(
      QByteArrayView(content.data(), static_cast<qsizetype>(content.size())));
}

std::size_t TMemoBatchEditor::LineCount() const {
  return static_cast<std::size_t>(Form1->MemoLines.Count());
}

void TMemoBatchEditor::SetStatusPanel(int index, const std::string& text) {
  Form1->StatusBar1->SetPanelText(index, QFile::decodeName(QByteArray::fromStdString(text)));
}

void TMemoBatchEditor::RedrawNow() {
  Form1->repaint();
  Form1->StatusBar1->repaint();
}

void TMemoBatchEditor::FormatText() {
  Form1->Button1Click();
}

tabrosa::IoResult TMemoBatchEditor::ContentForSaving(std::string& content) const {
  const QString text = Form1->MemoLines.Text();
  const TEncodedText encoded = EncodeText(text, Form1->MemoLines.Encoding());
  if (encoded.unencodableAt >= 0) {
    return tabrosa::IoResult::Failure(
        UnencodableMessage(text, encoded.unencodableAt, Form1->MemoLines.Encoding()).toStdString());
  }
  content.assign(encoded.bytes.constData(), static_cast<std::size_t>(encoded.bytes.size()));
  return tabrosa::IoResult::Success();
}
