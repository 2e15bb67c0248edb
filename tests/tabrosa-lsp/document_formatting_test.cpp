// The edits formatting answers: spaces inserted or removed at the start of each line whose
// indentation changes, from the whole text's formatting.
#include "tabrosa-lsp/document_formatting.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tabrosa::lsp {

void PrintTo(const IndentationEdit& edit, std::ostream* out) {
  *out << "{line " << edit.line << ", at " << edit.character << ", -" << edit.removed << " +"
       << edit.inserted << "}";
}

namespace {

using Edits = std::vector<IndentationEdit>;

// Lines: "begin", "x := 1;", "   if x > 0 then", "y := 2;", "end;"; formatted they have
// 0, 1, 1, 2 and 0 spaces.
const std::string kUnit = "begin\nx := 1;\n   if x > 0 then\ny := 2;\nend;\n";

Edits EditsOf(const EditsOrProblem& result) {
  if (const auto* problem = std::get_if<std::string>(&result)) {
    ADD_FAILURE() << *problem;
    return {};
  }
  return std::get<Edits>(result);
}

struct LinesCase {
  std::string name;
  std::string text;
  std::size_t first;
  std::size_t last;
  PositionEncoding encoding;
  Edits edits;
};

TEST(FormatLines, EditsOnlyTheLeadingSpacesOfLinesInTheRange) {
  const std::vector<LinesCase> cases = {
      {"every line",
       kUnit,
       0,
       99,
       PositionEncoding::kUtf16,
       {{1, 0, 0, 1}, {2, 0, 2, 0}, {3, 0, 0, 2}}},
      {"one line, indented as in the whole", kUnit, 3, 3, PositionEncoding::kUtf16, {{3, 0, 0, 2}}},
      {"lines right already", kUnit, 4, 4, PositionEncoding::kUtf16, {}},
      {"past the end", kUnit, 7, 9, PositionEncoding::kUtf16, {}},
      {"an empty text", "", 0, 9, PositionEncoding::kUtf16, {}},
      {"every kind of break",
       "begin\r\nx;\ry;\nend;",
       0,
       9,
       PositionEncoding::kUtf16,
       {{1, 0, 0, 1}, {2, 0, 0, 1}}},
      {"a tab ends the leading spaces",
       "begin\n  \tx;\nend;",
       0,
       9,
       PositionEncoding::kUtf16,
       {{1, 0, 1, 0}}},
      {"behind a byte-order mark: one UTF-16 unit",
       "\xEF\xBB\xBF  begin\nend;",
       0,
       9,
       PositionEncoding::kUtf16,
       {{0, 1, 2, 0}}},
      {"behind a byte-order mark: three UTF-8 bytes",
       "\xEF\xBB\xBF  begin\nend;",
       0,
       9,
       PositionEncoding::kUtf8,
       {{0, 3, 2, 0}}},
      {"text after the spaces in any script",
       "begin\n\xC3\xA4 := 1;\nend;",
       0,
       9,
       PositionEncoding::kUtf16,
       {{1, 0, 0, 1}}},
  };
  for (const LinesCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EditsOf(FormatLines(c.text, c.first, c.last, c.encoding)), c.edits);
  }
}

TEST(FormatDocument, IsEveryLine) {
  EXPECT_EQ(EditsOf(FormatDocument(kUnit, PositionEncoding::kUtf8)),
            (Edits{{1, 0, 0, 1}, {2, 0, 2, 0}, {3, 0, 0, 2}}));
}

struct OnTypeCase {
  std::string name;
  std::string text;
  std::size_t line;
  bool lineBreak;
  Edits edits;
};

TEST(FormatOnType, TheLineTypedOnAndAfterALineBreakTheOneBefore) {
  const std::vector<OnTypeCase> cases = {
      {"a semicolon: its line only", kUnit, 3, false, {{3, 0, 0, 2}}},
      {"a semicolon on a line right already", kUnit, 4, false, {}},
      {"a line break: the new line and the one before",
       kUnit,
       3,
       true,
       {{2, 0, 2, 0}, {3, 0, 0, 2}}},
      {"a blank new line gets the depth code would get",
       "begin\n  if a then\n",
       2,
       true,
       {{1, 0, 1, 0}, {2, 0, 0, 2}}},
      {"a blank new line with too many spaces", "begin\n     \nend;", 1, true, {{1, 0, 4, 0}}},
      {"a blank new line inside a comment keeps its spaces", "{ a\n   \n}", 1, true, {}},
      {"a blank new line in a declaration section", "var\n\nbegin\nend;", 1, true, {{1, 0, 0, 1}}},
      {"a line break on the first line", "  begin", 0, true, {{0, 0, 2, 0}}},
      {"a line past the end", "begin", 4, true, {}},
  };
  for (const OnTypeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EditsOf(FormatOnType(c.text, c.line, c.lineBreak, PositionEncoding::kUtf16)),
              c.edits);
  }
}

}  // namespace
}  // namespace tabrosa::lsp
