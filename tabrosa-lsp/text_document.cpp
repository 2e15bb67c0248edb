/*
 * Keeps an editable text and the starts of its lines in two gap buffers. A change given by line
 * and column becomes byte offsets first; ReplaceBytes then moves the text's gap to it, widens the
 * gap over the removed bytes, writes the new ones into it and hands newly found line starts to
 * LineStarts. Starts behind the line gap are distances from the text's end, so LineStarts is told
 * the text size with its calls, and it must be the size those distances belong to. Reading can
 * move the text's gap as well, which is why const methods change the buffer.
 */
#include "tabrosa-lsp/text_document.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tabrosa::lsp {

namespace {

// A gap that has run out grows by this much besides what the change needs, and by an eighth
// of the text, so that growing is rare.
constexpr std::size_t kGapGrowth = 4096;

}  // namespace

void LineStarts::Reset(std::string_view text) {
  starts_.clear();
  starts_.push_back(0);
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    // A CR counts by itself unless an LF follows, so CR LF gives one start, behind the LF:
    // "a\r\nb\r" gives 0, 3 and 5.
    if (c == '\n' || (c == '\r' && (at + 1 == text.size() || text[at + 1] != '\n'))) {
      starts_.push_back(at + 1);
    }
  }
  gapStart_ = gapEnd_ = starts_.size();
}

std::size_t LineStarts::At(std::size_t line, std::size_t textSize) const {
  // A start at 7 in a text of 10 bytes is stored behind the gap as 3; once 2 bytes are inserted in
  // front of it, 12 - 3 gives 9 with nothing rewritten.
  return line < gapStart_ ? starts_[line] : textSize - starts_[line + (gapEnd_ - gapStart_)];
}

std::size_t LineStarts::LineOf(std::size_t offset, std::size_t textSize) const {
  // The first line that starts after `offset`, by halves; the one before it holds it.
  std::size_t low = 1;
  std::size_t high = Count();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (At(middle, textSize) <= offset) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low - 1;
}

void LineStarts::MoveGap(std::size_t to, std::size_t textSize) {
  while (gapStart_ > to) {
    --gapStart_;
    --gapEnd_;
    // A start that crosses the gap changes its form, from a distance from the front to one from
    // the end; the loop below turns it back.
    starts_[gapEnd_] = textSize - starts_[gapStart_];
  }
  while (gapStart_ < to) {
    starts_[gapStart_] = textSize - starts_[gapEnd_];
    ++gapStart_;
    ++gapEnd_;
  }
}

void LineStarts::MakeRoom(std::size_t count) {
  if (gapEnd_ - gapStart_ >= count) return;
  const std::size_t after = starts_.size() - gapEnd_;
  const std::size_t gap = count + starts_.size() / 8 + 64;
  std::vector<std::size_t> grown(gapStart_ + gap + after);
  std::copy(starts_.begin(), starts_.begin() + static_cast<std::ptrdiff_t>(gapStart_),
            grown.begin());
  std::copy(starts_.end() - static_cast<std::ptrdiff_t>(after), starts_.end(),
            grown.end() - static_cast<std::ptrdiff_t>(after));
  starts_ = std::move(grown);
  gapEnd_ = gapStart_ + gap;
}

void LineStarts::Replace(std::size_t first, std::size_t end, const std::vector<std::size_t>& starts,
                         std::size_t oldSize, std::size_t newSize) {
  (void)newSize;  // the starts behind the gap are counted from the end, which both texts share
  MoveGap(first, oldSize);
  // The replaced lines now lie right behind the gap, so widening it drops them.
  gapEnd_ += end - first;
  MakeRoom(starts.size());
  for (const std::size_t start : starts) starts_[gapStart_++] = start;
}

TextDocument::TextDocument(std::string text, std::int64_t version) : version_(version) {
  ReplaceAll(std::move(text));
}

void TextDocument::ReplaceAll(std::string text) {
  buffer_ = std::move(text);
  gapStart_ = gapEnd_ = buffer_.size();
  lines_.Reset(buffer_);
  // A text much smaller than the buffer it came in gives the rest back.
  if (buffer_.capacity() > 2 * buffer_.size() + kGapGrowth) buffer_.shrink_to_fit();
}

std::string_view TextDocument::Text() const {
  MoveGap(Size());
  return std::string_view(buffer_.data(), Size());
}

