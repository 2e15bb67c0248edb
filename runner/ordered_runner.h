// Runs a piece of work for each item of a sequence on several threads, and hands the results
// on one at a time, in the order of the items, on the calling thread. Whatever the threads do
// in between, the caller sees what a plain loop over the items would show.
//
// Only so much is in flight at a time: the sequence is asked for the next item only when
// there is room, so a long sequence never piles up in memory. Work that hands its result on
// as it makes it (see item_turn.h) is told when its item's turn has come.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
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

#include "runner/item_turn.h"

namespace tabrosa {

// How much may be in flight. A slow item at the front holds back the results of all the
// items after it; enough room behind it keeps the other threads busy meanwhile.
struct InFlightLimits {
  std::size_t itemsPerJob = 64;
  // Results that wait for their turn, by their weight (bytes, say), and what work holds until
  // its turn (ItemTurn::Hold): no thread begins another item while they weigh more than this,
  // and work may hold no more than it allows.
  std::size_t waitingWeight = 64 << 20;
};

// Calls next() for items until it gives nothing, work(item) for each on one of `jobs`
// threads, and take(result) for each result in the order of the items, on the calling
// thread; take answers false to stop (items already in flight are then finished and their
// results dropped). With `jobs` of 1 or less everything runs on the calling thread.
// weigh(result) tells what a result that waits for its turn costs.
//
// Work may take an ItemTurn& after the item: work(item, turn). It is told there when the
// item's turn has come: the take of every item before it has returned.
//
// An exception thrown by work reaches the caller when that item's turn comes, as in a loop.
template <typename Next, typename Work, typename Take, typename Weigh>
void RunInOrder(unsigned jobs, Next&& next, Work&& work, Take&& take, Weigh&& weigh,
                const InFlightLimits& limits = {});

namespace ordered_runner_detail {

// work(item, turn), or work(item) for work that does not ask.
template <typename Work, typename Item>
decltype(auto) CallWork(Work& work, Item& item, ItemTurn& turn) {
  if constexpr (std::is_invocable_v<Work&, Item&, ItemTurn&>) {
    return work(item, turn);
  } else {
    return work(item);
  }
}

template <typename Item, typename Result>
class Pipeline {
 public:
  Pipeline(unsigned jobs, const InFlightLimits& limits,
           std::function<Result(Item&, ItemTurn&)> work,
           std::function<std::size_t(const Result&)> weigh)
      : work_(std::move(work)),
        weigh_(std::move(weigh)),
        maxThreads_(jobs),
        maxItems_(static_cast<std::size_t>(jobs) * limits.itemsPerJob),
        maxWaitingWeight_(limits.waitingWeight) {
    StartThread();
  }
  ~Pipeline() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    workAvailable_.notify_all();
    turnOrRoom_.notify_all();
    for (std::thread& worker : workers_) worker.join();
  }
  Pipeline(const Pipeline&) = delete;
  Pipeline& operator=(const Pipeline&) = delete;

  // Only the calling thread changes the number of slots and of threads.
  bool HasThreads() const { return !workers_.empty(); }
  bool IsEmpty() const { return slots_.empty(); }
  bool HasRoom() const { return slots_.size() < maxItems_; }

  void Add(Item item) {
    bool moreThreadsWanted = false;
    {
      const std::lock_guard lock(mutex_);
      slots_.push_back(Slot{std::move(item), {}, 0, nextIndex_++, 0});
      moreThreadsWanted = slots_.size() - started_ > idle_;
    }
    workAvailable_.notify_one();
    // Threads are started as items come, so that a few files never cost a thread per core.
    if (moreThreadsWanted && workers_.size() < maxThreads_) StartThread();
  }

  // Waits for the result of the oldest item and removes that item.
  Result TakeFront() {
    std::unique_lock lock(mutex_);
    frontDone_.wait(lock, [&] { return slots_.front().outcome.index() != 0; });
    auto outcome = std::move(slots_.front().outcome);
    const bool wasOverweight = Overweight();
    waitingWeight_ -= slots_.front().weight;
    slots_.pop_front();
    --started_;
    const bool threadsMayGoOn = wasOverweight && !Overweight();
    lock.unlock();
    if (threadsMayGoOn) workAvailable_.notify_all();
    turnOrRoom_.notify_all();
    if (auto* failure = std::get_if<std::exception_ptr>(&outcome)) std::rethrow_exception(*failure);
    return std::move(std::get<Result>(outcome));
  }

  // The result taken last has been handed on: the next item's turn comes.
  void NextTurn() {
    {
      const std::lock_guard lock(mutex_);
      ++turn_;
    }
    turnOrRoom_.notify_all();
  }

 private:
  struct Slot {
    Item item;
    std::variant<std::monostate, Result, std::exception_ptr> outcome;
    std::size_t weight = 0;
    std::uint64_t index = 0;  // in the order of the items
    std::size_t held = 0;     // what its work holds until its turn
  };

  // The turn of the slot a thread works on.
  class SlotTurn final : public ItemTurn {
   public:
    SlotTurn(Pipeline& pipeline, Slot& slot) : pipeline_(pipeline), slot_(slot) {}

