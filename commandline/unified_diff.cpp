#include "commandline/unified_diff.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "commandline/buffered_sink.h"
#include "commandline/git_binary_patch.h"
#include "commandline/kept_text.h"
#include "commandline/lf_lines.h"
#include "commandline/printed_name.h"

namespace tabrosa::cli {

namespace {

using Lines = std::vector<std::string_view>;

// Lines [before, before + beforeCount) replaced by lines [after, after + afterCount).
struct Change {
  std::size_t before = 0;
  std::size_t beforeCount = 0;
  std::size_t after = 0;
  std::size_t afterCount = 0;

  std::size_t BeforeEnd() const { return before + beforeCount; }
  std::size_t AfterEnd() const { return after + afterCount; }
};

// Goes over the new text's lines as they come, each compared with a line of `before`:
// Compared(j, equal) is called for new line j, `equal` telling whether it is before line
// j + offset (never for a line outside `before`). Stops at the first NUL byte.
template <typename Compared>
class LineComparison final : public TextSink {
 public:
  LineComparison(const Lines& before, std::ptrdiff_t offset, Compared compared)
      : before_(before), offset_(offset), compared_(std::move(compared)) {}

  bool Take(std::string_view piece) override {
    if (std::memchr(piece.data(), '\0', piece.size()) != nullptr) return false;
    while (!piece.empty()) {
      const auto* lf = static_cast<const char*>(std::memchr(piece.data(), '\n', piece.size()));
      const std::size_t end =
          lf != nullptr ? static_cast<std::size_t>(lf - piece.data()) + 1 : piece.size();
      Compare(piece.substr(0, end));
      piece.remove_prefix(end);
      if (lf != nullptr) EndLine();
    }
    return true;
  }

  // The text has ended: a last line without LF ends too.
  void Finish() {
    if (lineSize_ > 0) EndLine();
  }

  std::size_t LineCount() const { return lines_; }

 private:
  // The line of `before` that new line `lines_` is compared with, or nullptr.
  const std::string_view* Counterpart() const {
    const std::ptrdiff_t index = static_cast<std::ptrdiff_t>(lines_) + offset_;
    if (index < 0 || index >= static_cast<std::ptrdiff_t>(before_.size())) return nullptr;
    return &before_[static_cast<std::size_t>(index)];
  }

  void Compare(std::string_view part) {
    if (!lineDiffers_) {
      const std::string_view* counterpart = Counterpart();
      lineDiffers_ = counterpart == nullptr || lineSize_ + part.size() > counterpart->size() ||
                     std::memcmp(counterpart->data() + lineSize_, part.data(), part.size()) != 0;
    }
    lineSize_ += part.size();
  }

  void EndLine() {
    const std::string_view* counterpart = Counterpart();
    if (counterpart != nullptr) {
      compared_(lines_, !lineDiffers_ && lineSize_ == counterpart->size());
    }
    ++lines_;
    lineSize_ = 0;
    lineDiffers_ = false;
  }

