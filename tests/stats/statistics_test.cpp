// The statistics counts and the 31-line report.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/text_lines.h"
#include "stats/source_counts.h"
#include "stats/statistics_report.h"

namespace tabrosa {
namespace {

// Binary mode keeps CR LF as it is on every system. A file that cannot be opened gives an empty
// string, not an error, so callers have to check for that.
std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The report's numbers in table order: rows, words, characters, then type, var, class,
// record, function, procedure, begin, end and ";".
std::vector<long long> ReportedCounts(const std::vector<std::string>& report) {
  std::vector<long long> counts;
  // The numbers stand on every second line, from index 3 (rows) to 25 (";"), which makes twelve
  // values.
  for (std::size_t line = 3; line <= 25; line += 2) {
    // at() throws when the report is too short, so a missing line fails the test instead of
    // reading past the end.
    const std::string& text = report.at(line);
    // Cuts behind the last space, since labels hold spaces themselves: "Count of ;: 14" gives
    // "14". stoll throws if no number follows.
    counts.push_back(std::stoll(text.substr(text.rfind(' ') + 1)));
  }
  return counts;
}

std::vector<long long> CountsOfText(std::string_view text) {
  const std::vector<std::string_view> lines = SplitLines(text);
  return ReportedCounts(BuildStatisticsReport(lines));
}

TEST(CountWords, RunsOfNonDelimitersAreWords) {
  const struct {
    std::string_view text;
    long long words;
  } cases[] = {
      {"", 0},
      {" \t\r\n", 0},
      {"a b\r\n", 2},
      {"x:=y+1;", 2},  // colon and semicolon separate, = and + do not
      {"a=b+'c'", 1},
      {"(a)(b),c.d/e\\f?g", 7},
      {"\xc3\xa4\xc3\xb6 \x80", 2},  // bytes above 127 belong to words
      {"word", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(CountWords(c.text), c.words) << c.text;
}

// Only A to Z change: the two bytes of the UTF-8 "Ä" come back untouched, and tab, CR and LF stay.
TEST(RemoveSpaces, LowerCasesAndDropsOnlySpaces) {
  EXPECT_EQ(RemoveSpaces("A b\tC\r\n  \xc3\x84"), "ab\tc\r\n\xc3\x84");
  EXPECT_EQ(RemoveSpaces(""), "");
}

// The search goes on behind each hit, so "aaa" holds "aa" once and "aaaa" twice. Word limits,
// comments and quotes play no part: the third "end" in "{ end } 'end' vendor" is the one inside
// "vendor". An empty word counts as 0.
TEST(CountOccurrences, CountsWithoutOverlapCaseSensitively) {
  const struct {
    std::string_view word, text;
    long long count;
  } cases[] = {
      {"", "abc", 0},
      {"end", "", 0},
      {"end", "nothing here", 0},
      {"end", "endend", 2},
      {"aa", "aaaa", 2},
      {"aa", "aaa", 1},
      {"end", "append;", 1},
      {"end", "{ end } 'end' vendor", 3},
      {"end", "END End", 0},
      {";", "a;b;;", 3},
      {"begin", "begin", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CountOccurrences(c.word, c.text), c.count) << c.word << " in " << c.text;
  }
}

TEST(StatisticsReport, SampleTextGivesTheKnownCounts) {
  const std::string text = ReadFile(TABROSA_SAMPLE_FILE);
  // ReadFile hides a missing sample file behind an empty text; stopping here names the real cause
  // instead of a long report mismatch.
  ASSERT_FALSE(text.empty());
  const std::vector<std::string> expected = {
      "SouceCode-Information",
      "",
      "",
      "Count of rows: 34",
      "",
      "Count of words: 93",
      "",
      "Count of characters: 423",
      "",
      "Count of type: 0",
      "",
      "Count of var: 1",
      "",
      "Count of class: 0",
      "",
      "Count of record: 0",
      "",
      "Count of function: 0",
      "",
      "Count of procedure: 1",
      "",
      "Count of begin: 4",
      "",
      "Count of end: 4",
      "",
      "Count of ;: 14",
      "",
      "",
      "",
      "",
      "",
  };
  const std::vector<std::string_view> lines = SplitLines(text);
  EXPECT_EQ(BuildStatisticsReport(lines), expected);
  EXPECT_EQ(BuildStatisticsReport(lines), expected);  // a second run gives the same report
  // The report must not depend on whether the lines are views into the text or strings of their
  // own.
  const std::vector<std::string> copies(lines.begin(), lines.end());
  EXPECT_EQ(BuildStatisticsReport(copies), expected);
}

TEST(StatisticsReport, EdgeCases) {
  using Counts = std::vector<long long>;
  // Characters are the bytes left without spaces plus two for each row's line break, even where
  // the text has none: "a b" gives 2 + 2 = 4, "x:=y+1;" gives 7 + 2 = 9. Keywords are found in any
  // case and inside longer words, so "TypeInfo TClass Variant" counts one type, one class and one
  // var, and "append;" counts one end.
  const struct {
    std::string_view text;
    Counts counts;  // rows, words, characters, type .. end, ";"
  } cases[] = {
      {"", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"a b", {1, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"a b\r\n", {1, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0}},  // a final line break adds nothing
      {"x:=y+1;", {1, 2, 9, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"Begin BEGIN begin", {1, 3, 17, 0, 0, 0, 0, 0, 0, 3, 0, 0}},
      {"append;", {1, 1, 9, 0, 0, 0, 0, 0, 0, 0, 1, 1}},
      {"endend {end} 'end'", {1, 3, 18, 0, 0, 0, 0, 0, 0, 0, 4, 0}},
      {"TypeInfo TClass Variant", {1, 3, 23, 1, 1, 1, 0, 0, 0, 0, 0, 0}},
      {"\r\n\r\n", {2, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(CountsOfText(c.text), c.counts) << c.text;
}

TEST(StatisticsReport, CountsTheTextsBytes) {
  // "Ä b" is three bytes in Latin-1 and four in UTF-8; A to Z alone are lower-cased.
  EXPECT_EQ(CountsOfText("\xc4 b").at(2), 4);
  // Three bytes remain without the space, plus two for the row: 5. The Latin-1 text above has one
  // byte less and gives 4.
  EXPECT_EQ(CountsOfText("\xc3\x84 b").at(2), 5);
}

TEST(StatisticsReport, HasThirtyOneLinesEndingInFiveEmptyOnes) {
  const std::vector<std::string> report = BuildStatisticsReport(std::vector<std::string>{});
  ASSERT_EQ(report.size(), 31u);
  for (std::size_t line = 26; line < 31; ++line) EXPECT_TRUE(report[line].empty());
}

// Each line "end; x" adds two words, one "end" and one ";". Its characters are five without the
// space plus two for the line break, hence the factor 7.
TEST(StatisticsReport, LongTextIsCountedInFull) {
  std::vector<std::string> lines(100000, "end; x");
  const std::vector<long long> counts = ReportedCounts(BuildStatisticsReport(lines));
  EXPECT_EQ(counts[0], 100000);
  EXPECT_EQ(counts[1], 200000);
  EXPECT_EQ(counts[2], 100000LL * 7);
  EXPECT_EQ(counts[10], 100000);
  EXPECT_EQ(counts[11], 100000);
}

}  // namespace
}  // namespace tabrosa