    Holding Hold(std::size_t bytes) override {
      std::unique_lock lock(pipeline_.mutex_);
      for (;;) {
        if (pipeline_.stopping_) return Holding::kStopped;
        if (slot_.index == pipeline_.turn_) return Holding::kTurnCame;
        if (pipeline_.waitingWeight_ + bytes <= pipeline_.maxWaitingWeight_) {
          pipeline_.waitingWeight_ += bytes;
          slot_.held += bytes;
          return Holding::kHold;
        }
        pipeline_.turnOrRoom_.wait(lock);
      }
    }

    void Released(std::size_t bytes) override {
      bool threadsMayGoOn = false;
      {
        const std::lock_guard lock(pipeline_.mutex_);
        const bool wasOverweight = pipeline_.Overweight();
        pipeline_.waitingWeight_ -= bytes;
        slot_.held -= bytes;
        threadsMayGoOn = wasOverweight && !pipeline_.Overweight();
      }
      if (threadsMayGoOn) pipeline_.workAvailable_.notify_all();
      pipeline_.turnOrRoom_.notify_all();
    }

   private:
    Pipeline& pipeline_;
    Slot& slot_;
  };

  bool Overweight() const { return waitingWeight_ > maxWaitingWeight_; }

  void StartThread() {
    try {
      workers_.emplace_back([this] { Serve(); });
    } catch (const std::system_error&) {
      // The system gives no more threads: go on with those there are.
      maxThreads_ = workers_.size();
    }
  }

  void Serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
      // The oldest item is always begun before the others, so the results that wait always
      // get their turn and make room again.
      ++idle_;
      workAvailable_.wait(lock,
                          [&] { return stopping_ || (started_ < slots_.size() && !Overweight()); });
      --idle_;
      if (stopping_) return;
      // Slots are only added at the back and removed at the front, so this one stays put.
      Slot& slot = slots_[started_++];
      lock.unlock();
      decltype(slot.outcome) outcome;
      std::size_t weight = 0;
      try {
        SlotTurn turn(*this, slot);
        weight = weigh_(outcome.template emplace<Result>(work_(slot.item, turn)));
      } catch (...) {
        outcome.template emplace<std::exception_ptr>(std::current_exception());
      }
      lock.lock();
      slot.outcome = std::move(outcome);
      slot.weight = weight;
      // What the work held is now part of its result, and weighed with it.
      waitingWeight_ -= slot.held;
      slot.held = 0;
      waitingWeight_ += weight;
      if (&slot == &slots_.front()) frontDone_.notify_one();
    }
  }

  std::function<Result(Item&, ItemTurn&)> work_;
  std::function<std::size_t(const Result&)> weigh_;
  std::size_t maxThreads_;
  std::size_t maxItems_;
  std::size_t maxWaitingWeight_;
  std::mutex mutex_;
  std::condition_variable workAvailable_;
  std::condition_variable frontDone_;
  std::condition_variable turnOrRoom_;  // for work waiting in SlotTurn::Hold
  std::deque<Slot> slots_;              // the items in flight, oldest first
  std::uint64_t nextIndex_ = 0;         // of the next item added
  std::uint64_t turn_ = 0;              // the index of the item whose turn it is
  std::size_t started_ = 0;             // the first slots_ that a thread has begun
  std::size_t waitingWeight_ = 0;       // of the results in slots_
  std::size_t idle_ = 0;                // threads waiting for work
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace ordered_runner_detail

template <typename Next, typename Work, typename Take, typename Weigh>
void RunInOrder(unsigned jobs, Next&& next, Work&& work, Take&& take, Weigh&& weigh,
                const InFlightLimits& limits) {
  using Item = typename std::invoke_result_t<Next&>::value_type;
  TurnAlwaysCome alone;
  using Result = std::decay_t<decltype(ordered_runner_detail::CallWork(work, std::declval<Item&>(),
                                                                       std::declval<ItemTurn&>()))>;
  // On the calling thread, one item after the other: each item's turn has come.
  const auto workAlone = [&](Item& item) -> Result {
    return ordered_runner_detail::CallWork(work, item, alone);
  };
  const auto runInLoop = [&] {
    while (auto item = next()) {
      if (!take(workAlone(*item))) return;
    }
  };
  if (jobs <= 1) return runInLoop();
  // One item alone, such as an editor's text on standard input, needs no threads.
  auto first = next();
  if (!first) return;
  auto second = next();
  if (!second) {
    take(workAlone(*first));
    return;
  }

  ordered_runner_detail::Pipeline<Item, Result> pipeline(
      jobs, limits,
      [&work](Item& item, ItemTurn& turn) -> Result {
        return ordered_runner_detail::CallWork(work, item, turn);
      },
      [&weigh](const Result& result) -> std::size_t { return weigh(result); });
  if (!pipeline.HasThreads()) {
    if (take(workAlone(*first)) && take(workAlone(*second))) runInLoop();
    return;
  }
  pipeline.Add(std::move(*first));
  pipeline.Add(std::move(*second));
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
    pipeline.NextTurn();
  }
}

}  // namespace tabrosa
