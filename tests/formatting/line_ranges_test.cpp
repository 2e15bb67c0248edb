// --lines: parsing START:END, taking only those lines from the formatted text, and a file's
// content formatted in line ranges as the command and git-tabrosa format it.
#include "formatting/line_ranges.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/text_sink.h"
#include "formatting/file_text_format.h"

namespace tabrosa::cli {
namespace {

// Follows line ranges from their written form to their effect on a text. ParseLineRange gives
// either a LineRange or, as a string, the reason for refusing. TakeFormattedLines then picks lines
// from an original and a formatted text, FormattedLinesSink must give the same bytes when the
// formatted text comes in pieces, and FormatFileText applies ranges during a real formatting pass.
// Throughout, lines count from 1, both ends of a range belong to it, and a line outside the ranges
// keeps its original bytes.
TEST(ParseLineRange, AcceptsStartNotAfterEnd) {
  // Leading zeros do not make a number octal: "0012" is 12. An END too large for std::size_t
  // becomes its greatest value instead of an error, so it reaches to the end of a text of any
  // length.
  const std::vector<std::pair<std::string, LineRange>> cases = {
      {"1:1", {1, 1}},
      {"3:7", {3, 7}},
      {"0012:13", {12, 13}},
      {"5:99999999999999999999999", {5, std::numeric_limits<std::size_t>::max()}},
      // START-END, as editor plugins write a range.
      {"1-2", {1, 2}},
      {"4-4", {4, 4}},
      {"010-12", {10, 12}},
  };
  for (const auto& [text, range] : cases) {
    const auto parsed = ParseLineRange(text);
    // Ends the test before std::get, which throws when the variant holds the other type.
    ASSERT_TRUE(std::holds_alternative<LineRange>(parsed)) << text;
    EXPECT_EQ(std::get<LineRange>(parsed), range) << text;
  }
}

TEST(ParseLineRange, RejectsWithAReason) {
  // Text without a separator gets the short reason, as "7" and "1;2" do. With one, a side that is
  // not all digits gets the longer reason, so a sign, a blank, an empty side or a second separator
  // is refused. Zero and reversed ends have reasons of their own.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"5:3", "START is after END"},
      {"0:2", "lines are counted from 1"},
      {"2:0", "lines are counted from 1"},
      {"x:y", "expected START:END, two line numbers"},
      {"1:y", "expected START:END, two line numbers"},
      {"", "expected START:END"},
      {"7", "expected START:END"},
      {":", "expected START:END, two line numbers"},
      {"1:", "expected START:END, two line numbers"},
      {" 1:2", "expected START:END, two line numbers"},
      {"+1:2", "expected START:END, two line numbers"},
      {"1:2:3", "expected START:END, two line numbers"},
      {"1;2", "expected START:END"},
      {"5-3", "START is after END"},
      {"0-2", "lines are counted from 1"},
      {"-1-3", "expected START:END, two line numbers"},
      {"1-2-3", "expected START:END, two line numbers"},
      {"1-2:3", "expected START:END, two line numbers"},
      {"1-", "expected START:END, two line numbers"},
  };
  for (const auto& [text, reason] : cases) {
    const auto parsed = ParseLineRange(text);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << text;
    EXPECT_EQ(std::get<std::string>(parsed), reason) << text;
  }
}

struct TakeCase {
  std::string name;
  std::string original;
  std::string formatted;
  std::vector<LineRange> ranges;
  std::string expected;
};

// The original's five lines end in CR LF, LF, a lone CR, CR LF and nothing, the formatted ones all
// in LF, so a break taken from the wrong text shows. With {2, 2} only "  b" becomes " b"; its LF
// and the four other lines stay.
TEST(TakeFormattedLines, OnlyLinesInRangesChangeAndEveryBreakStays) {
  // A formatter's result: the same lines with other leading spaces and LF breaks throughout.
  const std::string original = "a\r\n  b\nc\r   d\r\ne";
  const std::string formatted = " a\n b\n  c\n d\n   e\n";
  const std::vector<TakeCase> cases = {
      {"one line", original, formatted, {{2, 2}}, "a\r\n b\nc\r   d\r\ne"},
      {"first line", original, formatted, {{1, 1}}, " a\r\n  b\nc\r   d\r\ne"},
      {"last line keeps having no break",
       original,
       formatted,
       {{5, 5}},
       "a\r\n  b\nc\r   d\r\n   e"},
      {"every line", original, formatted, {{1, 5}}, " a\r\n b\n  c\r d\r\n   e"},
      {"end past the last line", original, formatted, {{4, 1000}}, "a\r\n  b\nc\r d\r\n   e"},
      {"start past the last line", original, formatted, {{6, 9}}, original},
      {"several, unsorted and overlapping",
       original,
       formatted,
       {{4, 4}, {1, 2}, {2, 2}},
       " a\r\n b\nc\r d\r\ne"},
      {"nested", original, formatted, {{1, 5}, {2, 3}}, " a\r\n b\n  c\r d\r\n   e"},
      {"empty text", "", "", {{1, 3}}, ""},
      {"empty lines", "\n\n", "\n\n", {{1, 2}}, "\n\n"},
  };
  for (const TakeCase& c : cases) {
    EXPECT_EQ(TakeFormattedLines(c.original, c.formatted, c.ranges), c.expected) << c.name;
  }
}

// The formatted text as the engine hands it on, in pieces that may cut a CR LF in two.
TEST(FormattedLinesSink, GivesWhatTakeFormattedLinesGivesWhereverThePiecesAreCut) {
  const std::string original = "a\r\n  b\nc\r   d\r\n\r\ne";
  const std::string formatted = " a\r\n b\r\n  c\r\n d\r\n\r\n   e\r\n";
  // The text has six lines, so these take the first, two in the middle, the last one without a
  // break, more than there are, two ranges out of order, and a range wholly past the end.
  for (const std::vector<LineRange>& ranges : std::vector<std::vector<LineRange>>{
           {{1, 1}}, {{2, 3}}, {{6, 6}}, {{1, 9}}, {{4, 4}, {1, 2}}, {{7, 8}}}) {
    const std::string expected = TakeFormattedLines(original, formatted, ranges);
    // Pieces of one byte cut every CR LF in two; the larger sizes move the cuts through spaces and
    // text.
    for (std::size_t pieceSize = 1; pieceSize <= 4; ++pieceSize) {
      SCOPED_TRACE(::testing::PrintToString(ranges.front().first) + ", pieces of " +
                   std::to_string(pieceSize));
      std::string collected;
      StringSink sink(collected);
      // Writes through sink into collected, so the three are declared in that order, and collected
      // is compared only after Finish.
      FormattedLinesSink taken(original, ranges, sink);
      for (std::size_t at = 0; at < formatted.size(); at += pieceSize)
        ASSERT_TRUE(taken.Take(std::string_view(formatted).substr(at, pieceSize)));
      ASSERT_TRUE(taken.Finish());
      EXPECT_EQ(collected, expected);
    }
  }
}

// A small unit, its lines: "begin", "x := 1;", "   if x > 0 then", "y := 2;", "end;".
const std::string kUnformatted = "begin\nx := 1;\n   if x > 0 then\ny := 2;\nend;\n";
// One space for each level: the begin block puts "x" and "if" at 1, the then branch puts "y" at 2,
// and "end;" goes back to 0.
const std::string kFormatted = "begin\n x := 1;\n if x > 0 then\n  y := 2;\nend;\n";

std::string FormatLines(std::string_view content, const std::vector<LineRange>& ranges) {
  std::string formatted;
  const IoResult result =
      FormatFileText(content, EolChoice::Keep, FormatEngine::kFast, formatted, ranges);
  // An ASSERT cannot stand in a function that returns a value, so after a failure the caller still
  // compares whatever was formatted.
  EXPECT_TRUE(result.Ok()) << result.Reason();
  return formatted;
}

TEST(FormatFileTextInRanges, OnlyTheLinesInTheRangesChange) {
  struct Case {
    std::vector<LineRange> ranges;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {{{2, 2}}, "begin\n x := 1;\n   if x > 0 then\ny := 2;\nend;\n"},
      {{{3, 4}}, "begin\nx := 1;\n if x > 0 then\n  y := 2;\nend;\n"},
      {{{4, 4}, {2, 2}}, "begin\n x := 1;\n   if x > 0 then\n  y := 2;\nend;\n"},
      {{{1, 5}}, kFormatted},
      {{{3, 999999}}, "begin\nx := 1;\n if x > 0 then\n  y := 2;\nend;\n"},
      {{{6, 9}}, kUnformatted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.ranges.front().first));
    EXPECT_EQ(FormatLines(kUnformatted, c.ranges), c.expected);
  }
}