  const Lines& before_;
  std::ptrdiff_t offset_;
  Compared compared_;
  std::size_t lines_ = 0;     // new lines ended so far
  std::size_t lineSize_ = 0;  // bytes of the line now coming
  bool lineDiffers_ = false;
};

template <typename Compared>
LineComparison<Compared> CompareLines(const Lines& before, std::ptrdiff_t offset,
                                      Compared compared) {
  return LineComparison<Compared>(before, offset, std::move(compared));
}

// The changes from `before` to the new text, or nothing when that holds a NUL byte.
std::optional<std::vector<Change>> FindChanges(const Lines& before, const TextMaker& after) {
  // Line j against line j: which differ.
  std::vector<bool> differs(before.size(), false);
  auto sameLines = CompareLines(before, 0, [&](std::size_t j, bool equal) { differs[j] = !equal; });
  if (!after(sameLines)) return std::nullopt;
  sameLines.Finish();
  const std::size_t beforeCount = before.size();
  const std::size_t afterCount = sameLines.LineCount();

  if (afterCount == beforeCount) {
    // Line i became line i: every run of differing lines is one change.
    std::vector<Change> changes;
    for (std::size_t i = 0; i < beforeCount; ++i) {
      if (!differs[i]) continue;
      if (!changes.empty() && changes.back().BeforeEnd() == i) {
        ++changes.back().beforeCount;
        ++changes.back().afterCount;
      } else {
        changes.push_back({i, 1, i, 1});
      }
    }
    return changes;
  }

  // Otherwise one change, from the first line that differs to the last: the lines after it
  // are the longest run of equal lines at the ends of both texts.
  const std::size_t shorter = std::min(beforeCount, afterCount);
  const std::size_t prefix = static_cast<std::size_t>(
      std::find(differs.begin(), differs.begin() + static_cast<std::ptrdiff_t>(shorter), true) -
      differs.begin());
  std::size_t suffix = 0;
  auto endLines = CompareLines(
      before, static_cast<std::ptrdiff_t>(beforeCount) - static_cast<std::ptrdiff_t>(afterCount),
      [&](std::size_t, bool equal) { suffix = equal ? suffix + 1 : 0; });
  after(endLines);
  endLines.Finish();
  suffix = std::min(suffix, shorter - prefix);
  return std::vector<Change>{
      {prefix, beforeCount - suffix - prefix, prefix, afterCount - suffix - prefix}};
}

// "start,count" of a hunk header, counted from 1; an empty range names the line before it.
std::string HunkRange(std::size_t start, std::size_t count) {
  if (count == 1) return std::to_string(start + 1);
  return std::to_string(count == 0 ? start : start + 1) + "," + std::to_string(count);
}

constexpr std::string_view kNoNewline = "\n\\ No newline at end of file\n";

// Writes the hunks while the new text is made again: the lines of `before` from memory, the
// new ones as they come.
class HunkWriter final : public TextSink {
 public:
  HunkWriter(const Lines& before, const std::vector<Change>& changes, BufferedSink& out)
      : before_(before), changes_(changes), out_(out) {}

  bool Take(std::string_view piece) override {
    while (!piece.empty()) {
      if (atLineStart_ && !BeginLine()) return false;
      const auto* lf = static_cast<const char*>(std::memchr(piece.data(), '\n', piece.size()));
      const std::size_t end =
          lf != nullptr ? static_cast<std::size_t>(lf - piece.data()) + 1 : piece.size();
      if (added_ && !out_.Take(piece.substr(0, end))) return false;
      piece.remove_prefix(end);
      if (lf != nullptr) {
        ++line_;
        atLineStart_ = true;
      }
    }
    return true;
  }

  // The new text has ended: what follows its last line.
  bool Finish() {
    if (!atLineStart_) {
      if (added_ && !out_.Take(kNoNewline)) return false;
      ++line_;
      atLineStart_ = true;
    }
    return BeginLine() && out_.Flush();
  }

 private:
  // New line line_ begins (or the text ends there): ends the changes whose new lines are all
  // written, begins those whose new lines begin here, and marks the line as added when it
  // lies in a change.
  bool BeginLine() {
    atLineStart_ = false;
    added_ = false;
    for (;;) {
      if (begun_ && line_ == changes_[next_].AfterEnd()) {
        if (!EndChange()) return false;
        continue;
      }
      if (!begun_ && next_ < changes_.size() && changes_[next_].after == line_) {
        if (!BeginChange()) return false;
        continue;
      }
      break;
    }
    added_ = begun_;
    return !added_ || out_.Take("+");
  }

  // The header when the change opens a hunk, the unchanged lines before it, its old lines.
  bool BeginChange() {
    const Change& change = changes_[next_];
    if (next_ == 0 || SeparateHunks(changes_[next_ - 1], change)) {
      std::size_t last = next_;
      while (last + 1 < changes_.size() && !SeparateHunks(changes_[last], changes_[last + 1]))
        ++last;
      const std::size_t leading = std::min(change.before, kDiffContextLines);
      trailing_ = std::min(before_.size() - changes_[last].BeforeEnd(), kDiffContextLines);
      const std::size_t beforeStart = change.before - leading;
      const std::size_t afterStart = change.after - leading;
      if (!out_.Take("@@ -" +
                     HunkRange(beforeStart, changes_[last].BeforeEnd() + trailing_ - beforeStart) +
                     " +" +
                     HunkRange(afterStart, changes_[last].AfterEnd() + trailing_ - afterStart) +
                     " @@\n")) {
        return false;
      }
      unchanged_ = beforeStart;
      hunkEnd_ = last;
    }
    for (; unchanged_ < change.before; ++unchanged_)
      if (!PutLine(' ', before_[unchanged_])) return false;
    for (std::size_t i = change.before; i < change.BeforeEnd(); ++i)
      if (!PutLine('-', before_[i])) return false;
    unchanged_ = change.BeforeEnd();
    begun_ = true;
    return true;
  }

