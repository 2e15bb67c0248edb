// Names as --check and --project print them: as QuotedName writes them, each on a line of
// its own; ended by NUL with -z.
#include "commandline/printed_name.h"

#include <gtest/gtest.h>

#include <string>

namespace tabrosa::cli {
namespace {

TEST(PrintedName, EndsWithALineBreakOrWithNul) {
  using namespace std::string_literals;
  EXPECT_EQ(PrintedName("a.pas", false), "a.pas\n");
  EXPECT_EQ(PrintedName("evil\nb.pas", false), "\"evil\\nb.pas\"\n");
  EXPECT_EQ(PrintedName("a.pas", true), "a.pas\0"s);
  EXPECT_EQ(PrintedName("evil\nb.pas", true), "evil\nb.pas\0"s) << "raw with -z";
}

}  // namespace
}  // namespace tabrosa::cli
