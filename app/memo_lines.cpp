/*
 * Reads and replaces the text of a QPlainTextEdit and converts it to and from file bytes. Load()
 * replaces the whole text and remembers the file's encoding and first line break, which
 * BytesForSaving() uses later. SetText(), Assign() and SetUtf8Text() instead plan edits against
 * the current document and apply those, leaving both remembered values alone.
 */
#include "app/memo_lines.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

#include "app/command_runner.h"
#include "app/text_file.h"
#include "textfile/decoded_file.h"

namespace tabrosa {

TMemoLines::TMemoLines(QPlainTextEdit& memo) : memo_(memo) {}

int TMemoLines::Count() const {
  const QTextDocument& document = *memo_.document();
  // The document always has a block after the last line break; it is no line of its own
  // when it is empty.
  const bool lastIsEmpty = document.lastBlock().length() <= 1;
  // "a\nb" has two blocks and counts 2; "a\nb\n" has three, the last empty, and also counts 2. An
  // empty document has one empty block and counts 0.
  return document.blockCount() - (lastIsEmpty ? 1 : 0);
}

QString TMemoLines::Line(int i) const {
  // A number outside the document finds an invalid block, whose text is empty.
  return memo_.document()->findBlockByNumber(i).text();
}

QString TMemoLines::Text() const {
  // toPlainText() would turn no-break spaces into spaces; the raw text keeps every character
  // and separates the blocks with U+2029.
  QString text = memo_.document()->toRawText();
  text.replace(QChar::ParagraphSeparator, u'\n');
  return text;
}

void TMemoLines::SetText(const QString& text) {
  QString newText = text;
  // CR LF goes first: replacing single CRs before it would make two line breaks of each CR LF.
  newText.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  KeepingTheView([&] {
    ApplyTextEdits(*memo_.document(), PlanTextEdits(*memo_.document(), QStringView(newText)));
  });
}

void TMemoLines::SetUtf8Text(std::string&& text, const TEditProgressFn& progress,
                             qint64 progressIntervalMs, const std::function<void()>& planning) {
  TEditProgressFn planned;
  if (planning) planned = [&](int /*linesPlanned*/) { planning(); };
  TTextEdits edits =
      PlanTextEdits(*memo_.document(), std::string_view(text), planned, progressIntervalMs);
  // The text goes before the document grows by it.
  std::string().swap(text);
  KeepingTheView([&] { ApplyTextEdits(*memo_.document(), edits, progress, progressIntervalMs); });
}

void TMemoLines::KeepingTheView(const std::function<void()>& replace) {
  const int scroll = memo_.verticalScrollBar()->value();
  const int hscroll = memo_.horizontalScrollBar()->value();
  replace();
  // setValue() clamps to the bar's range, so after a much shorter text the view ends at the last
  // position there is.
  memo_.verticalScrollBar()->setValue(scroll);
  memo_.horizontalScrollBar()->setValue(hscroll);
}

void TMemoLines::Assign(const QStringList& lines) {
  QString text;
  for (const QString& line : lines) {
    text += line;
    text += u'\n';
  }
  SetText(text);
}

TMemoLines::TLoadedText TMemoLines::Decode(std::string_view bytes) {
  DecodedFile file;
  const DecodeResult decoded = file.Decode(bytes);
  if (!decoded.Ok())
    return {{}, TextEncoding::kUtf8, LineBreak::kCrLf, QString::fromStdString(decoded.Reason())};
  const TextEncoding encoding = file.Encoding();
  return {EditorText(file.Text(), encoding), encoding, file.FirstLineBreak(), {}};
}

void TMemoLines::Load(const TLoadedText& file) {
  // This also clears the undo history, so undo cannot bring back the text from before the load.
  memo_.setPlainText(file.text);
  // A text just read holds no unsaved edits.
  memo_.document()->setModified(false);
  encoding_ = file.encoding;
  loadedLineBreak_ = file.lineBreak;
}

QString TMemoLines::LoadFromBytes(std::string_view bytes) {
  const TLoadedText file = Decode(bytes);
  // After a failure the text, the encoding and the line break all stay those of before.
  if (file.failure.isEmpty()) Load(file);
  return file.failure;
}

TFileText TMemoLines::Encode(QStringView text, TextEncoding encoding, LineBreak lineBreak) {
  TFileText file = FileText(text, encoding);
  // A negative position means that every character could be encoded; only then are the mark and
  // the line breaks applied.
  if (file.unencodableAt < 0)
    file.bytes = EncodeFileContent(file.bytes, MarkOf(encoding), lineBreak);
  return file;
}

TFileText TMemoLines::BytesForSaving(EolChoice choice) const {
  return BytesForSaving(choice, encoding_);
}

TFileText TMemoLines::BytesForSaving(EolChoice choice, TextEncoding encoding) const {
  return Encode(Text(), encoding, ChosenLineBreak(choice, loadedLineBreak_));
}

}  // namespace tabrosa
