#include "git-tabrosa/line_diff.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "commandline/lf_lines.h"

namespace tabrosa::cli {

namespace {

using Lines = std::vector<std::string_view>;

// Where a comparison splits a part of the texts in two: before[x] and after[y] begin the
// second half, and the lines up to before[u] and after[v] are the same in both.
struct Split {
  std::size_t x = 0, y = 0, u = 0, v = 0;
};

// Myers' comparison in linear space: the middle of a shortest edit is found from both ends at
// once, and each half is compared the same way.
class LineComparison {
 public:
  LineComparison(const Lines& before, const Lines& after)
      : before_(before), after_(after), added_(after.size(), false) {}

  std::vector<bool> AddedLines() && {
    Compare(0, before_.size(), 0, after_.size());
    return std::move(added_);
  }

 private:
  // Past this many edits in one part, the comparison splits where it got furthest instead.
  static constexpr std::int64_t kMostEdits = 1024;

  void Compare(std::size_t a0, std::size_t a1, std::size_t b0, std::size_t b1) {
    while (a0 < a1 && b0 < b1 && before_[a0] == after_[b0]) ++a0, ++b0;
    while (a0 < a1 && b0 < b1 && before_[a1 - 1] == after_[b1 - 1]) --a1, --b1;
    if (b0 == b1) return;  // only lines removed
    if (a0 == a1) {
      std::fill(added_.begin() + static_cast<std::ptrdiff_t>(b0),
                added_.begin() + static_cast<std::ptrdiff_t>(b1), true);
      return;
    }
    const std::optional<Split> split = Middle(a0, a1, b0, b1);
    if (!split) {
      // Nothing better known: every line of this part counts as added.
      std::fill(added_.begin() + static_cast<std::ptrdiff_t>(b0),
                added_.begin() + static_cast<std::ptrdiff_t>(b1), true);
      return;
    }
    Compare(a0, split->x, b0, split->y);
    Compare(split->u, a1, split->v, b1);
  }

  // Both parts hold lines, and their first lines differ, as do their last. Nothing when the
  // part has too many edits and no split is known that makes it smaller.
  std::optional<Split> Middle(std::size_t a0, std::size_t a1, std::size_t b0, std::size_t b1) {
    const auto n = static_cast<std::int64_t>(a1 - a0);
    const auto m = static_cast<std::int64_t>(b1 - b0);
    const std::int64_t delta = n - m;
    const bool odd = (delta & 1) != 0;
    const std::int64_t most = std::min((n + m + 1) / 2, kMostEdits);
    const std::int64_t offset = most + 1;
    // forward_[offset + k]: the furthest x on diagonal k = x - y from the start; backward_
    // the same from the end, on the texts read backwards.
    forward_.assign(static_cast<std::size_t>(2 * offset + 1), 0);
    backward_.assign(static_cast<std::size_t>(2 * offset + 1), 0);
    const auto same = [&](std::int64_t x, std::int64_t y) {
      return before_[a0 + static_cast<std::size_t>(x)] == after_[b0 + static_cast<std::size_t>(y)];
    };
    const auto sameFromEnd = [&](std::int64_t x, std::int64_t y) {
      return before_[a1 - 1 - static_cast<std::size_t>(x)] ==
             after_[b1 - 1 - static_cast<std::size_t>(y)];
    };
    const auto at = [&](std::vector<std::int64_t>& v, std::int64_t k) -> std::int64_t& {
      return v[static_cast<std::size_t>(offset + k)];
    };
    for (std::int64_t d = 0; d <= most; ++d) {
      for (std::int64_t k = -d; k <= d; k += 2) {
        std::int64_t x = (k == -d || (k != d && at(forward_, k - 1) < at(forward_, k + 1)))
                             ? at(forward_, k + 1)
                             : at(forward_, k - 1) + 1;
        std::int64_t y = x - k;
        const std::int64_t startX = x, startY = y;
        while (x < n && y < m && same(x, y)) ++x, ++y;
        at(forward_, k) = x;
        const std::int64_t fromEnd = delta - k;  // the same diagonal, read backwards
        if (odd && fromEnd >= -(d - 1) && fromEnd <= d - 1 && x + at(backward_, fromEnd) >= n) {
          return Split{a0 + static_cast<std::size_t>(startX), b0 + static_cast<std::size_t>(startY),
                       a0 + static_cast<std::size_t>(x), b0 + static_cast<std::size_t>(y)};
        }
      }
      for (std::int64_t k = -d; k <= d; k += 2) {
        std::int64_t x = (k == -d || (k != d && at(backward_, k - 1) < at(backward_, k + 1)))
                             ? at(backward_, k + 1)
                             : at(backward_, k - 1) + 1;
        std::int64_t y = x - k;
        const std::int64_t startX = x, startY = y;
        while (x < n && y < m && sameFromEnd(x, y)) ++x, ++y;
        at(backward_, k) = x;
        const std::int64_t fromStart = delta - k;
        if (!odd && fromStart >= -d && fromStart <= d && x + at(forward_, fromStart) >= n) {
          return Split{a1 - static_cast<std::size_t>(x), b1 - static_cast<std::size_t>(y),
                       a1 - static_cast<std::size_t>(startX),
                       b1 - static_cast<std::size_t>(startY)};
        }
      }
    }
    // Too many edits: split where the comparison from the start got furthest. Each half is
    // smaller, so the comparison still ends.
    std::int64_t bestX = 0, bestY = 0;
    for (std::int64_t k = -most; k <= most; k += 2) {
      const std::int64_t x = std::min(at(forward_, k), n);
      const std::int64_t y = x - k;
      if (y < 0 || y > m) continue;
      if (x + y > bestX + bestY) bestX = x, bestY = y;
    }
    if (bestX + bestY == 0 || (bestX == n && bestY == m)) return std::nullopt;
    const std::size_t x = a0 + static_cast<std::size_t>(bestX);
    const std::size_t y = b0 + static_cast<std::size_t>(bestY);
    return Split{x, y, x, y};
  }

  const Lines& before_;
  const Lines& after_;
  std::vector<bool> added_;
  std::vector<std::int64_t> forward_;
  std::vector<std::int64_t> backward_;
};

}  // namespace

std::vector<LineRange> AddedLines(std::string_view before, std::string_view after) {
  const Lines beforeLines = SplitAfterLineFeeds(before);
  const Lines afterLines = SplitAfterLineFeeds(after);
  const std::vector<bool> added = LineComparison(beforeLines, afterLines).AddedLines();
  std::vector<LineRange> ranges;
  for (std::size_t i = 0; i < added.size(); ++i) {
    if (!added[i]) continue;
    const std::size_t line = i + 1;
    if (!ranges.empty() && ranges.back().last + 1 == line) {
      ++ranges.back().last;
    } else {
      ranges.push_back({line, line});
    }
  }
  return ranges;
}

}  // namespace tabrosa::cli
