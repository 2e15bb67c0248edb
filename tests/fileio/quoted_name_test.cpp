// Names quoted as git quotes paths when they hold a control character, a double quote or a
// backslash, and read back; in messages, in single quotes unless they need that quoting.
#include "fileio/quoted_name.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fileio/io_result.h"
#include "fileio/path_separators.h"

namespace tabrosa {
namespace {

// Tables of names and expected spellings drive both directions of the quoting. A name with no
// special byte passes through QuotedName unchanged, while a single special byte puts the whole
// name in double quotes with backslash escapes. UnquotedName undoes this and gives a false result
// for malformed quoting. NameInMessage adds single quotes to plain names, and FileProblemMessage
// sets its spelling between the action and the reason.
TEST(QuotedName, QuotesOnlyWhatWouldBeAmbiguous) {
  using namespace std::string_literals;
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"unit.pas", "unit.pas"},
      {"src/my unit.pas", "src/my unit.pas"},
      {"", ""},
      {"gr\xC3\xBC\xC3\x9F.pas", "gr\xC3\xBC\xC3\x9F.pas"},  // UTF-8 letters stay readable
      {"\xFF.pas", "\xFF.pas"},
      {"evil\nb.pas", "\"evil\\nb.pas\""},
      {"a\tb\rc", "\"a\\tb\\rc\""},
      {"\a\b\v\f", "\"\\a\\b\\v\\f\""},
      {"say \"hi\".pas", "\"say \\\"hi\\\".pas\""},
      // Where a backslash parts folders (Windows), it stays as it is.
      {"back\\slash.pas", IsPathSeparator('\\') ? "back\\slash.pas" : "\"back\\\\slash.pas\""},
      {"\x01\x1F\x7F", "\"\\001\\037\\177\""},
      {"esc\x1B[31m.pas", "\"esc\\033[31m.pas\""},
  };
  for (const auto& [name, quoted] : cases) {
    // PrintToString escapes control characters, so a failing case stays readable in the test log.
    SCOPED_TRACE(::testing::PrintToString(name));
    EXPECT_EQ(QuotedName(name), quoted);
  }
}

TEST(UnquotedName, GivesBackWhatQuotedNameQuoted) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a/plain name.pas", "a/plain name.pas"},
      {"a/\xC3\xA4.pas", "a/\xC3\xA4.pas"},
      {"a/tab\t.pas", "\"a/tab\\t.pas\""},
      {"a/line\n.pas", "\"a/line\\n.pas\""},
      {"a/q\"\\.pas", "\"a/q\\\"\\\\.pas\""},
      {std::string("a/\x01\x7F.pas"), "\"a/\\001\\177.pas\""},
  };
  // Checking both directions on one row ties the reader to the writer; the unquoted rows must come
  // back untouched.
  for (const auto& [path, quoted] : cases) {
    EXPECT_EQ(QuotedName(path), quoted);
    EXPECT_EQ(UnquotedName(quoted), path);
  }
}

TEST(UnquotedName, ReadsWhatGitWritesAndRejectsTheMalformed) {
  // Octal escapes stand for single bytes: \303 is 3*64+3 = 195, or C3. QuotedName leaves such
  // bytes bare, so the round trip above doesn't cover them.
  EXPECT_EQ(UnquotedName("\"b/\\303\\244\\a\\b\\v\\f\\r.pas\""), "b/\xC3\xA4\a\b\v\f\r.pas");
  // In order: a lone quote, no closing quote, a closing quote that is itself escaped, an unknown
  // escape, too few octal digits, 256 which exceeds a byte, and a bare quote inside.
  for (const char* malformed :
       {"\"", "\"a", "\"a\\\"", "\"a\\q\"", "\"a\\12\"", "\"a\\400\"", "\"a\"b\""}) {
    EXPECT_FALSE(UnquotedName(malformed)) << malformed;
  }
}

TEST(NameInMessage, QuotesAsListingsDoWhereNeeded) {
  using namespace std::string_literals;
  // An apostrophe alone doesn't force escaping. The s suffix keeps the bytes after the NUL, where
  // a plain literal would end.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"unit.pas", "'unit.pas'"},
      {"src/my unit.pas", "'src/my unit.pas'"},
      {"it's.pas", "'it's.pas'"},
      {"gr\xC3\xBC\xC3\x9F.pas", "'gr\xC3\xBC\xC3\x9F.pas'"},
      {"a.pas\r", "\"a.pas\\r\""},
      {"evil\nb.pas", "\"evil\\nb.pas\""},
      {"nul\0.pas"s, "\"nul\\000.pas\""},
      {"esc\x1B[2J.pas", "\"esc\\033[2J.pas\""},
      {"say \"hi\".pas", "\"say \\\"hi\\\".pas\""},
  };
  for (const auto& [name, shown] : cases) {
    SCOPED_TRACE(::testing::PrintToString(name));
    EXPECT_EQ(NameInMessage(name), shown);
  }
}

TEST(FileProblemMessage, NamesTheFileAsMessagesDo) {
  EXPECT_EQ(FileProblemMessage("cannot write", "src/a.pas", "Permission denied"),
            "cannot write 'src/a.pas': Permission denied");
  // The escaped form brings its own double quotes, so no single quotes surround it.
  EXPECT_EQ(FileProblemMessage("cannot read", "a.pas\r", "No such file or directory"),
            "cannot read \"a.pas\\r\": No such file or directory");
}

}  // namespace
}  // namespace tabrosa
