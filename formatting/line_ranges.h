// Re-indenting only some lines (--lines=START:END): those lines get the leading spaces that
// formatting the whole text gives them, every other line keeps its bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/text_sink.h"

namespace tabrosa {

// Lines counted from 1, both ends included.
struct LineRange {
  std::size_t first = 1;
  std::size_t last = 1;

  bool operator==(const LineRange&) const = default;
};

// A line number: digits alone (0 among them). One too large to hold is past every file's
// end anyway, and is the largest number there is. Nothing for anything else.
std::optional<std::size_t> ParseLineNumber(std::string_view digits);

// "START:END" or "START-END" with 1 <= START <= END; otherwise why it is no range. An END
// past the last line of a file just reaches its end.
std::variant<LineRange, std::string> ParseLineRange(std::string_view text);

// `original` with the lines in `ranges` as they are in `formatted`, the formatter's result
// for it, which has as many lines. Every line keeps its own line break: only leading spaces
// change. Lines are split as the formatter splits them.
std::string TakeFormattedLines(std::string_view original, std::string_view formatted,
                               std::vector<LineRange> ranges);

// The same as the formatted text comes, piece by piece: takes the formatter's pieces and hands
// on the result's to `next`, in pieces of some kilobytes. Holds nothing of the formatted text
// but the part of a line break that a piece cuts.
class FormattedLinesSink final : public TextSink {
 public:
  // `original` must outlive this object.
  FormattedLinesSink(std::string_view original, std::vector<LineRange> ranges, TextSink& next);

  bool Take(std::string_view piece) override;
  // The formatted text has ended, or was stopped after LastLine(): hands on the rest, the
  // original lines after the last formatted one as they are. False when `next` stopped it.
  bool Finish();
  // The last line (from 1) that a range takes: no formatted line after it is needed.
  std::size_t LastLine() const;

 private:
  // The formatted line now coming has ended with its break.
  void EndLine();
  void Put(std::string_view bytes);
  bool HandOnWhenFull();

  std::string_view original_;
  std::vector<LineRange> ranges_;  // sorted by their first line
  std::vector<LineRange>::const_iterator range_;
  TextSink& next_;
  std::size_t lineIndex_ = 0;         // of the formatted line now coming
  std::size_t originalAt_ = 0;        // where the original line of that index starts
  bool taking_ = false;               // that line is in a range
  bool lineStarted_ = false;          // a byte of that line has come
  bool afterCarriageReturn_ = false;  // an LF now still belongs to the last break
  bool stopped_ = false;
  std::string out_;
};

}  // namespace tabrosa
