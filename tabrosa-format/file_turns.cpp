#include "file_turns.h"

#include <sys/stat.h>

namespace tabrosa::cli {

std::optional<FileId> IdOfFile(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileId{info.st_dev, info.st_ino};
}

void FileTurns::Enqueue(FileId id, std::uint64_t turn) {
  const std::lock_guard lock(mutex_);
  pending_[id].push_back(turn);
}

void FileTurns::Await(FileId id, std::uint64_t turn) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return pending_[id].front() == turn; });
}

void FileTurns::Done(FileId id, std::uint64_t turn) {
  {
    const std::lock_guard lock(mutex_);
    auto& turns = pending_[id];
    if (!turns.empty() && turns.front() == turn) turns.pop_front();
    if (turns.empty()) pending_.erase(id);
  }
  changed_.notify_all();
}

}  // namespace tabrosa::cli
