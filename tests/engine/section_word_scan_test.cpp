// The blanking word scan must answer every call exactly as the step-by-step matcher does.
#include "fast/section_word_scan.h"

#include <gtest/gtest.h>

#include <random>

#include "keyword_lists.h"

namespace tabrosa::fast {
namespace {

// Lines built from pieces that provoke cuts: keywords inside longer words, back to back,
// in literals, next to delimiters and non-delimiters.
std::string RandomLine(std::mt19937& random) {
  static const std::vector<std::string> pieces = {"begin",     "End",
                                                  "end",       "endend",
                                                  "append",    "if",
                                                  "IF",        "for",
                                                  "format",    "try",
                                                  "entry",     "else",
                                                  "elsewhere", "until",
                                                  "x",         "_",
                                                  "a",         "aa",
                                                  "nd",        " ",
                                                  " ",         ";",
                                                  ".",         "(",
                                                  ")",         "=",
                                                  "[",         "'",
                                                  "'s'",       "class",
                                                  "object",    "\xC3\xA4",
                                                  "\t",        "finallization",
                                                  "with"};
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(0, 14);
  std::string line;
  for (int n = length(random); n > 0; --n) line += pieces[pick(random)];
  return line;
}

void ExpectSameAsStepByStep(const CompiledWords& words, const std::string& line) {
  SectionWordScan fast;
  SectionWordScan literal;
  fast.Reset(line, words);
  literal.Reset(line, words, SectionWordScan::Mode::kStepByStep);
  for (int call = 0; call < 64; ++call) {
    const int expected = literal.TakeOne();
    ASSERT_EQ(fast.TakeOne(), expected) << "line [" << line << "] call " << call;
    ASSERT_EQ(fast.Remaining(), literal.Remaining()) << "line [" << line << "] call " << call;
    if (expected < 0) return;
  }
}

TEST(SectionWordScanTest, AgreesWithTheStepByStepMatcherOnTheStoredLists) {
  CompiledWords start;
  start.Assign(StoredKeywordLists().startWords);
  CompiledWords end;
  end.Assign(StoredKeywordLists().endWords);
  std::mt19937 random(20261216);
  for (int i = 0; i < 20000; ++i) {
    const std::string line = RandomLine(random);
    ExpectSameAsStepByStep(start, line);
    ExpectSameAsStepByStep(end, line);
  }
}

TEST(SectionWordScanTest, AgreesOnListsWithOverlappingWords) {
  CompiledWords words;
  words.Assign({"aa", "a", "nd", "end", "", "appendend"});
  ASSERT_TRUE(words.Blankable());
  std::mt19937 random(7);
  for (int i = 0; i < 20000; ++i) ExpectSameAsStepByStep(words, RandomLine(random));
}

TEST(SectionWordScanTest, WordsWithDelimitersAreTakenStepByStep) {
  CompiledWords words;
  words.Assign({"end;", "x y"});
  EXPECT_FALSE(words.Blankable());
  SectionWordScan scan;
  scan.Reset("a x y end; b", words);
  EXPECT_EQ(scan.TakeOne(), 0);
  EXPECT_EQ(scan.Remaining(), "a x y  b");
  EXPECT_EQ(scan.TakeOne(), 1);
  EXPECT_EQ(scan.Remaining(), "a   b");
  EXPECT_EQ(scan.TakeOne(), -1);
}

}  // namespace
}  // namespace tabrosa::fast
