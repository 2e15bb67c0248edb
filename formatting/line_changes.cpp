/*
 * Compares a formatted text, which may be cut into pieces anywhere, with the original and reports
 * the lines that differ in their bytes or their break. Take measures the result's current line
 * against originalLine_, EndLine reports it and moves both sides on together, and Finish closes a
 * last line that has no break. Lines are paired by number alone.
 */
#include "formatting/line_changes.h"

#include <utility>

#include "formatting/line_scan.h"

namespace tabrosa {

namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kLf = "\n";
constexpr std::string_view kCr = "\r";

// Where the first CR or LF of `text` is, or its size.
std::size_t BreakAt(std::string_view text) {
  const std::size_t found = text.find_first_of("\r\n");
  return found == std::string_view::npos ? text.size() : found;
}

}  // namespace

std::size_t LeadingSpaces(std::string_view line) {
  return SpacesAtStart(line);
}

LineChangeFinder::LineChangeFinder(std::string_view original, OnChange onChange)
    : original_(original), onChange_(std::move(onChange)) {
  NextOriginalLine();
}

void LineChangeFinder::NextOriginalLine() {
  haveOriginal_ = nextOriginal_ < original_.size();
  if (!haveOriginal_) return;
  const std::string_view rest = original_.substr(nextOriginal_);
  const std::size_t end = BreakAt(rest);
  originalLine_ = rest.substr(0, end);
  // For a last line without a break, substr at the end of rest gives an empty view, although one
  // byte is asked for.
  originalBreak_ = rest.substr(end, rest.compare(end, 2, kCrLf) == 0 ? 2 : 1);
  originalSpaces_ = LeadingSpaces(originalLine_);
  nextOriginal_ += originalLine_.size() + originalBreak_.size();
}

bool LineChangeFinder::Take(std::string_view piece) {
  while (!piece.empty() && wanted_ && haveOriginal_) {
    if (afterCr_) {
      afterCr_ = false;
      const bool crLf = piece.front() == '\n';
      if (crLf) piece.remove_prefix(1);
      EndLine(crLf ? kCrLf : kCr);
      // EndLine may have reached the original's end or a refusal by onChange_, so the loop
      // condition is tested again before more is read.
      continue;
    }
    if (inSpaces_) {
      const std::size_t spaces = SpacesAtStart(piece);
      // Still the original line's own spaces, or more than it has.
      if (length_ + spaces > originalSpaces_) differs_ = true;
      length_ += spaces;
      spaces_ += spaces;
      piece.remove_prefix(spaces);
      if (piece.empty()) break;
      inSpaces_ = false;
    }
    const std::size_t end = BreakAt(piece);
    // Too few spaces show up here: when "  x" becomes " x", the x meets the original's second
    // space. The length test comes first because compare throws for a position past the end.
    if (!differs_ && (length_ + end > originalLine_.size() ||
                      originalLine_.compare(length_, end, piece.substr(0, end)) != 0)) {
      differs_ = true;
    }
    length_ += end;
    if (end == piece.size()) break;
    if (piece[end] == '\n') {
      piece.remove_prefix(end + 1);
      EndLine(kLf);
    } else if (end + 1 < piece.size()) {
      const bool crLf = piece[end + 1] == '\n';
      piece.remove_prefix(end + (crLf ? 2 : 1));
      EndLine(crLf ? kCrLf : kCr);
    } else {
      // Whether a CR LF: the next piece tells.
      afterCr_ = true;
      piece = {};
    }
  }
  // With the original's lines all seen, the rest of the result changes nothing.
  return wanted_ && haveOriginal_;
}

bool LineChangeFinder::Finish() {
  if (afterCr_) {
    afterCr_ = false;
    EndLine(kCr);
  } else if (length_ > 0) {
    EndLine({});
  }
  return wanted_;
}

void LineChangeFinder::EndLine(std::string_view wantedBreak) {
  // The length test catches a result line that is only the start of the original's, such as "ab"
  // for "abc", which leaves differs_ false.
  if (haveOriginal_ && wanted_ &&
      (differs_ || length_ != originalLine_.size() || wantedBreak != originalBreak_)) {
    wanted_ = onChange_(
        LineChange{index_, originalSpaces_, spaces_, originalBreak_, wantedBreak, originalLine_});
  }
  ++index_;
  length_ = 0;
  spaces_ = 0;
  inSpaces_ = true;
  differs_ = false;
  NextOriginalLine();
}

// The changes hold views into `original`, which must outlive them; `formatted` need not, as wanted
// breaks are literals or empty.
std::vector<LineChange> ChangedLines(std::string_view original, std::string_view formatted) {
  std::vector<LineChange> changes;
  LineChangeFinder finder(original, [&changes](const LineChange& change) {
    changes.push_back(change);
    return true;
  });
  finder.Take(formatted);
  finder.Finish();
  return changes;
}

}  // namespace tabrosa
