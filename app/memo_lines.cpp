#include "memo_lines.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "text_file.h"

namespace tabrosa {

TMemoLines::TMemoLines(QPlainTextEdit& memo) : memo_(memo) {}

int TMemoLines::Count() const {
  const QTextDocument& document = *memo_.document();
  // The document always has a block after the last line break; it is no line of its own
  // when it is empty.
  const bool lastIsEmpty = document.lastBlock().length() <= 1;
  return document.blockCount() - (lastIsEmpty ? 1 : 0);
}

QString TMemoLines::Line(int i) const {
  return memo_.document()->findBlockByNumber(i).text();
}

QString TMemoLines::Text() const {
  // toPlainText() would turn no-break spaces into spaces; the raw text keeps every character
  // and separates the blocks with U+2029.
  QString text = memo_.document()->toRawText();
  text.replace(QChar::ParagraphSeparator, u'\n');
  return text;
}

namespace {

// Replaces the part of `block` that differs from `line`, leaving the common start and end.
void EditLine(QTextCursor& cursor, const QTextBlock& block, QStringView line) {
  const QString old = block.text();
  if (old == line) return;
  const qsizetype shorter = std::min(old.size(), line.size());
  qsizetype head = 0;
  while (head < shorter && old[head] == line[head]) ++head;
  qsizetype tail = 0;
  while (tail < shorter - head && old[old.size() - 1 - tail] == line[line.size() - 1 - tail])
    ++tail;
  cursor.setPosition(block.position() + head);
  cursor.setPosition(block.position() + old.size() - tail, QTextCursor::KeepAnchor);
  cursor.insertText(line.sliced(head, line.size() - tail - head).toString());
}

}  // namespace

void TMemoLines::SetText(const QString& text) {
  QString newText = text;
  newText.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  const int scroll = memo_.verticalScrollBar()->value();
  const int hscroll = memo_.horizontalScrollBar()->value();

  // Editing only the lines that changed is much faster than replacing the whole document on
  // a long unit, and the editor's own cursor keeps its line by itself.
  QTextDocument& document = *memo_.document();
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  QTextBlock block = document.begin();
  qsizetype lineStart = 0;
  for (;;) {
    const qsizetype lineEnd = newText.indexOf(u'\n', lineStart);
    const bool lastLine = lineEnd < 0;
    const QStringView line =
        QStringView(newText).sliced(lineStart, (lastLine ? newText.size() : lineEnd) - lineStart);
    EditLine(cursor, block, line);
    if (lastLine) {
      // The text has fewer lines: what follows goes.
      cursor.setPosition(block.position() + block.length() - 1);
      cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
      cursor.removeSelectedText();
      break;
    }
    lineStart = lineEnd + 1;
    if (!block.next().isValid()) {
      // The text has more lines: they are added after the last block.
      cursor.setPosition(block.position() + block.length() - 1);
      cursor.insertText(QStringView(newText).sliced(lineEnd).toString());
      break;
    }
    block = block.next();
  }
  cursor.endEditBlock();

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

void TMemoLines::LoadFromFile(const QString& path) {
  SetDecoded(ReadTextFile(path));
}

QString TMemoLines::LoadFromBytes(QByteArrayView bytes) {
  TDecodedText decoded = DecodeText(bytes);
  if (decoded.failure.isEmpty()) SetDecoded(decoded);
  return decoded.failure;
}

void TMemoLines::SetDecoded(const TDecodedText& file) {
  memo_.setPlainText(file.text);
  encoding_ = file.encoding;
}

void TMemoLines::SaveToFile(const QString& path) const {
  WriteTextFile(path, Text(), encoding_);
}

}  // namespace tabrosa
