#include "formatting/line_ranges.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

#include "formatting/line_scan.h"

namespace tabrosa {

namespace {

// The result is handed on in pieces of about this size: lines come one at a time, and a
// piece for each would cost more than the lines.
constexpr std::size_t kHandOnSize = 64 * 1024;

// Whether line `number` lies in a range; `range` moves on past the ranges that end before it.
// Numbers must be asked in rising order.
bool TakesLine(const std::vector<LineRange>& ranges, std::vector<LineRange>::const_iterator& range,
               std::size_t number) {
  while (range != ranges.end() && range->last < number) ++range;
  return range != ranges.end() && range->first <= number;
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
  class Collected final : public TextSink {
   public:
    bool Take(std::string_view piece) override {
      text += piece;
      return true;
    }
    std::string text;
  } collected;
  collected.text.reserve(original.size() + original.size() / 8);
  FormattedLinesSink taken(original, std::move(ranges), collected);
  taken.Take(formatted);
  taken.Finish();
  return std::move(collected.text);
}

FormattedLinesSink::FormattedLinesSink(std::string_view original, std::vector<LineRange> ranges,
                                       TextSink& next)
    : original_(original), ranges_(std::move(ranges)), next_(next) {
  std::sort(ranges_.begin(), ranges_.end(),
            [](const LineRange& a, const LineRange& b) { return a.first < b.first; });
  range_ = ranges_.begin();
  out_.reserve(kHandOnSize + kHandOnSize / 4);
  taking_ = !original_.empty() && TakesLine(ranges_, range_, 1);
}

bool FormattedLinesSink::Take(std::string_view piece) {
  while (!piece.empty() && !stopped_) {
    if (afterCarriageReturn_ && piece.front() == '\n') piece.remove_prefix(1);
    afterCarriageReturn_ = false;
    const std::size_t lineEnd = LineBreakAt(piece);
    if (lineEnd > 0) lineStarted_ = true;
    if (taking_) Put(piece.substr(0, lineEnd));
    if (lineEnd == piece.size()) return HandOnWhenFull();
    afterCarriageReturn_ = piece[lineEnd] == '\r';
    piece.remove_prefix(lineEnd + 1);
    EndLine();
    if (!HandOnWhenFull()) return false;
  }
  return !stopped_;
}

bool FormattedLinesSink::Finish() {
  // A last formatted line without a break; then the original lines the result lacks, or
  // that come after a stop past the last range, as they are.
  if (lineStarted_) EndLine();
  if (stopped_) return false;
  const bool more = out_.empty() || next_.Take(out_);
  out_.clear();
  if (!more) return false;
  std::string_view rest = original_.substr(std::min(originalAt_, original_.size()));
  originalAt_ = original_.size();
  // In pieces of the usual size, as a sink that holds what it takes expects them.
  for (; !rest.empty(); rest.remove_prefix(std::min(rest.size(), kHandOnSize))) {
    if (!next_.Take(rest.substr(0, kHandOnSize))) return false;
  }
  return true;
}

std::size_t FormattedLinesSink::LastLine() const {
  std::size_t last = 0;
  for (const LineRange& range : ranges_) last = std::max(last, range.last);
  return last;
}

void FormattedLinesSink::EndLine() {
  lineStarted_ = false;
  if (originalAt_ < original_.size()) {
    const std::string_view rest = original_.substr(originalAt_);
    const std::size_t end = std::min(rest.find_first_of("\r\n"), rest.size());
    std::size_t breakEnd = end;
    if (end < rest.size())
      breakEnd += rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n' ? 2 : 1;
    if (!taking_) Put(rest.substr(0, end));
    Put(rest.substr(end, breakEnd - end));
    originalAt_ += breakEnd;
  }
  ++lineIndex_;
  // Formatted lines past the original's last are not taken.
  taking_ = originalAt_ < original_.size() && TakesLine(ranges_, range_, lineIndex_ + 1);
}

void FormattedLinesSink::Put(std::string_view bytes) {
  out_ += bytes;
}

bool FormattedLinesSink::HandOnWhenFull() {
  if (out_.size() < kHandOnSize) return true;
  stopped_ = !next_.Take(out_);
  out_.clear();
  return !stopped_;
}

}  // namespace tabrosa
