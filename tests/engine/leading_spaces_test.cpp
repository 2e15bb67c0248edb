// The fast path skips leading spaces eight bytes at a time: it must stop at the byte where
// plain's TrimLeadingSpaces stops, wherever that byte falls in a step.
#include "engine/fast/leading_spaces.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/plain/line_scanner.h"

namespace tabrosa::fast {
namespace {

// What follows the spaces: nothing, bytes one bit away from a space ("!", NUL, 0xA0), a tab,
// and text that holds spaces of its own.
class LeadingSpacesTest : public testing::TestWithParam<std::string> {};

TEST_P(LeadingSpacesTest, StopsWhereThePlainTrimStops) {
  const std::string& rest = GetParam();
  for (std::size_t spaces = 0; spaces <= 25; ++spaces) {
    const std::string line = std::string(spaces, ' ') + rest;
    EXPECT_EQ(WithoutLeadingSpaces(line), plain::TrimLeadingSpaces(line)) << spaces << " spaces";
    EXPECT_EQ(WithoutLeadingSpaces(line), rest) << spaces << " spaces";
  }
}

INSTANTIATE_TEST_SUITE_P(Rests, LeadingSpacesTest,
                         testing::Values("", "x", "!", std::string(1, '\0'), "\xA0", "\t", "\t x ",
                                         "end;  ", "0123456 89abcdef "));

TEST(LeadingSpacesTest, EndsWithTheLineNotWithWhatFollowsIt) {
  const std::string text = std::string(20, ' ') + "x";
  for (std::size_t length = 0; length <= 20; ++length)
    EXPECT_EQ(WithoutLeadingSpaces(std::string_view(text).substr(0, length)), "") << length;
}

}  // namespace
}  // namespace tabrosa::fast
