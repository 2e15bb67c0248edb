// The formatter's stack of open sections: one code character per open section plus the
// markers PendingMarker and BlockMarker; its top is its last character.
//
// DropLastMarker removes the last BlockMarker wherever it stands. A text can pile up many
// characters above it (the codes of "record", "class" and "object" are never settled), so the
// stack keeps the positions of its markers and leaves a hole where one is removed: every
// operation is amortised constant time.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tabrosa::fast {

class TBlockStack {
 public:
  bool Empty() const { return chars_.empty(); }
  // The top character; only valid when not Empty().
  char Top() const { return chars_.back(); }
  void Push(char c);
  void PopTop();
  void ReplaceTop(char c);
  // Removes the last BlockMarker; a stack without one stays as it is.
  void DropLastMarker();
  // The stack's characters from bottom to top; the tests read the stack through it.
  std::string Str() const;

 private:
  void TrimHoles();

  std::string chars_;                         // holes are kHole
  std::vector<std::size_t> markerPositions_;  // ascending positions of BlockMarkers
};

}  // namespace tabrosa::fast
