// Re-indenting only some lines (--lines=START:END): those lines get the leading spaces that
// formatting the whole text gives them, every other line keeps its bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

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

}  // namespace tabrosa
