// The edits that turn a document's text into a new one, line by line: a changed line keeps
// what it has in common with its new text at its start and at its end, and only the part
// between is replaced. On a long unit this is much faster than replacing the whole document,
// and the editor's cursor keeps its line by itself.
//
// The edits are planned first and applied afterwards, so the new text need not be kept while
// the document takes it: an edit that inserts only spaces, as re-indenting does, holds just
// their number.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <string_view>
#include <vector>

#include "app/repaint_pacer.h"

class QTextDocument;

namespace tabrosa {

struct TLineEdit {
  int line = 0;     // the line's number in the document
  int head = 0;     // characters kept at the line's start
  int removed = 0;  // characters replaced after them
  int spaces = 0;   // spaces put in their place, when `text` is -1
  int text = -1;    // else the index of the text put in their place
};

struct TTextEdits {
  std::vector<TLineEdit> lines;  // in line order
  QStringList texts;             // the inserted texts that are not only spaces
  int lastLine = -1;             // the new text ends here: later lines go (-1: none go)
  QString appended;              // new lines after the document's last line, from its break on
};

// Told while the edits are planned or applied, about every `progressIntervalMs`, with the
// number of lines done, at a moment when the document's editor may be drawn.
using TEditProgressFn = std::function<void(int linesDone)>;

// The edits that make `text` ("\n" line breaks, the last line without one) the document's
// text. The UTF-8 form is the formatter's result.
TTextEdits PlanTextEdits(const QTextDocument& document, QStringView text);
TTextEdits PlanTextEdits(const QTextDocument& document, std::string_view utf8,
                         const TEditProgressFn& progress = {},
                         qint64 progressIntervalMs = kRepaintIntervalMs);

// Applies `edits` as one step that a single undo takes back.
void ApplyTextEdits(QTextDocument& document, const TTextEdits& edits,
                    const TEditProgressFn& progress = {},
                    qint64 progressIntervalMs = kRepaintIntervalMs);

}  // namespace tabrosa
