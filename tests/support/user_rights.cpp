#include "tests/support/user_rights.h"

#include <unistd.h>

#include <exception>
#include <stdexcept>

namespace tabrosa::cli::testing {

bool RunningAsRoot() {
  return geteuid() == 0;
}

// The group first: once the user is "nobody", it may not be changed any more.
WithoutRootRights::WithoutRootRights() {
  if (!RunningAsRoot()) return;
  if (setegid(kNobodyId) != 0 || seteuid(kNobodyId) != 0) {
    throw std::runtime_error("cannot take the rights of nobody");
  }
  changed_ = true;
}

WithoutRootRights::~WithoutRootRights() {
  // Back to root: every later test depends on it.
  if (changed_ && (seteuid(0) != 0 || setegid(0) != 0)) std::terminate();
}

}  // namespace tabrosa::cli::testing