void TextDocument::MoveGap(std::size_t to) const {
  if (to == gapStart_) return;
  char* const data = buffer_.data();
  if (to < gapStart_) {
    const std::size_t count = gapStart_ - to;
    // The two places overlap when more bytes move than the gap is wide, hence memmove.
    std::memmove(data + gapEnd_ - count, data + to, count);
    gapStart_ -= count;
    gapEnd_ -= count;
  } else {
    const std::size_t count = to - gapStart_;
    std::memmove(data + gapStart_, data + gapEnd_, count);
    gapStart_ += count;
    gapEnd_ += count;
  }
}

void TextDocument::MakeRoom(std::size_t bytes) {
  if (gapEnd_ - gapStart_ >= bytes) return;
  const std::size_t after = buffer_.size() - gapEnd_;
  const std::size_t gap = bytes + Size() / 8 + kGapGrowth;
  std::string grown(gapStart_ + gap + after, '\0');
  std::memcpy(grown.data(), buffer_.data(), gapStart_);
  std::memcpy(grown.data() + gapStart_ + gap, buffer_.data() + gapEnd_, after);
  buffer_ = std::move(grown);
  gapEnd_ = gapStart_ + gap;
}

std::string_view TextDocument::View(std::size_t from, std::size_t to) const {
  // Only a gap inside the range is moved. It goes to `from`, so the whole range then lies behind
  // it, and the offset below must be worked out after the move.
  if (from < gapStart_ && to > gapStart_) MoveGap(from);
  const std::size_t at = from < gapStart_ ? from : from + (gapEnd_ - gapStart_);
  return std::string_view(buffer_.data() + at, to - from);
}

std::size_t TextDocument::LineEnd(std::size_t line) const {
  const std::size_t size = Size();
  if (line + 1 >= LineCount()) return size;
  const std::size_t next = lines_.At(line + 1, size);
  // The start of the next line is behind this line's break: two bytes back for CR LF, one for a
  // lone CR or LF.
  return next - (next >= 2 && At(next - 1) == '\n' && At(next - 2) == '\r' ? 2 : 1);
}

std::optional<std::string_view> TextDocument::Line(std::size_t line) const {
  if (line >= LineCount()) return std::nullopt;
  return View(lines_.At(line, Size()), LineEnd(line));
}

std::size_t TextDocument::OffsetOf(Position position, PositionEncoding encoding) const {
  if (position.line >= LineCount()) return Size();
  const std::size_t start = lines_.At(position.line, Size());
  return start + ByteColumn(*Line(position.line), position.character, encoding);
}

bool TextDocument::StartsLine(std::size_t offset) const {
  if (offset == 0) return true;
  const char before = At(offset - 1);
  return before == '\n' || (before == '\r' && (offset == Size() || At(offset) != '\n'));
}

void TextDocument::Replace(const Range& range, std::string_view newText,
                           PositionEncoding encoding) {
  std::size_t from = OffsetOf(range.start, encoding);
  std::size_t to = OffsetOf(range.end, encoding);
  if (to < from) std::swap(from, to);
  ReplaceBytes(from, to, newText);
}

void TextDocument::ReplaceBytes(std::size_t from, std::size_t to, std::string_view newText) {
  const std::size_t oldSize = Size();
  // The lines that start in [from, to] start elsewhere now: a CR LF can be made or parted
  // at either end, so the starts are found again in [from, from + new size].
  const std::size_t firstLine = lines_.LineOf(from, oldSize);
  // A line that starts before `from` keeps its start; one that starts exactly there is looked at
  // again. Inserting LF at 2 in "a\rb" replaces start 2 by 3, as the CR LF is now one break.
  const std::size_t first = lines_.At(firstLine, oldSize) == from ? firstLine : firstLine + 1;
  const std::size_t end = lines_.LineOf(to, oldSize) + 1;
  MoveGap(from);
  gapEnd_ += to - from;
  MakeRoom(newText.size());
  std::memcpy(buffer_.data() + gapStart_, newText.data(), newText.size());
  gapStart_ += newText.size();
  std::vector<std::size_t> starts;
  // The end is included, because the byte behind the new text may have become a line's start or
  // ceased to be one.
  for (std::size_t at = from; at <= from + newText.size(); ++at) {
    if (StartsLine(at)) starts.push_back(at);
  }
  lines_.Replace(first, end, starts, oldSize, Size());
}

}  // namespace tabrosa::lsp
