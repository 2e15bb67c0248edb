// Which file names a folder walk takes.
#include "selection/source_extensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabrosa::cli {
namespace {

struct MatchCase {
  std::string name;
  bool taken;
};

// Something must stand before the dot, so ".pas" is refused, and the ending must match to the last
// byte: "unit.pas " with its trailing space is refused too.
TEST(SourceExtensions, DefaultTakesPascalSourcesInAnyCase) {
  const std::vector<MatchCase> cases = {
      {"unit.pas", true},      {"UNIT.PAS", true},   {"u.Pp", true},      {"defs.inc", true},
      {"prog.dpr", true},      {"pkg.dpk", true},    {"prog.lpr", true},  {"a.b.pas", true},
      {"unit.pas.bak", false}, {"unit.pass", false}, {"unitpas", false},  {"notes.txt", false},
      {"unit.p", false},       {"unit.", false},     {".pas", false},     {"pas", false},
      {"unit.pas ", false},    {"unit.lpi", false},  {"unit.dfm", false}, {"", false},
  };
  const SourceExtensions extensions = SourceExtensions::Default();
  for (const MatchCase& c : cases) {
    EXPECT_EQ(extensions.Matches(c.name), c.taken) << c.name;
  }
}

// Entries may come in any case and with or without a leading dot. An entry with a dot inside
// matches only as a whole: "tar.gz" takes a.tar.gz but not a.gz.
TEST(SourceExtensions, ParsedListReplacesTheDefault) {
  const auto extensions = SourceExtensions::Parse("TXT,.pas,tar.gz");
  ASSERT_TRUE(extensions);
  const std::vector<MatchCase> cases = {
      {"a.txt", true}, {"a.TxT", true},  {"a.pas", true}, {"a.tar.gz", true},
      {"a.gz", false}, {"a.inc", false}, {".txt", false}, {"a.pastxt", false},
  };
  for (const MatchCase& c : cases) {
    EXPECT_EQ(extensions->Matches(c.name), c.taken) << c.name;
  }
}

TEST(SourceExtensions, ListWithAnEmptyEntryIsRejected) {
  // A lone "." is as empty as "", because the optional leading dot leaves nothing behind it.
  for (const char* list : {"", ",", "pas,", ",pas", "pas,,inc", ".", "pas,."}) {
    EXPECT_FALSE(SourceExtensions::Parse(list)) << list;
  }
  // Guards against a Parse that refuses everything, which would pass the loop above.
  EXPECT_TRUE(SourceExtensions::Parse("pas"));
}

}  // namespace
}  // namespace tabrosa::cli
