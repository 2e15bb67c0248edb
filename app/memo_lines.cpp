#include "memo_lines.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "text_file.h"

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

void TMemoLines::SetText(const QString& text) {
  const int line = memo_.textCursor().blockNumber();
  const int column = memo_.textCursor().positionInBlock();
  const int scroll = memo_.verticalScrollBar()->value();
  const int hscroll = memo_.horizontalScrollBar()->value();

  QTextCursor cursor(memo_.document());
  cursor.beginEditBlock();
  cursor.select(QTextCursor::Document);
  cursor.insertText(text);
  cursor.endEditBlock();

  const QTextBlock block =
      memo_.document()->findBlockByNumber(std::min(line, memo_.document()->blockCount() - 1));
  QTextCursor restored(block);
  restored.setPosition(block.position() + std::min(column, block.length() - 1));
  memo_.setTextCursor(restored);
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
  TDecodedText file = ReadTextFile(path);
  memo_.setPlainText(file.text);
  encoding_ = file.encoding;
}

void TMemoLines::SaveToFile(const QString& path) const {
  WriteTextFile(path, Text(), encoding_);
}
