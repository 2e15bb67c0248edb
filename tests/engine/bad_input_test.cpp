// Whatever the bytes, the pass only ever changes leading spaces and never loses a line, in
// both implementations.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tests/engine/differential_support.h"
#include "tests/engine/engine_test_support.h"

namespace tabrosa {
namespace {

using testing_util::Format;
using testing_util::kEngines;
using testing_util::WithoutIndentation;

// The output must have as many lines as the input, and a line may differ from its original in
// leading spaces alone. Fatal assertions need a function returning void, and they leave this
// helper, not the test, so the callers go on with the next text.
void ExpectOnlyIndentationChanged(const std::string& text, FormatEngine engine) {
  const std::string formatted = Format(text, engine);
  const auto before = plain::SplitLines(text);
  const auto after = plain::SplitLines(formatted);
  // Must come before the loop, which indexes both lists with one counter.
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (after[i] == before[i]) continue;
    const std::string_view rest = WithoutIndentation(before[i]);
    ASSERT_EQ(WithoutIndentation(after[i]), rest) << "line " << i;
    // For a line of nothing but spaces find_first_not_of gives npos, which min turns into the
    // line's length.
    const std::size_t indent = std::min(after[i].find_first_not_of(' '), after[i].size());
    // Counts the new indentation a second way: "   end" with the rest "end" has its first other
    // character at 3, and 6 - 3 is 3 too.
    ASSERT_EQ(indent, after[i].size() - rest.size()) << "line " << i;
  }
}

TEST(BadInputTest, RandomBytesOnlyChangeIndentation) {
  // The fixed seed repeats the same texts from run to run, so a failure can be reproduced.
  std::mt19937 random(1);
  // The distribution is over int because the standard does not allow one over char; the results
  // are cast below.
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 200; ++round) {
    // Lengths are multiples of 20 from 0 to 5100, so an empty text can occur.
    std::string text(static_cast<std::size_t>(byte(random)) * 20, '\0');
    for (char& c : text) c = static_cast<char>(byte(random));
    for (const FormatEngine engine : kEngines) ExpectOnlyIndentationChanged(text, engine);
  }
}

TEST(BadInputTest, KeywordSoupOnlyChangesIndentation) {
  // The pieces are joined with nothing between them, so "end" and "if" can make one word, and "\r"
  // and "\n" one line break. The NUL needs a string built by length: the literal "\0" would give
  // an empty piece.
  static const std::vector<std::string> pieces = {"begin",
                                                  "end",
                                                  "end;",
                                                  "if",
                                                  "then",
                                                  "else",
                                                  "for",
                                                  "while",
                                                  "with",
                                                  "try",
                                                  "except",
                                                  "finally",
                                                  "repeat",
                                                  "until",
                                                  "case",
                                                  "var",
                                                  "const",
                                                  "type",
                                                  "record",
                                                  "class",
                                                  "object",
                                                  "initialization",
                                                  "finallization",
                                                  "{",
                                                  "}",
                                                  "//",
                                                  "'",
                                                  ";",
                                                  " ",
                                                  "   ",
                                                  "\n",
                                                  "\r\n",
                                                  "\r",
                                                  "\t",
                                                  "x",
                                                  "\x80",
                                                  "@",
                                                  std::string(1, '\0')};
  std::mt19937 random(2);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  for (int round = 0; round < 500; ++round) {
    std::string text;
    for (int n = 0; n < 300; ++n) text += pieces[pick(random)];
    for (const FormatEngine engine : kEngines) ExpectOnlyIndentationChanged(text, engine);
  }
}

TEST(BadInputTest, TextsThatEndAbruptly) {
  // These stop inside a literal, a comment, a declaration or a block, or hold closing words with
  // nothing open.
  for (const std::string text : {"", "\n", "\r", "'", "{", "}", "var", "begin", "end", "  end\r\n",
                                 "{ never closed\nbegin\n", "begin\nbegin\nbegin",
                                 "end\nend\nuntil\nend", "type", "if x then", "const\n\n"})
    for (const FormatEngine engine : kEngines) ExpectOnlyIndentationChanged(text, engine);
}

// The plain implementation cuts a line in front of every occurrence it passes over, which
// takes time square in such a line: these are for the fast one.
TEST(BadInputTest, MegabyteLines) {
  // The repeated piece closes its own literal and comment, so the next repetition starts in plain
  // code again. The loop passes 4 MiB by less than one piece.
  std::string line;
  while (line.size() < (4u << 20)) line += "if x then begin y := 'a''b'; end else endend { c } ";
  const FormatEngine fast = FormatEngine::kFast;
  ExpectOnlyIndentationChanged(line + "\n" + line, fast);
  ExpectOnlyIndentationChanged(std::string(3u << 20, '\''), fast);
  // The brace in front keeps the spaces from being indentation: they lie in a comment that is not
  // closed.
  ExpectOnlyIndentationChanged("{" + std::string(3u << 20, ' '), fast);
}

}  // namespace
}  // namespace tabrosa
