// The lines formatting changes, from the whole text's formatting: spaces inserted or removed
// at the start of each line whose indentation changes; and for the whole document the text
// as tabrosa-format writes it, line breaks included.
#include "tabrosa-lsp/document_formatting.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "formatting/file_text_format.h"
#include "tabrosa-lsp/protocol_values.h"
#include "tests/tabrosa-lsp/applied_edits.h"

namespace tabrosa::lsp {
namespace {

// What a line's fix does to its leading spaces.
struct IndentationEdit {
  std::size_t line = 0;
  std::size_t character = 0;
  std::size_t removed = 0;
  std::size_t inserted = 0;

  bool operator==(const IndentationEdit&) const = default;
};

// Checks which leading spaces the formatting functions add or remove, for a range of lines, a
// whole document and a typed character. Each table row holds a text, the lines asked for and the
// expected edits, written as line, character, removed, inserted; EditsOf unwraps the result before
// the comparison. PrintTo makes failed comparisons readable. It must stay in the namespace of
// IndentationEdit, outside the unnamed one, because GoogleTest finds it by argument-dependent
// lookup.
void PrintTo(const IndentationEdit& edit, std::ostream* out) {
  *out << "{line " << edit.line << ", at " << edit.character << ", -" << edit.removed << " +"
       << edit.inserted << "}";
}

using Edits = std::vector<IndentationEdit>;

// Lines: "begin", "x := 1;", "   if x > 0 then", "y := 2;", "end;"; formatted they have
// 0, 1, 1, 2 and 0 spaces.
const std::string kUnit = "begin\nx := 1;\n   if x > 0 then\ny := 2;\nend;\n";

std::vector<LineFix> FixesOf(const FixesOrProblem& result) {
  if (const auto* problem = std::get_if<std::string>(&result)) {
    ADD_FAILURE() << *problem;
    return {};
  }
  return std::get<std::vector<LineFix>>(result);
}

// The fixes as spaces removed and inserted, each line's break unchanged.
Edits EditsOf(const FixesOrProblem& result) {
  Edits edits;
  for (const LineFix& fix : FixesOf(result)) {
    EXPECT_FALSE(fix.BreakChanges()) << "line " << fix.line;
    edits.push_back({fix.line, fix.character,
                     fix.spaces > fix.wantedSpaces ? fix.spaces - fix.wantedSpaces : 0,
                     fix.wantedSpaces > fix.spaces ? fix.wantedSpaces - fix.spaces : 0});
  }
  return edits;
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

// A range near the top of a deep nesting: the lines below it are never made, though made
// they would be half a terabyte of spaces.
TEST(FormatLines, MakesNoLineBelowTheRange) {
  std::string deep;
  for (int i = 0; i < 1000000; ++i) deep += "begin\n";
  EXPECT_EQ(EditsOf(FormatLines(deep, 1, 2, PositionEncoding::kUtf16)),
            (Edits{{1, 0, 0, 1}, {2, 0, 0, 2}}));
}

TEST(FormatDocument, IsEveryLine) {
  EXPECT_EQ(EditsOf(FormatDocument(kUnit, PositionEncoding::kUtf8)),
            (Edits{{1, 0, 0, 1}, {2, 0, 2, 0}, {3, 0, 0, 2}}));
}

// With lineBreak set, line is the new line after the break, and the line before it is formatted
// too; otherwise only line itself is.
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
    TextDocument document(c.text, 1);
    EXPECT_EQ(EditsOf(FormatOnType(document, c.line, c.lineBreak, PositionEncoding::kUtf16)),
              c.edits);
    // The word that stood on a blank line while it was formatted is gone again.
    EXPECT_EQ(document.Text(), c.text);
  }
}

// The whole document, its edits applied as a client applies them, is what tabrosa-format
// writes for it, in either grouping of the edits: then --check finds nothing. And a document
// that tabrosa-format leaves as it is gets no edit.
TEST(FormatDocument, LeavesWhatTabrosaFormatWrites) {
  const std::vector<std::string> texts = {
      "begin\n x;\nend.",
      "begin\nx;\nend.\n",
      "begin\n x;\nend.\n",
      "begin\r\nx;\ny;\rz;\r\nend;",
      "begin\rx;\r\ny;\rend;\r",
      "\xEF\xBB\xBF  begin\r\nx;\r\nend;",
      "\xEF\xBB\xBF"
      "begin",
      "begin",
      "",
      "\n",
      "\n\n\r\n",
      "begin\n\tx := '\"\\\x01';\n  \xF0\x9F\x98\x80 := 1;\nend;",
      "begin\n   \n\nend;\r\n",
  };
  for (const std::string& text : texts) {
    std::string formatted;
    ASSERT_TRUE(FormatFileText(text, EolChoice::Keep, FormatEngine::kFast, formatted).Ok());
    for (const PositionEncoding encoding :
         {PositionEncoding::kUtf8, PositionEncoding::kUtf16, PositionEncoding::kUtf32}) {
      const std::vector<LineFix> fixes = FixesOf(FormatDocument(text, encoding));
      EXPECT_EQ(fixes.empty(), formatted == text) << ::testing::PrintToString(text);
      for (const EditGrouping grouping : {EditGrouping::kEachLine, EditGrouping::kRuns}) {
        EXPECT_EQ(
            testing::AppliedEdits(text, TextEditsJsonText(fixes, encoding, grouping), encoding),
            formatted)
            << ::testing::PrintToString(text);
      }
    }
  }
}

// A range and on-type formatting change only leading spaces, whatever the breaks.
TEST(FormatLines, LeavesTheLineBreaks) {
  const std::string text = "begin\rx;\r\ny;\nend.";
  const std::vector<LineFix> fixes = FixesOf(FormatLines(text, 0, 9, PositionEncoding::kUtf16));
  ASSERT_EQ(fixes.size(), 2u);
  for (const EditGrouping grouping : {EditGrouping::kEachLine, EditGrouping::kRuns}) {
    EXPECT_EQ(
        testing::AppliedEdits(text, TextEditsJsonText(fixes, PositionEncoding::kUtf16, grouping),
                              PositionEncoding::kUtf16),
        "begin\r x;\r\n y;\nend.");
  }
}

// A cancellation noted while a request is answered stops its formatting between the pieces
// the engine hands on, however far it has come: each kind of request, stopped at its first
// check and at a later one, answers Stopped; never asked to stop, it answers its lines.
TEST(Formatting, StopsBetweenPiecesWhenTold) {
  std::string deep;
  for (int i = 0; i < 20000; ++i) deep += "begin\n";
  for (int i = 0; i < 20000; ++i) deep += "end;\n";
  TextDocument document(deep, 1);
  using Request = std::function<FixesOrProblem(const StopCheck&)>;
  const std::vector<std::pair<const char*, Request>> requests = {
      {"whole document",
       [&](const StopCheck& stop) { return FormatDocument(deep, PositionEncoding::kUtf16, stop); }},
      {"range",
       [&](const StopCheck& stop) {
         return FormatLines(deep, 39000, 39001, PositionEncoding::kUtf16, stop);
       }},
      {"on type",
       [&](const StopCheck& stop) {
         return FormatOnType(document, 39000, true, PositionEncoding::kUtf16, stop);
       }},
  };
  for (const auto& [name, request] : requests) {
    for (const int stopAt : {1, 3}) {
      SCOPED_TRACE(std::string(name) + ", stopped at check " + std::to_string(stopAt));
      int checks = 0;
      const FixesOrProblem stopped = request([&] { return ++checks == stopAt; });
      EXPECT_TRUE(std::holds_alternative<Stopped>(stopped));
      EXPECT_EQ(checks, stopAt);
    }
    SCOPED_TRACE(name);
    EXPECT_FALSE(FixesOf(request([] { return false; })).empty());
  }
}

}  // namespace
}  // namespace tabrosa::lsp
