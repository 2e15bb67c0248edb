// Rewrites of one file keep their order, whatever path leads to the file (the same file by
// every path is IdOfFile's, tested in tests/fileio/).
#include "tabrosa-format/file_turns.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tabrosa::cli {
namespace {

TEST(FileTurns, ALaterRewriteOfTheSameFileWaitsForTheEarlierOne) {
  FileTurns turns;
  const FileId file{1, 2};
  const FileId other{1, 3};
  turns.Enqueue(file, 1);
  turns.Enqueue(other, 2);
  turns.Enqueue(file, 3);

  std::mutex mutex;
  std::vector<int> order;
  const auto record = [&](int turn) {
    const std::lock_guard lock(mutex);
    order.push_back(turn);
  };
  std::thread third([&] {
    turns.Await(file, 3);
    record(3);
    turns.Done(file, 3);
  });
  // Another file's rewrite does not wait for this one's.
  turns.Await(other, 2);
  record(2);
  turns.Done(other, 2);
  turns.Await(file, 1);
  // Time for the third to go ahead, were it let.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  record(1);
  turns.Done(file, 1);
  third.join();
  EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
}

}  // namespace
}  // namespace tabrosa::cli
