#include "fileio/file_content.h"

#include <algorithm>
#include <cstring>

namespace tabrosa {

void FileContent::Clear() {
  bytes_.reset();
  size_ = 0;
  capacity_ = 0;
}

char* FileContent::Room(std::size_t bytes) {
  if (capacity_ - size_ < bytes) {
    // Grown at least twofold, so that a stream read in small steps is copied few times.
    const std::size_t capacity = std::max(size_ + bytes, 2 * capacity_);
    auto grown = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_ > 0) std::memcpy(grown.get(), bytes_.get(), size_);
    bytes_ = std::move(grown);
    capacity_ = capacity;
  }
  return bytes_.get() + size_;
}

}  // namespace tabrosa
