/*
 * Checks that AvailableCores reports at least one core, never zero.
 */
#include "platform/cores.h"

#include <gtest/gtest.h>

namespace tabrosa {
namespace {

TEST(AvailableCores, IsAtLeastOne) {
  EXPECT_GE(AvailableCores(), 1u);
}

}  // namespace
}  // namespace tabrosa
