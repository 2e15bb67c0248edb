// What a piece of work may learn of its item's turn, when it hands its result on as it makes
// it: an item's result goes out only when every item before it has. Until its turn comes the
// work holds what it made, within a limit shared by all items; when the limit is reached it
// waits for room or for its turn. From its turn on, it hands on at once: the front item never
// holds anything, however large its result.
#pragma once

#include <cstddef>

namespace tabrosa {

class ItemTurn {
 public:
  virtual ~ItemTurn() = default;

  enum class Holding {
    kHold,      // hold these bytes until the turn comes
    kTurnCame,  // the turn has come: hand on what is held, then these, at once
    kStopped,   // the run stops: nothing more will be handed on, make no more
  };
  // Asks to hold `bytes` more; may wait for room or for the turn.
  virtual Holding Hold(std::size_t bytes) = 0;
  // Bytes held before the turn came have been handed on.
  virtual void Released(std::size_t bytes) = 0;
};

// The turn of work that runs alone, in order: it has always come.
class TurnAlwaysCome final : public ItemTurn {
 public:
  Holding Hold(std::size_t) override { return Holding::kTurnCame; }
  void Released(std::size_t) override {}
};

}  // namespace tabrosa
