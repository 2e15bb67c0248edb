#include "engine/fast/block_stack.h"

#include "engine/keyword_lists.h"

namespace tabrosa::fast {
namespace {
// No operation ever pushes a NUL, so it can mark the place of a removed BlockMarker.
constexpr char kHole = '\0';
}  // namespace

void TBlockStack::Push(char c) {
  if (c == BlockMarker) markerPositions_.push_back(chars_.size());
  chars_.push_back(c);
}

void TBlockStack::PopTop() {
  if (chars_.empty()) return;
  if (chars_.back() == BlockMarker) markerPositions_.pop_back();
  chars_.pop_back();
  TrimHoles();
}

void TBlockStack::ReplaceTop(char c) {
  PopTop();
  Push(c);
}

void TBlockStack::DropLastMarker() {
  if (markerPositions_.empty()) return;
  chars_[markerPositions_.back()] = kHole;
  markerPositions_.pop_back();
  TrimHoles();
}

void TBlockStack::TrimHoles() {
  while (!chars_.empty() && chars_.back() == kHole) chars_.pop_back();
}

std::string TBlockStack::Str() const {
  std::string result;
  result.reserve(chars_.size());
  for (char c : chars_)
    if (c != kHole) result.push_back(c);
  return result;
}

}  // namespace tabrosa::fast
