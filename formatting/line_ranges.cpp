/*
 * Parses line ranges given as text, and merges two versions of a text by them. The merge splits
 * both versions into spans and walks them in step by line index, taking each line's content from
 * one version or the other but its break from the original.
 */
#include "line_ranges.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

#include "text_lines.h"

namespace tabrosa {

namespace {

struct LineSpan {
  std::size_t start = 0;
  std::size_t length = 0;
};

std::vector<LineSpan> LineSpans(std::string_view text) {
  std::vector<LineSpan> spans;
  ForEachLine(text, [&](std::size_t start, std::size_t length) {
    spans.push_back({start, length});
  });
  return spans;
}

}  // namespace

std::optional<std::size_t> ParseLineNumber(std::string_view digits) {
  if (digits.empty() ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  std::size_t number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // Digits were checked above, so overflow is the one error left; the largest number still
  // compares correctly as an END.
  if (error == std::errc::result_out_of_range) return std::numeric_limits<std::size_t>::max();
  return number;
}

std::variant<LineRange, std::string> ParseLineRange(std::string_view text) {
  // START-END too, as editor plugins write a range; a colon, when there is one, separates.
  std::size_t separator = text.find(':');
  // The dash counts only without a colon: "4-9" gives 4 to 9, but "3-5:7" splits at the colon and
  // fails, as "3-5" is not all digits.
  if (separator == std::string_view::npos) separator = text.find('-');
  if (separator == std::string_view::npos) return "expected START:END";
  const auto first = ParseLineNumber(text.substr(0, separator));
  const auto last = ParseLineNumber(text.substr(separator + 1));
  if (!first || !last) return "expected START:END, two line numbers";
  if (*first == 0 || *last == 0) return "lines are counted from 1";
  if (*first > *last) return "START is after END";
  return LineRange{*first, *last};
}

std::string TakeFormattedLines(std::string_view original, std::string_view formatted,
                               std::vector<LineRange> ranges) {
  std::sort(ranges.begin(), ranges.end(),
            [](const LineRange& a, const LineRange& b) { return a.first < b.first; });
  const std::vector<LineSpan> lines = LineSpans(original);
  const std::vector<LineSpan> formattedLines = LineSpans(formatted);
  std::string result;
  result.reserve(original.size() + original.size() / 8);
  auto range = ranges.begin();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t number = i + 1;
    while (range != ranges.end() && range->last < number) ++range;
    // A line that `formatted` lacks keeps its original content.
    const bool take = range != ranges.end() && range->first <= number && i < formattedLines.size();
    const LineSpan line = take ? formattedLines[i] : lines[i];
    result += (take ? formatted : original).substr(line.start, line.length);
    // The break is the gap up to the next line's start: in "ab\r\ncd" the first line ends at 2 and
    // the next starts at 4, so bytes 2 and 3 are copied.
    const std::size_t breakStart = lines[i].start + lines[i].length;
    const std::size_t breakEnd = i + 1 < lines.size() ? lines[i + 1].start : original.size();
    result += original.substr(breakStart, breakEnd - breakStart);
  }
  return result;
}

}  // namespace tabrosa
