/*
 * Cuts a byte stream into paths at a separator. Next searches the buffer from start_ and calls
 * ReadMore when no separator is left; ReadMore drops what was handed out and appends a piece, so
 * an entry split between two pieces is whole again before it is returned.
 */
#include "selection/path_list_reader.h"

namespace tabrosa {

namespace {

constexpr std::size_t kPieceSize = 64 * 1024;

}  // namespace

std::optional<std::string> PathListReader::Next() {
  for (;;) {
    const std::size_t end = buffer_.find(separator_, start_);
    if (end != std::string::npos) {
      std::string path = buffer_.substr(start_, end - start_);
      start_ = end + 1;
      if (path.empty()) continue;
      return path;
    }
    if (!ended_ && ReadMore()) continue;
    // The last entry needs no separator after it.
    std::string path = buffer_.substr(start_);
    buffer_.clear();
    start_ = 0;
    // After a read failure the rest may be a path cut short, which could name another file, so it
    // is dropped.
    if (path.empty() || !failure_.Ok()) return std::nullopt;
    return path;
  }
}

bool PathListReader::ReadMore() {
  buffer_.erase(0, start_);
  start_ = 0;
  const std::size_t used = buffer_.size();
  buffer_.resize(used + kPieceSize);
  std::size_t got = 0;
  if (IoResult read = stream_.Read(buffer_.data() + used, kPieceSize, got); !read.Ok()) {
    failure_ = read;
  }
  buffer_.resize(used + got);
  if (got == 0) ended_ = true;
  return got > 0;
}

}  // namespace tabrosa
