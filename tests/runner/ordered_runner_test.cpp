// RunInOrder: results in the order of the items whatever the threads do, bounded items and
// results in flight, stopping, and failures at their turn.
#include "runner/ordered_runner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tabrosa::cli {
namespace {

constexpr InFlightLimits kFourPerJob{4, 1000};

std::size_t Weightless(int) {
  return 0;
}

// Items 0 .. count-1, counting how many are out and not yet taken back.
class CountingSequence {
 public:
  explicit CountingSequence(int count) : count_(count) {}

  std::optional<int> Next() {
    if (next_ == count_) return std::nullopt;
    ++out_;
    mostOut_ = std::max(mostOut_, out_);
    return next_++;
  }
  void TakenBack() { --out_; }
  int MostOut() const { return mostOut_; }
  int Produced() const { return next_; }

 private:
  int count_;
  int next_ = 0;
  int out_ = 0;
  int mostOut_ = 0;
};

// Some busy work of varying length, so that later items often finish first.
int SlowSquare(int item) {
  std::minstd_rand random(static_cast<unsigned>(item));
  std::this_thread::sleep_for(std::chrono::microseconds(random() % 500));
  return item * item;
}

TEST(RunInOrder, HandsOnResultsInTheOrderOfTheItems) {
  for (const unsigned jobs : {0u, 1u, 2u, 3u, 8u}) {
    for (const int count : {0, 1, 2, 300}) {
      SCOPED_TRACE(::testing::Message() << jobs << " jobs, " << count << " items");
      CountingSequence items(count);
      std::vector<int> results;
      RunInOrder(
          jobs, [&] { return items.Next(); }, [](int& item) { return SlowSquare(item); },
          [&](int result) {
            items.TakenBack();
            results.push_back(result);
            return true;
          },
          Weightless, kFourPerJob);
      ASSERT_EQ(results.size(), static_cast<std::size_t>(count));
      for (int i = 0; i < count; ++i) EXPECT_EQ(results[static_cast<std::size_t>(i)], i * i);
      EXPECT_LE(items.MostOut(), static_cast<int>(std::max(jobs, 1u) * 4));
    }
  }
}

TEST(RunInOrder, StopsWhenTakeSaysSo) {
  for (const unsigned jobs : {1u, 4u}) {
    SCOPED_TRACE(jobs);
    CountingSequence items(1000);
    std::vector<int> results;
    RunInOrder(
        jobs, [&] { return items.Next(); }, [](int& item) { return item; },
        [&](int result) {
          results.push_back(result);
          return result < 10;
        },
        Weightless, kFourPerJob);
    EXPECT_EQ(results, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Only what was in flight went on past the stop.
    EXPECT_LE(items.Produced(), static_cast<int>(11 + jobs * 4));
  }
}

TEST(RunInOrder, AFailureReachesTheCallerAtItsTurn) {
  for (const unsigned jobs : {1u, 4u}) {
    SCOPED_TRACE(jobs);
    CountingSequence items(100);
    std::vector<int> results;
    EXPECT_THROW(RunInOrder(
                     jobs, [&] { return items.Next(); },
                     [](int& item) {
                       if (item == 20) throw std::runtime_error("item 20");
                       return SlowSquare(item);
                     },
                     [&](int result) {
                       results.push_back(result);
                       return true;
                     },
                     Weightless),
                 std::runtime_error);
    ASSERT_EQ(results.size(), 20u);
    EXPECT_EQ(results.back(), 19 * 19);
  }
}

// Two items are worked on at the same time: each waits until the other one has begun.
TEST(RunInOrder, WorksOnSeveralItemsAtOnce) {
  std::mutex mutex;
  std::condition_variable changed;
  int begun = 0;
  bool together = false;
  CountingSequence items(2);
  RunInOrder(
      2, [&] { return items.Next(); },
      [&](int& item) {
        std::unique_lock lock(mutex);
        ++begun;
        changed.notify_all();
        // A deadline, so that a broken runner fails the test instead of hanging it.
        if (changed.wait_for(lock, std::chrono::seconds(20), [&] { return begun == 2; })) {
          together = true;
        }
        return item;
      },
      [](int) { return true; }, Weightless);
  EXPECT_TRUE(together);
}

// While a slow first item holds back the results after it, they pile up only to the weight
// allowed, not to the number of items allowed.
TEST(RunInOrder, ResultsThatWaitStayNearTheirWeightLimit) {
  constexpr unsigned kJobs = 3;
  constexpr std::size_t kWeight = 10;
  const InFlightLimits limits{1000, 25};
  std::atomic<int> othersDone = 0;
  int othersDoneBeforeTheFirst = -1;
  CountingSequence items(2000);
  RunInOrder(
      kJobs, [&] { return items.Next(); },
      [&](int& item) {
        if (item != 0) return ++othersDone;
        // Time enough for the others to finish hundreds of items, were they let.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        othersDoneBeforeTheFirst = othersDone;
        return 0;
      },
      [](int) { return true; }, [&](int) { return kWeight; }, limits);
  EXPECT_GE(othersDoneBeforeTheFirst, 0);
  // Threads stop beginning items once the waiting results weigh more than the limit; those
  // they have begun by then still finish.
  EXPECT_LE(othersDoneBeforeTheFirst, static_cast<int>(limits.waitingWeight / kWeight + kJobs));
}

// Work that hands its result on as it makes it: pieces of `kPiece` bytes into a shared log,
// held until its turn comes, as a file's output is.
class PieceWriter {
 public:
  static constexpr std::size_t kPiece = 10;

  // Writes `pieces` pieces for `item`; answers how many it wrote or held.
  int Write(int item, int pieces, ItemTurn& turn) {
    std::vector<int> held;
    bool turnCame = false;
    for (int piece = 0; piece < pieces; ++piece) {
      if (!turnCame) {
        switch (turn.Hold(kPiece)) {
          case ItemTurn::Holding::kHold: {
            held.push_back(item);
            const std::lock_guard lock(mutex_);
            heldNow_ += kPiece;
            mostHeld_ = std::max(mostHeld_, heldNow_);
            continue;
          }
          case ItemTurn::Holding::kStopped:
            Forget(held.size());
            return piece;
          case ItemTurn::Holding::kTurnCame:
            turnCame = true;
            for (const int h : held) Log(h);
            Forget(held.size());
            turn.Released(held.size() * kPiece);
            held.clear();
            break;
        }
      }
      Log(item);
    }
    return pieces;
  }

  // The pieces held when the work ended are its result, logged when it is taken.
  void Log(int item) {
    const std::lock_guard lock(mutex_);
    log_.push_back(item);
  }
  void Forget(std::size_t pieces) {
    const std::lock_guard lock(mutex_);
    heldNow_ -= pieces * kPiece;
  }
  std::vector<int> LogSoFar() {
    const std::lock_guard lock(mutex_);
    return log_;
  }
  std::size_t MostHeld() {
    const std::lock_guard lock(mutex_);
    return mostHeld_;
  }

 private:
  std::mutex mutex_;
  std::vector<int> log_;
  std::size_t heldNow_ = 0;
  std::size_t mostHeld_ = 0;
};

// Each item i writes (i % 7) * 5 pieces: what each item wrote, in item order, as a loop would.
std::vector<int> PiecesInOrder(int count) {
  std::vector<int> pieces;
  for (int item = 0; item < count; ++item)
    for (int piece = 0; piece < item % 7 * 5; ++piece) pieces.push_back(item);
  return pieces;
}

// The work's result: the pieces it still held when it ended.
struct HeldPieces {
  int item = 0;
  int held = 0;
};

TEST(RunInOrder, WorkThatHandsOnAsItGoesKeepsTheOrderAndItsHoldingLimit) {
  for (const unsigned jobs : {1u, 2u, 4u}) {
    SCOPED_TRACE(jobs);
    constexpr int kItems = 60;
    const InFlightLimits limits{4, 50};  // five pieces may wait, all items together
    PieceWriter writer;
    CountingSequence items(kItems);
    RunInOrder(
        jobs, [&] { return items.Next(); },
        [&](int& item, ItemTurn& turn) {
          SlowSquare(item);
          const int pieces = item % 7 * 5;
          HeldPieces result{item, 0};
          bool turnCame = false;
          for (int piece = 0; piece < pieces; ++piece) {
            if (!turnCame) {
              const ItemTurn::Holding holding = turn.Hold(PieceWriter::kPiece);
              if (holding == ItemTurn::Holding::kHold) {
                ++result.held;
                continue;
              }
              EXPECT_EQ(holding, ItemTurn::Holding::kTurnCame);
              turnCame = true;
              for (int h = 0; h < result.held; ++h) writer.Log(item);
              turn.Released(static_cast<std::size_t>(result.held) * PieceWriter::kPiece);
              result.held = 0;
            }
            writer.Log(item);
          }
          return result;
        },
        [&](const HeldPieces& result) {
          items.TakenBack();
          for (int h = 0; h < result.held; ++h) writer.Log(result.item);
          return true;
        },
        [](const HeldPieces& result) {
          return static_cast<std::size_t>(result.held) * PieceWriter::kPiece;
        },
        limits);
    EXPECT_EQ(writer.LogSoFar(), PiecesInOrder(kItems));
  }
}

// The front item writes far more than may be held, slowly; the items behind it hold up to the
// limit and then wait for their turn.
TEST(RunInOrder, HoldingWaitsForTheTurnAtTheLimit) {
  const InFlightLimits limits{8, 40};
  PieceWriter writer;
  CountingSequence items(6);
  RunInOrder(
      3, [&] { return items.Next(); },
      [&](int& item, ItemTurn& turn) {
        if (item == 0) {
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
          return writer.Write(item, 50, turn);
        }
        return writer.Write(item, 20, turn);
      },
      [](int) { return true; }, [](int) { return std::size_t{0}; }, limits);
  std::vector<int> expected;
  for (int item = 0; item < 6; ++item) expected.insert(expected.end(), item == 0 ? 50 : 20, item);
  EXPECT_EQ(writer.LogSoFar(), expected);
  EXPECT_LE(writer.MostHeld(), limits.waitingWeight);
}

// A stop, or a failure, while work waits for its turn: the work is told to stop, and the
// runner does not hang.
TEST(RunInOrder, WorkWaitingForItsTurnIsToldWhenTheRunEnds) {
  for (const bool failure : {false, true}) {
    SCOPED_TRACE(failure ? "failure" : "stop");
    const InFlightLimits limits{8, 10};
    PieceWriter writer;
    CountingSequence items(6);
    std::atomic<int> stopped = 0;
    const auto run = [&] {
      RunInOrder(
          3, [&] { return items.Next(); },
          [&](int& item, ItemTurn& turn) {
            if (item == 0) {
              std::this_thread::sleep_for(std::chrono::milliseconds(50));
              if (failure) throw std::runtime_error("item 0");
              return 0;
            }
            const int written = writer.Write(item, 20, turn);
            if (written < 20) ++stopped;
            return written;
          },
          [](int) { return false; }, [](int) { return std::size_t{0}; }, limits);
    };
    if (failure) {
      EXPECT_THROW(run(), std::runtime_error);
    } else {
      run();
    }
    EXPECT_GE(stopped, 1);
  }
}

}  // namespace
}  // namespace tabrosa::cli