// Every line keeps its own break, even where the file mixes them; a byte-order mark stays.
TEST(FormatFileTextInRanges, KeepsEachLinesBreakAndTheMark) {
  const std::string bom = "\xEF\xBB\xBF";
  EXPECT_EQ(FormatLines(bom + "begin\r\nx;\ny;\rend;", {{2, 4}}), bom + "begin\r\n x;\n y;\rend;");
}

// A range formats as the whole pass does, lines after it included.
TEST(FormatFileTextInRanges, RangesGiveTheLinesOfTheWholePass) {
  const auto read = [](const char* name) {
    // Binary mode keeps each CR LF as it is in the file; the split below looks for exactly that
    // pair.
    std::ifstream in(std::string(TABROSA_TEST_DATA_DIR "/") + name, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  };
  const std::string sample = read("sample.pas");
  const std::string whole = read("sample.expected.pas");
  // Drops what follows the last CR LF, so 34 entries are 34 ended lines. A break turned into a
  // bare LF would join two lines and fail the count.
  const auto lines = [](const std::string& text) {
    std::vector<std::string> split;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
      split.push_back(text.substr(start, end - start));
    }
    return split;
  };
  const std::vector<std::string> original = lines(sample);
  const std::vector<std::string> formatted = lines(whole);
  ASSERT_EQ(original.size(), 34u);
  for (const LineRange range :
       {LineRange{1, 34}, LineRange{5, 9}, LineRange{20, 28}, LineRange{30, 30}}) {
    SCOPED_TRACE(std::to_string(range.first) + ":" + std::to_string(range.last));
    const std::vector<std::string> got = lines(FormatLines(sample, {range}));
    ASSERT_EQ(got.size(), 34u);
    for (std::size_t i = 0; i < got.size(); ++i) {
      // Ranges count from 1 and i from 0: for 5:9, i = 4 is the first line inside.
      const bool inRange = i + 1 >= range.first && i + 1 <= range.last;
      EXPECT_EQ(got[i], inRange ? formatted[i] : original[i]) << "line " << i + 1;
    }
  }
}

// Past the last range's last line the text is copied, not formatted: here the formatted
// lines below the range would be half a terabyte of spaces.
TEST(FormatFileTextInRanges, LinesBelowTheLastRangeAreNotMade) {
  std::string deep;
  for (int i = 0; i < 1000000; ++i) deep += "begin\n";
  std::string formatted;
  ASSERT_TRUE(FormatFileText(deep, EolChoice::Keep, FormatEngine::kFast, formatted, {{2, 3}}).Ok());
  EXPECT_EQ(formatted.size(), deep.size() + 3);
  EXPECT_EQ(formatted.substr(0, 21), "begin\n begin\n  begin\n");
  // Three lines of "begin\n" take 18 bytes in the input and 18 + 3 = 21 in the result; from there
  // on both must be equal.
  EXPECT_EQ(formatted.substr(21), deep.substr(18));
}

}  // namespace
}  // namespace tabrosa::cli
