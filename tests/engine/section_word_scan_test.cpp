// The blanking word scan must answer every call exactly as the line scanner's own matcher,
// called again and again on the same line, does.
#include "engine/fast/section_word_scan.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/fast/read_ahead.h"
#include "engine/keyword_lists.h"
#include "engine/plain/line_scanner.h"
#include "engine/text_rules.h"

namespace tabrosa::fast {
namespace {

// Lines built from pieces that provoke cuts: keywords inside longer words, back to back,
// in literals, next to delimiters and non-delimiters.
std::string RandomLine(std::mt19937& random) {
  // The space is listed twice, so it is drawn twice as often as any other piece. A lone apostrophe
  // can pair with a later one and turn the pieces between them into a literal.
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
  // Both bounds are included, hence the size minus one. A length of 0 gives the empty line, which
  // is tested as well.
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(0, 14);
  std::string line;
  for (int n = length(random); n > 0; --n) line += pieces[pick(random)];
  return line;
}

// The lowered, literal-free code of a line, as the pass hands it to the scan.
std::string CodeOf(const std::string& line) {
  std::string code = plain::RemoveLiterals(line);
  for (char& c : code) c = LowerAscii(c);
  return code;
}

void ExpectSameAsStepByStep(const std::vector<std::string>& list, const std::string& line) {
  const LetterPairBits pairBits(list);
  const WordList words(list, pairBits);
  // Codes come with the bytes a search may read past them, as the line reader hands them out.
  std::string storage;
  const std::string_view code = CopyWithReadAhead(CodeOf(line), storage);
  SectionWordScan scan;
  scan.Start(code, words.PossibleIn(pairBits.Of(code)), words);
  std::string stepByStep(code);
  for (int call = 0; call < 64; ++call) {
    const int expected = plain::TakeFirstWord(stepByStep, list);
    ASSERT_EQ(scan.TakeOne(), expected) << "line [" << line << "] call " << call;
    if (expected < 0) return;
  }
}

TEST(SectionWordScanTest, AgreesWithTheStepByStepMatcherOnTheStoredLists) {
  // A fixed seed makes the generator give the same numbers in every run, so a failing line comes
  // up again with the same standard library.
  std::mt19937 random(20261216);
  for (int i = 0; i < 20000; ++i) {
    const std::string line = RandomLine(random);
    ExpectSameAsStepByStep(StoredKeywordLists().startWords, line);
    ExpectSameAsStepByStep(StoredKeywordLists().endWords, line);
  }
}

TEST(SectionWordScanTest, AgreesOnListsWithOverlappingWords) {
  // The order matters, since a rejected hit for one word can cut away a later one: in "end" the
  // search for "nd" hits inside the word and uses it up before "end" is tried.
  const std::vector<std::string> list = {"aa", "a", "nd", "end", "", "appendend"};
  // Checked first, so that the comparison really covers the blanking scan with this list.
  ASSERT_TRUE(WordList(list, LetterPairBits(list)).Blankable());
  std::mt19937 random(7);
  for (int i = 0; i < 20000; ++i) ExpectSameAsStepByStep(list, RandomLine(random));
}

TEST(SectionWordScanTest, WordsWithDelimitersAreTakenStepByStep) {
  const std::vector<std::string> list = {"end;", "x y"};
  const LetterPairBits pairBits(list);
  const WordList words(list, pairBits);
  EXPECT_FALSE(words.Blankable());
  std::string storage;
  SectionWordScan scan;
  scan.Start(CopyWithReadAhead("a x y end; b", storage), ~WordSet{0}, words);
  EXPECT_EQ(scan.TakeOne(), 0);
  EXPECT_EQ(scan.TakeOne(), 1);
  EXPECT_EQ(scan.TakeOne(), -1);
}

}  // namespace
}  // namespace tabrosa::fast
