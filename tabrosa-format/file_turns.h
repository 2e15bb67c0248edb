// Rewrites of one file in the order the file was named. A file named twice (or reached by two
// paths) is rewritten the second time only when the first rewrite is done, so that the
// second reads what the first wrote, as one after the other would.
#pragma once

#include <compare>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "fileio/file_status.h"

namespace tabrosa::cli {

class FileTurns {
 public:
  // Called in the order of the rewrites: rewrite number `turn` is of the file `id`.
  void Enqueue(FileId id, std::uint64_t turn);
  // Waits until every earlier rewrite of the file `id` is done.
  void Await(FileId id, std::uint64_t turn);
  // Rewrite `turn`, which was awaited, is done.
  void Done(FileId id, std::uint64_t turn);

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<FileId, std::deque<std::uint64_t>> pending_;  // only files with rewrites in flight
};

}  // namespace tabrosa::cli
