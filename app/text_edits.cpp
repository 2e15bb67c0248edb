#include "app/text_edits.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "app/repaint_pacer.h"

namespace tabrosa {

namespace {

// The two kinds of text: the editor's own (UTF-16) and the formatter's (UTF-8).
qsizetype FindBreak(QStringView text, qsizetype from) {
  return text.indexOf(u'\n', from);
}
qsizetype FindBreak(std::string_view text, qsizetype from) {
  // A line feed byte is never part of a longer UTF-8 character, so a search by bytes finds only
  // real breaks.
  const std::size_t at = text.find('\n', static_cast<std::size_t>(from));
  return at == std::string_view::npos ? -1 : static_cast<qsizetype>(at);
}
QStringView Part(QStringView text, qsizetype from, qsizetype to) {
  return text.sliced(from, to - from);
}
QString Part(std::string_view text, qsizetype from, qsizetype to) {
  return QString::fromUtf8(text.data() + from, to - from);
}
QString Owned(QStringView part) {
  return part.toString();
}
QString Owned(QString part) {
  return part;
}
qsizetype Size(QStringView text) {
  return text.size();
}
qsizetype Size(std::string_view text) {
  return static_cast<qsizetype>(text.size());
}

// Adds the edit that turns `old` into `line`, if they differ.
void PlanLine(TTextEdits& edits, int number, const QString& old, QStringView line) {
  if (old == line) return;
  const qsizetype shorter = std::min(old.size(), line.size());
  qsizetype head = 0;
  while (head < shorter && old[head] == line[head]) ++head;
  qsizetype tail = 0;
  // Stops short of the head, or repeated characters would count twice: for "aa" becoming "aaa" the
  // head is 2, so the tail stays 0 and one "a" goes in with nothing removed.
  while (tail < shorter - head && old[old.size() - 1 - tail] == line[line.size() - 1 - tail])
    ++tail;
  const QStringView inserted = line.sliced(head, line.size() - tail - head);
  TLineEdit edit{number, static_cast<int>(head), static_cast<int>(old.size() - tail - head)};
  // True for an empty part as well, so a pure deletion is stored as zero spaces.
  if (std::all_of(inserted.begin(), inserted.end(), [](QChar c) { return c == u' '; })) {
    edit.spaces = static_cast<int>(inserted.size());
  } else {
    edit.text = static_cast<int>(edits.texts.size());
    edits.texts << inserted.toString();
  }
  edits.lines.push_back(edit);
}

template <typename Text>
TTextEdits Plan(const QTextDocument& document, Text text, const TEditProgressFn& progress,
                qint64 progressIntervalMs) {
  TTextEdits edits;
  TRepaintPacer pacer(progressIntervalMs);
  QTextBlock block = document.begin();
  qsizetype lineStart = 0;
  for (int number = 0;; ++number) {
    const qsizetype lineEnd = FindBreak(text, lineStart);
    const bool lastLine = lineEnd < 0;
    PlanLine(edits, number, block.text(), Part(text, lineStart, lastLine ? Size(text) : lineEnd));
    if (lastLine) {
      if (block.next().isValid()) edits.lastLine = number;
      break;
    }
    lineStart = lineEnd + 1;
    if (!block.next().isValid()) {
      // Starts at the break itself: document "a" and text "a\nb" give "\nb", which opens the new
      // line when put at the end.
      edits.appended = Owned(Part(text, lineEnd, Size(text)));
      break;
    }
    block = block.next();
    if (progress && pacer.LineDone()) {
      progress(number + 1);
      pacer.Drawn();
    }
  }
  return edits;
}

}  // namespace

TTextEdits PlanTextEdits(const QTextDocument& document, QStringView text) {
  return Plan(document, text, {}, 0);
}

TTextEdits PlanTextEdits(const QTextDocument& document, std::string_view utf8,
                         const TEditProgressFn& progress, qint64 progressIntervalMs) {
  return Plan(document, utf8, progress, progressIntervalMs);
}

void ApplyTextEdits(QTextDocument& document, const TTextEdits& edits,
                    const TEditProgressFn& progress, qint64 progressIntervalMs) {
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  TRepaintPacer pacer(progressIntervalMs);
  QTextBlock block = document.begin();
  int number = 0;
  for (const TLineEdit& edit : edits.lines) {
    // Line edits insert no breaks, so block numbers stay as planned, and position() already counts
    // what earlier edits added or removed.
    for (; number < edit.line; ++number) block = block.next();
    const int position = block.position() + edit.head;
    cursor.setPosition(position);
    cursor.setPosition(position + edit.removed, QTextCursor::KeepAnchor);
    cursor.insertText(edit.text < 0 ? QString(edit.spaces, u' ') : edits.texts.at(edit.text));
    // The edit block is closed now and then, so that the editor may be drawn, and opened again
    // as part of the same undo step.
    if (progress && pacer.LineDone()) {
      cursor.endEditBlock();
      progress(edit.line + 1);
      cursor.joinPreviousEditBlock();
      pacer.Drawn();
    }
  }
  if (edits.lastLine >= 0) {
    const QTextBlock last = document.findBlockByNumber(edits.lastLine);
    // A block's length counts its separator, so this is the end of the last kept line; the
    // selection from here takes the following break too and leaves no empty line.
    cursor.setPosition(last.position() + last.length() - 1);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
  }
  if (!edits.appended.isEmpty()) {
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(edits.appended);
  }
  cursor.endEditBlock();
}

}  // namespace tabrosa
