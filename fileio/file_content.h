// A file's bytes as they were read. The room is filled by the read before anything looks at
// it, so it is never cleared first: for a big file that clearing would cost as much as a
// pass of the formatter over it.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace tabrosa {

class FileContent {
 public:
  std::string_view View() const { return std::string_view(bytes_.get(), size_); }
  std::size_t Size() const { return size_; }
  // Empty again; the room is given back.
  void Clear();

  // For a reader: room for at least `bytes` more after the content, not cleared; Added then
  // tells how many of them it filled.
  char* Room(std::size_t bytes);
  void Added(std::size_t bytes) { size_ += bytes; }
  // The room left after the content.
  std::size_t RoomLeft() const { return capacity_ - size_; }

 private:
  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace tabrosa