  // After the last change of a hunk, its unchanged lines.
  bool EndChange() {
    begun_ = false;
    if (next_ == hunkEnd_) {
      for (; unchanged_ < changes_[next_].BeforeEnd() + trailing_; ++unchanged_)
        if (!PutLine(' ', before_[unchanged_])) return false;
    }
    ++next_;
    return true;
  }

  // Changes closer than twice the context share a hunk, so that no line shows twice.
  static bool SeparateHunks(const Change& first, const Change& second) {
    return second.before - first.BeforeEnd() > 2 * kDiffContextLines;
  }

  bool PutLine(char mark, std::string_view line) {
    const char marked[1] = {mark};
    return out_.Take(std::string_view(marked, 1)) && out_.Take(line) &&
           (line.ends_with('\n') || out_.Take(kNoNewline));
  }

  const Lines& before_;
  const std::vector<Change>& changes_;
  BufferedSink& out_;
  std::size_t line_ = 0;  // the new line now coming
  bool atLineStart_ = true;
  bool added_ = false;         // the new line now coming is written as added
  std::size_t next_ = 0;       // the change now open or next to open
  bool begun_ = false;         // changes_[next_] is open
  std::size_t hunkEnd_ = 0;    // the last change of the hunk now open
  std::size_t trailing_ = 0;   // unchanged lines after it
  std::size_t unchanged_ = 0;  // the next old line to show as unchanged
};

// One header line; a name with a space ends in a tab, as git writes it, so that GNU patch
// does not take the rest of the name for a time stamp.
std::string HeaderLine(std::string_view marker, std::string_view prefix, std::string_view path) {
  std::string name = QuotedName(std::string(prefix) + std::string(path));
  if (name.find(' ') != std::string::npos) name += '\t';
  return std::string(marker) + name + "\n";
}

}  // namespace

bool WriteUnifiedDiff(std::string_view before, const TextMaker& after, std::string_view path,
                      TextSink& out) {
  return WriteUnifiedDiff(before, after, path, out, KeptNewTextLimit(before.size()));
}

bool WriteUnifiedDiff(std::string_view before, const TextMaker& newText, std::string_view path,
                      TextSink& out, std::size_t keptLimit) {
  KeptText kept(newText, keptLimit);
  const TextMaker after = [&kept](TextSink& sink) { return kept.Make(sink); };
  while (path.starts_with("./")) path.remove_prefix(2);
  // Lines of NUL bytes, as UTF-16 holds, are no lines to apply a text diff to.
  if (before.find('\0') != std::string_view::npos) {
    return WriteGitBinaryPatch(before, after, path, out);
  }
  const Lines beforeLines = SplitAfterLineFeeds(before);
  const std::optional<std::vector<Change>> changes = FindChanges(beforeLines, after);
  if (!changes) return WriteGitBinaryPatch(before, after, path, out);
  if (changes->empty()) return false;

  BufferedSink buffered(out);
  if (!buffered.Take(HeaderLine("--- ", "a/", path) + HeaderLine("+++ ", "b/", path))) return true;
  HunkWriter hunks(beforeLines, *changes, buffered);
  if (after(hunks)) hunks.Finish();
  return true;
}

std::string UnifiedDiff(std::string_view before, std::string_view after, std::string_view path) {
  std::string diff;
  StringSink sink(diff);
  WriteUnifiedDiff(
      before, [after](TextSink& made) { return made.Take(after); }, path, sink);
  return diff;
}

}  // namespace tabrosa::cli
