// Runs a piece of work for each item of a sequence on several threads, and hands the results
// on one at a time, in the order of the items, on the calling thread. Whatever the threads do
// in between, the caller sees what a plain loop over the items would show.
//
// Only a few items are in flight at a time: the sequence is asked for the next item only when
// there is room, so a long sequence never piles up in memory.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace tabrosa::cli {

// The threads this process may run on at once (its CPU affinity), at least 1.
unsigned AvailableCores();

// Items in flight per thread: enough that a slow item at the front does not leave the
// others idle for long.
inline constexpr std::size_t kItemsInFlightPerJob = 4;

// Calls next() for items until it gives nothing, work(item) for each on one of `jobs`
// threads, and take(result) for each result in the order of the items, on the calling
// thread; take answers false to stop (items already in flight are then finished and their
// results dropped). With `jobs` of 1 or less everything runs on the calling thread.
//
// An exception thrown by work reaches the caller when that item's turn comes, as in a loop.
template <typename Next, typename Work, typename Take>
void RunInOrder(unsigned jobs, Next&& next, Work&& work, Take&& take);

namespace ordered_runner_detail {

template <typename Item, typename Result>
class Pipeline {
 public:
  Pipeline(unsigned jobs, std::function<Result(Item&)> work) : work_(std::move(work)) {
    limit_ = static_cast<std::size_t>(jobs) * kItemsInFlightPerJob;
    try {
      for (unsigned i = 0; i < jobs; ++i) workers_.emplace_back([this] { Serve(); });
    } catch (const std::system_error&) {
      // The system gave fewer threads than asked for: go on with those there are.
    }
  }
  ~Pipeline() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    workAvailable_.notify_all();
    for (std::thread& worker : workers_) worker.join();
  }
  Pipeline(const Pipeline&) = delete;
  Pipeline& operator=(const Pipeline&) = delete;

  bool HasThreads() const { return !workers_.empty(); }
  bool HasRoom() const { return slots_.size() < limit_; }
  bool IsEmpty() const { return slots_.empty(); }

  void Add(Item item) {
    {
      const std::lock_guard lock(mutex_);
      slots_.push_back(Slot{std::move(item), {}});
    }
    workAvailable_.notify_one();
  }

  // Waits for the result of the oldest item and removes that item.
  Result TakeFront() {
    std::unique_lock lock(mutex_);
    frontDone_.wait(lock, [&] { return slots_.front().outcome.index() != 0; });
    auto outcome = std::move(slots_.front().outcome);
    slots_.pop_front();
    --started_;
    lock.unlock();
    if (auto* failure = std::get_if<std::exception_ptr>(&outcome)) std::rethrow_exception(*failure);
    return std::move(std::get<Result>(outcome));
  }

 private:
  struct Slot {
    Item item;
    std::variant<std::monostate, Result, std::exception_ptr> outcome;
  };

  void Serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
      workAvailable_.wait(lock, [&] { return stopping_ || started_ < slots_.size(); });
      if (stopping_) return;
      // Slots are only added at the back and removed at the front, so this one stays put.
      Slot& slot = slots_[started_++];
      lock.unlock();
      decltype(slot.outcome) outcome;
      try {
        outcome.template emplace<Result>(work_(slot.item));
      } catch (...) {
        outcome.template emplace<std::exception_ptr>(std::current_exception());
      }
      lock.lock();
      slot.outcome = std::move(outcome);
      if (&slot == &slots_.front()) frontDone_.notify_one();
    }
  }

  std::function<Result(Item&)> work_;
  std::size_t limit_ = 0;
  std::mutex mutex_;
  std::condition_variable workAvailable_;
  std::condition_variable frontDone_;
  std::deque<Slot> slots_;   // the items in flight, oldest first
  std::size_t started_ = 0;  // the first slots_ that a thread has begun
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace ordered_runner_detail

template <typename Next, typename Work, typename Take>
void RunInOrder(unsigned jobs, Next&& next, Work&& work, Take&& take) {
  using Item = typename std::invoke_result_t<Next&>::value_type;
  using Result = std::invoke_result_t<Work&, Item&>;
  const auto runInLoop = [&] {
    while (auto item = next()) {
      if (!take(work(*item))) return;
    }
  };
  if (jobs <= 1) return runInLoop();

  ordered_runner_detail::Pipeline<Item, Result> pipeline(
      jobs, [&work](Item& item) -> Result { return work(item); });
  if (!pipeline.HasThreads()) return runInLoop();
  bool sequenceEnded = false;
  for (;;) {
    while (!sequenceEnded && pipeline.HasRoom()) {
      auto item = next();
      if (!item) {
        sequenceEnded = true;
        break;
      }
      pipeline.Add(std::move(*item));
    }
    if (pipeline.IsEmpty()) return;
    if (!take(pipeline.TakeFront())) return;
  }
}

}  // namespace tabrosa::cli
