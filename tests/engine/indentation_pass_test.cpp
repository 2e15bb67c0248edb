#include "indentation_pass.h"

#include <gtest/gtest.h>

#include "pass_test_util.h"
#include "text_lines.h"

namespace tabrosa {
namespace {

using testing_util::Format;
using Lines = std::vector<std::string>;
const std::string kMarker(1, BlockMarker);

const Lines kSample = {"procedure Execute (test: String);",
                       "var",
                       "e, f : Integer;",
                       "TempList : TStringList;",
                       "",
                       "begin",
                       "TempList := TStringList.Create;",
                       "TempList.Clear;",
                       " ",
                       "For e := 0 to 10 Do",
                       "TempList.Add ('test');",
                       " ",
                       "For e := 0 to 10 Do",
                       "if e < 0 then TempList.Add ('test');",
                       " ",
                       "For e := 0 to 10 Do",
                       "if e < 0 then",
                       "TempList.Add ('test');",
                       " ",
                       "For e := 0 to 10 Do",
                       "begin",
                       " if e < 0 then",
                       "begin",
                       "TempList.Add ('test');",
                       "end",
                       "else",
                       "begin",
                       "TempList.Add ('test');",
                       "end;",
                       " ",
                       "if e <0 then f := 4",
                       "else f:=5;",
                       "end;",
                       "end;"};

TEST(IndentationPassTest, FormatsTheStartUpSample) {
  const Lines expected = {"procedure Execute (test: String);",
                          "var",
                          " e, f : Integer;",
                          " TempList : TStringList;",
                          " ",
                          "begin",
                          " TempList := TStringList.Create;",
                          " TempList.Clear;",
                          " ",
                          " For e := 0 to 10 Do",
                          "  TempList.Add ('test');",
                          " ",
                          " For e := 0 to 10 Do",
                          "  if e < 0 then TempList.Add ('test');",
                          " ",
                          " For e := 0 to 10 Do",
                          "  if e < 0 then",
                          "   TempList.Add ('test');",
                          " ",
                          " For e := 0 to 10 Do",
                          "  begin",
                          "   if e < 0 then",
                          "    begin",
                          "     TempList.Add ('test');",
                          "    end",
                          "   else",
                          "    begin",
                          "     TempList.Add ('test');",
                          "    end;",
                          " ",
                          "   if e <0 then f := 4",
                          "    else f:=5;",
                          "  end;",
                          "end;"};
  PassState state;
  EXPECT_EQ(Format(kSample, &state), expected);
  EXPECT_EQ(state.LastExaminedIndex, 33);
}

TEST(IndentationPassTest, ReportsEveryExaminedLine) {
  std::vector<std::ptrdiff_t> reported;
  PassState state;
  RunIndentationPass(state, JoinLines(kSample), DefaultKeywordSource(),
                     [&](std::ptrdiff_t i) { reported.push_back(i); });
  // Lines 2 to 4 belong to the "var" section and are written by it, not examined.
  std::vector<std::ptrdiff_t> expected = {0, 1};
  for (std::ptrdiff_t i = 5; i <= 33; ++i) expected.push_back(i);
  EXPECT_EQ(reported, expected);
}

TEST(IndentationPassTest, StartsEveryPassAfresh) {
  PassState state;
  Format({"begin", "if x then", "repeat"}, &state);
  EXPECT_FALSE(state.BlockStack.Empty());
  EXPECT_EQ(Format({"x;", "y;"}, &state), (Lines{"x;", "y;"}));
  EXPECT_TRUE(state.BlockStack.Empty());
  EXPECT_EQ(state.PendingRestore, 0);
}

struct PassCase {
  std::string name;
  Lines input;
  Lines expected;
};

void PrintTo(const PassCase& c, std::ostream* os) {
  *os << c.name;
}

class PassCaseTest : public testing::TestWithParam<PassCase> {};

TEST_P(PassCaseTest, Formats) {
  EXPECT_EQ(Format(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PassCaseTest,
    testing::Values(
        PassCase{"Empty", {}, {}},
        PassCase{"BlankLinesKeepTheirText",
                 {"begin", "   ", "x;", "end;"},
                 {"begin", "   ", " x;", "end;"}},
        PassCase{"CommentOnlyLinesKeepTheirIndentation",
                 {"begin", "      // note", "   { c }", "x;", "end;"},
                 {"begin", "      // note", "   { c }", " x;", "end;"}},
        PassCase{"KeywordsInCommentsAndLiteralsDoNotCount",
                 {"begin", "x := 'begin'; // begin", "y; { end }", "end;"},
                 {"begin", " x := 'begin'; // begin", " y; { end }", "end;"}},
        PassCase{"AllLeadingSpacesAreReplacedTabsStay",
                 {"begin", "      a", "\tb;", "end;"},
                 {"begin", " a", " \tb;", "end;"}},
        PassCase{"ForIgnoresTheSemicolon",
                 {"begin", "for i := 0 to 9 do x;", "y;", "end;"},
                 {"begin", " for i := 0 to 9 do x;", "  y;", "end;"}},
        PassCase{"WhileWithSemicolonIsOneStatement",
                 {"begin", "while x do y;", "z;", "end;"},
                 {"begin", " while x do y;", " z;", "end;"}},
        PassCase{"TwoIfsWithoutSemicolon",
                 {"begin", "if a then if b then", "x;", "y;", "end;"},
                 {"begin", "  if a then if b then", "  x;", "  y;", " end;"}},
        PassCase{"EndElseIsWrittenLikeTheClosingEnd",
                 {"begin", "if a then", "begin", "x;", "end else", "y;", "end;"},
                 {"begin", " if a then", "  begin", "   x;", "  end else", " y;", "end;"}},
        PassCase{"MixedLineTakesBackThePendingLevel",
                 {"begin", "if a then", "begin x; end;", "y;", "end;"},
                 {"begin", " if a then", "  begin x; end;", " y;", "end;"}},
        PassCase{"OneLineMerge",
                 {"begin", "if a then begin", "x;", "end;", "y;", "end;"},
                 {"begin", "  if a then begin", "   x;", "  end;", " y;", "end;"}},
        PassCase{"MultiLineCommentKeepsItsLines",
                 {"begin", "{ start", "begin", "end }", "x;", "end;"},
                 {"begin", "{ start", "begin", "end }", " x;", "end;"}},
        PassCase{"UnclosedCommentRunsToTheLastLine",
                 {"begin", "{ open", "x;", "y;"},
                 {"begin", "{ open", "x;", " y;"}},
        PassCase{
            "ParenStarCommentsAreCode", {"x;", "(* begin *)", "y;"}, {"x;", "(* begin *)", " y;"}},
        PassCase{"VarParameterStartsASection",
                 {"procedure P(var x: Integer);", "begin", "x := 1;", "end;"},
                 {"procedure P(var x: Integer);", "begin", " x := 1;", "end;"}},
        PassCase{"MoreClosersThanOpeners", {"end;", "end;", "x;"}, {"end;", "end;", "x;"}},
        PassCase{"KeywordOnTheLastLine", {"begin", "  var"}, {"begin", " var"}},
        PassCase{"SectionRunningToTheEndIsRewritten",
                 {"var", "a: Integer;", "b: Integer;"},
                 {"var", "a: Integer;", "b: Integer;"}},
        PassCase{"VarThenConst",
                 {"var", "a: Integer;", "const", "B = 1;", "begin", "end;"},
                 {"var", " a: Integer;", "const", " B = 1;", "begin", "end;"}},
        PassCase{"ClassInATypeSection",
                 {"type", "TFoo = class", "x: Integer;", "end;", "begin", "end;"},
                 {"type", " TFoo = class", " x: Integer;", "end;", "begin", "end;"}},
        PassCase{"InitializationAndFinalization",
                 {"initialization", "x;", "finalization", "y;", "end."},
                 {"initialization", " x;", " finalization", " y;", "end."}},
        PassCase{"TryExcept",
                 {"try", "x;", "except", "y;", "end;", "z;"},
                 {"try", " x;", " except", "  y;", " end;", "z;"}},
        PassCase{"TryFinallyInsideBegin",
                 {"begin", "try", "x;", "finally", "y;", "end;", "end;"},
                 {"begin", " try", "  x;", "  finally", "   y;", "  end;", "end;"}},
        PassCase{"CaseAndRepeat",
                 {"case x of", "1: y;", "end;", "repeat", "x;", "until y;"},
                 {"case x of", " 1: y;", "end;", "repeat", " x;", "until y;"}},
        PassCase{"ElseWithSemicolon",
                 {"if a then", "x", "else y;", "z;"},
                 {"if a then", " x", "else y;", "z;"}},
        PassCase{"BlankLastLineIsWritten", {"begin", "x;", ""}, {"begin", " x;", " "}},
        PassCase{"CommentOnLastLineIsWritten", {"begin", "   // c"}, {"begin", " // c"}},
        PassCase{"NonWholeForCutsTheIf",
                 {"begin", "if Assigned(FormatDate) then", "x;", "end;"},
                 {"begin", " if Assigned(FormatDate) then", " x;", "end;"}},
        PassCase{"Utf8PassesThrough",
                 {"begin", "s := '\xC3\xA4';  // \xE2\x82\xAC", "\xC3\x84nd;", "end;"},
                 {"begin", " s := '\xC3\xA4';  // \xE2\x82\xAC", " \xC3\x84nd;", "end;"}}));

TEST(IndentationPassTest, LeavesWhatTheTextLeftOpenOnTheBlockStack) {
  PassState state;
  Format({"begin"}, &state);
  EXPECT_EQ(state.BlockStack.Str(), kMarker);
  Format({"if x then begin"}, &state);
  EXPECT_EQ(state.BlockStack.Str(), "@" + kMarker);
  Format({"begin", "x := TObject.Create; object", "end;"}, &state);
  EXPECT_EQ(state.BlockStack.Str(), std::string(1, UncodedSection));
  Format({"finalization"}, &state);
  EXPECT_EQ(state.BlockStack.Str(), "");
  Format({"finallization"}, &state);
  EXPECT_EQ(state.BlockStack.Str(), "@" + kMarker);
}

TEST(IndentDeclarationSectionTest, AnswersWhereThePassGoesOn) {
  const DefaultKeywordSource keywords;
  TWorkLines lines;
  lines.Assign(JoinLines(kSample));
  EXPECT_EQ(IndentDeclarationSection(lines, 1, 0, keywords), 5);
  EXPECT_EQ(lines.Line(4), " ");

  lines.Assign("var\na\n{ x\nend }\nb");  // a stop word inside a multi-line comment
  EXPECT_EQ(IndentDeclarationSection(lines, 0, 2, keywords), 3);
  EXPECT_EQ(lines.Text("\n"), "  var\n   a\n   { x\nend }\nb\n");

  lines.Assign("var\nx: Integer; // begin\ncase Tag of\nend;");
  EXPECT_EQ(IndentDeclarationSection(lines, 0, 0, keywords), 2);

  lines.Assign("a\nvar");
  EXPECT_EQ(IndentDeclarationSection(lines, 1, 0, keywords), 2);
}

}  // namespace
}  // namespace tabrosa
