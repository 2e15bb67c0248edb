// The line reader must hand out exactly the code the scanner's own steps give (literals and
// comments stripped, A to Z lowered), with letter pairs and characters that match it, at every
// length around its sixteen-byte steps and whatever follows the line.
#include "engine/fast/line_code.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/fast/leading_spaces.h"
#include "engine/keyword_lists.h"
#include "engine/plain/line_scanner.h"
#include "engine/text_rules.h"

namespace tabrosa::fast {
namespace {

// Letter-pair bits made for the stored lists, as a pass makes them, and bits that know only
// the pairs of a few words.
const LetterPairBits& StoredWordPairs() {
  static const LetterPairBits bits([] {
    std::vector<std::string> words = StoredKeywordLists().startWords;
    for (const std::string& word : StoredKeywordLists().endWords) words.push_back(word);
    return words;
  }());
  return bits;
}

struct Expected {
  std::string text;
  LetterPairs letterPairs = 0;
  unsigned chars = 0;
};

Expected ExpectedCode(std::string_view line, const LetterPairBits& pairBits) {
  Expected expected;
  expected.text = plain::StripCommentsAndStrings(line);
  for (char& c : expected.text) c = LowerAscii(c);
  expected.letterPairs = pairBits.Of(expected.text);
  for (char c : expected.text) {
    if (c == '{') expected.chars |= LineCode::kOpenBrace;
    if (c == '}') expected.chars |= LineCode::kCloseBrace;
    if (c == ';') expected.chars |= LineCode::kSemicolon;
    if (c != ' ') expected.chars |= LineCode::kNonSpace;
  }
  return expected;
}

void ExpectReads(LineCodeReader& reader, std::string_view line, std::size_t readableAfter,
                 const LetterPairBits& pairBits = StoredWordPairs()) {
  const Expected expected = ExpectedCode(line, pairBits);
  const LineCode& code = reader.Read(line, readableAfter);
  ASSERT_EQ(code.text, expected.text) << "line [" << line << "]";
  EXPECT_EQ(code.letterPairs, expected.letterPairs) << "line [" << line << "]";
  EXPECT_EQ(code.chars, expected.chars) << "line [" << line << "]";
}

// Lines of every length up to five steps, from bytes that matter to the reader: both cases,
// the characters it reports, quotes, braces, slashes, spaces, tabs, bytes above 127.
std::string RandomLine(std::mt19937& random) {
  static const std::string bytes =
      "aAzZ@[`{}/';  \t.x_9\x80\xC3\xFF"
      "bEgInEnD";
  std::uniform_int_distribution<std::size_t> pick(0, bytes.size() - 1);
  std::uniform_int_distribution<int> length(0, 80);
  std::string line;
  for (int n = length(random); n > 0; --n) line += bytes[pick(random)];
  return line;
}

class LineCodeTest : public testing::TestWithParam<LineCodeReader::Method> {};

TEST_P(LineCodeTest, AgreesWithTheScannerOnRandomLines) {
  const LetterPairBits wordPairs({"begin", "end", "if", "zz"});
  LineCodeReader reader(StoredWordPairs(), GetParam());
  LineCodeReader wordReader(wordPairs, GetParam());
  std::mt19937 random(7);
  for (int i = 0; i < 40000; ++i) {
    // Lines come to the reader without their leading spaces.
    const std::string line(WithoutLeadingSpaces(RandomLine(random)));
    // The line inside a longer text, with other bytes behind it that must not count.
    const std::string text = line + "}'{;Z" + std::string(kReadAhead, 'Q');
    const std::string_view inText(text.data(), line.size());
    ExpectReads(reader, inText, kReadAhead);
    ExpectReads(wordReader, inText, kReadAhead, wordPairs);
    if (testing::Test::HasFailure()) return;
  }
}

TEST_P(LineCodeTest, ReadsLinesAtTheVeryEndOfTheirText) {
  LineCodeReader reader(StoredWordPairs(), GetParam());
  for (const std::string& line :
       std::vector<std::string>{"", "x", "Begin // {", "a'b'c{d}e", std::string(40, 'E') + ";"}) {
    // Its own heap block, so that reading past it would show under AddressSanitizer.
    const auto bytes = std::make_unique<char[]>(line.size() + 1);
    std::copy(line.begin(), line.end(), bytes.get());
    ExpectReads(reader, std::string_view(bytes.get(), line.size()), 0);
  }
}

TEST_P(LineCodeTest, CutsAtTheFirstOfLineCommentAndLiteral) {
  LineCodeReader reader(StoredWordPairs(), GetParam());
  const struct {
    const char* line;
    const char* code;
  } cases[] = {
      {"X := 1; // Begin", "x := 1; "},
      {"a / b // c", "a / b "},
      {"a /", "a /"},
      {"//", ""},
      {"0123456789abcdef//", "0123456789abcdef"},  // the cut on a step
      {"0123456789abcde//x", "0123456789abcde"},   // the slashes across a step
      {"x := 'a//b'; // c", "x := ; "},            // slashes in a literal
      {"{ a } // '", " "},                         // a lone quote in the comment
      {"A // {", "a "},
  };
  for (const auto& c : cases) {
    const std::string text = std::string(c.line) + std::string(kReadAhead, '/');
    EXPECT_EQ(reader.Read(std::string_view(text.data(), std::strlen(c.line)), kReadAhead).text,
              c.code)
        << c.line;
  }
}

INSTANTIATE_TEST_SUITE_P(BothReaders, LineCodeTest,
                         testing::Values(LineCodeReader::Method::kSixteenAtATime,
                                         LineCodeReader::Method::kBytewise));

}  // namespace
}  // namespace tabrosa::fast
