#include "unified_diff.h"

#include <algorithm>
#include <vector>

#include "printed_name.h"

namespace tabrosa::cli {

namespace {

using Lines = std::vector<std::string_view>;

// Each line with its LF; the last one may have none.
Lines SplitAfterLineFeeds(std::string_view text) {
  Lines lines;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size() - 1) + 1;
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end);
  }
  return lines;
}

// Lines [before, before + beforeCount) replaced by lines [after, after + afterCount).
struct Change {
  std::size_t before = 0;
  std::size_t beforeCount = 0;
  std::size_t after = 0;
  std::size_t afterCount = 0;

  std::size_t BeforeEnd() const { return before + beforeCount; }
  std::size_t AfterEnd() const { return after + afterCount; }
};

std::vector<Change> FindChanges(const Lines& before, const Lines& after) {
  const std::size_t shorter = std::min(before.size(), after.size());
  std::size_t prefix = 0;
  while (prefix < shorter && before[prefix] == after[prefix]) ++prefix;
  std::size_t suffix = 0;
  while (suffix < shorter - prefix &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
    ++suffix;
  }
  const std::size_t beforeEnd = before.size() - suffix;
  const std::size_t afterEnd = after.size() - suffix;
  if (prefix == beforeEnd && prefix == afterEnd) return {};
  if (beforeEnd - prefix != afterEnd - prefix) {
    return {{prefix, beforeEnd - prefix, prefix, afterEnd - prefix}};
  }
  // Line i became line i: every run of differing lines is one change.
  std::vector<Change> changes;
  for (std::size_t i = prefix; i < beforeEnd; ++i) {
    if (before[i] == after[i]) continue;
    if (!changes.empty() && changes.back().BeforeEnd() == i) {
      ++changes.back().beforeCount;
      ++changes.back().afterCount;
    } else {
      changes.push_back({i, 1, i, 1});
    }
  }
  return changes;
}

// "start,count" of a hunk header, counted from 1; an empty range names the line before it.
std::string HunkRange(std::size_t start, std::size_t count) {
  if (count == 1) return std::to_string(start + 1);
  return std::to_string(count == 0 ? start : start + 1) + "," + std::to_string(count);
}

void AppendLine(std::string& diff, char mark, std::string_view line) {
  diff += mark;
  diff += line;
  if (!line.ends_with('\n')) diff += "\n\\ No newline at end of file\n";
}

// The changes [first, last] with their context, under one "@@" header.
void AppendHunk(std::string& diff, const Lines& before, const Lines& after, const Change* first,
                const Change* last) {
  const std::size_t leading = std::min(first->before, kDiffContextLines);
  const std::size_t trailing = std::min(before.size() - last->BeforeEnd(), kDiffContextLines);
  const std::size_t beforeStart = first->before - leading;
  const std::size_t afterStart = first->after - leading;
  diff += "@@ -" + HunkRange(beforeStart, last->BeforeEnd() + trailing - beforeStart) + " +" +
          HunkRange(afterStart, last->AfterEnd() + trailing - afterStart) + " @@\n";
  std::size_t unchanged = beforeStart;
  for (const Change* change = first; change <= last; ++change) {
    for (; unchanged < change->before; ++unchanged) AppendLine(diff, ' ', before[unchanged]);
    for (std::size_t i = 0; i < change->beforeCount; ++i) {
      AppendLine(diff, '-', before[change->before + i]);
    }
    for (std::size_t i = 0; i < change->afterCount; ++i) {
      AppendLine(diff, '+', after[change->after + i]);
    }
    unchanged = change->BeforeEnd();
  }
  for (; unchanged < last->BeforeEnd() + trailing; ++unchanged) {
    AppendLine(diff, ' ', before[unchanged]);
  }
}

// One header line; a name with a space ends in a tab, as git writes it, so that GNU patch
// does not take the rest of the name for a time stamp.
std::string HeaderLine(std::string_view marker, std::string_view prefix, std::string_view path) {
  std::string name = QuotedName(std::string(prefix) + std::string(path));
  if (name.find(' ') != std::string::npos) name += '\t';
  return std::string(marker) + name + "\n";
}

}  // namespace

std::string UnifiedDiff(std::string_view before, std::string_view after, std::string_view path) {
  const Lines beforeLines = SplitAfterLineFeeds(before);
  const Lines afterLines = SplitAfterLineFeeds(after);
  const std::vector<Change> changes = FindChanges(beforeLines, afterLines);
  if (changes.empty()) return {};

  while (path.starts_with("./")) path.remove_prefix(2);
  // Lines of NUL bytes, as UTF-16 holds, would only garble a terminal: named, as diff does.
  if (before.find('\0') != std::string_view::npos || after.find('\0') != std::string_view::npos) {
    return "Binary files " + QuotedName("a/" + std::string(path)) + " and " +
           QuotedName("b/" + std::string(path)) + " differ\n";
  }
  std::string diff = HeaderLine("--- ", "a/", path) + HeaderLine("+++ ", "b/", path);
  // Changes closer than twice the context share a hunk, so that no line shows twice.
  std::size_t first = 0;
  for (std::size_t i = 1; i < changes.size(); ++i) {
    if (changes[i].before - changes[i - 1].BeforeEnd() > 2 * kDiffContextLines) {
      AppendHunk(diff, beforeLines, afterLines, &changes[first], &changes[i - 1]);
      first = i;
    }
  }
  AppendHunk(diff, beforeLines, afterLines, &changes[first], &changes.back());
  return diff;
}

}  // namespace tabrosa::cli
