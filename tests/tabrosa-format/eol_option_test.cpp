// The names --eol takes.
#include "tabrosa-format/eol_option.h"

#include <gtest/gtest.h>

namespace tabrosa::cli {
namespace {

// A name has to match exactly: other cases, a trailing space, a near miss such as "cr" and the
// empty string give no value.
TEST(EolOption, ParsesOnlyTheThreeNames) {
  EXPECT_EQ(ParseEolChoice("keep"), EolChoice::Keep);
  EXPECT_EQ(ParseEolChoice("crlf"), EolChoice::Crlf);
  EXPECT_EQ(ParseEolChoice("lf"), EolChoice::Lf);
  for (const char* other : {"", "cr", "LF", "Crlf", "lf ", "auto"}) {
    EXPECT_FALSE(ParseEolChoice(other).has_value()) << other;
  }
}

}  // namespace
}  // namespace tabrosa::cli
