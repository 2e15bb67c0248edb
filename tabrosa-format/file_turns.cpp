/*
 * Queues turns per file under one mutex; the front turn runs until Done removes it.
 */
#include "tabrosa-format/file_turns.h"

namespace tabrosa::cli {

void FileTurns::Enqueue(FileId id, std::uint64_t turn) {
  const std::lock_guard lock(mutex_);
  pending_[id].push_back(turn);
}

void FileTurns::Await(FileId id, std::uint64_t turn) {
  std::unique_lock lock(mutex_);
  // Enqueue must come first: front() of an empty queue is undefined.
  changed_.wait(lock, [&] { return pending_[id].front() == turn; });
}

void FileTurns::Done(FileId id, std::uint64_t turn) {
  {
    const std::lock_guard lock(mutex_);
    auto& turns = pending_[id];
    if (!turns.empty() && turns.front() == turn) turns.pop_front();
    if (turns.empty()) pending_.erase(id);
  }
  // Waiters for all files share changed_, so notify_one could wake the wrong one.
  changed_.notify_all();
}

}  // namespace tabrosa::cli
