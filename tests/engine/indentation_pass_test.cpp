// The indentation pass, held to the same expectations in both implementations; what only
// the pass's own state shows is read from the plain one.
#include <gtest/gtest.h>

#include <tuple>

#include "engine/plain/declaration_section.h"
#include "engine/plain/indentation_pass.h"
#include "tests/engine/engine_test_support.h"

namespace tabrosa {
namespace {

using testing_util::EngineName;
using testing_util::FormatLines;
using testing_util::kEngines;
using Lines = std::vector<std::string>;
// BlockStack is compared as a string below, so the single marker character is wrapped in one of
// length 1; that also lets "@" + kMarker build an expected stack by concatenation.
const std::string kMarker(1, BlockMarker);

// Several tests rely on positions in this list as well as on its text: "var" is at index 1, its
// section covers 2 to 4 with the empty line at 4, "begin" is at 5 and the last "end;" at 33.
// Adding or removing a line shifts the indices that ReportsEveryExaminedLine and
// AnswersWhereThePassGoesOn expect.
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

// The parameter is the engine, so every TEST_P of this suite runs once with the fast
// implementation and once with the plain one, against the same expectation.
class EngineTest : public testing::TestWithParam<FormatEngine> {};

INSTANTIATE_TEST_SUITE_P(Engines, EngineTest, testing::ValuesIn(kEngines),
                         [](const auto& info) { return EngineName(info.param); });

// Records the line indices the pass examines.
struct ProgressLog final : FormatProgress {
  // Indices are kept in the order they are told, repeats included, so comparing the whole vector
  // also catches a line that is examined twice or out of turn.
  void LineExamined(std::ptrdiff_t lineIndex) override { indices.push_back(lineIndex); }
  std::vector<std::ptrdiff_t> indices;
};

// The plain pass over `lines`, its state kept for inspection.
plain::PassState RunPlainPass(const Lines& lines) {
  // The state is made new for each call and returned whole: WorkLines then holds the rewritten
  // lines, and BlockStack whatever was still open after the last one.
  plain::PassState state;
  // The pass rewrites WorkLines in place, so it gets a copy and the caller's lines stay as they
  // were.
  state.WorkLines = lines;
  plain::RunIndentationPass(state, StoredKeywordLists());
  return state;
}

// Each level is one space. In the last loop "For" stands at 1, its "begin" at 2, "if" at 3, the
// inner "begin" at 4 and the call at 5; the lone "else" returns to 3, while "else f:=5;" goes to
// 4, one deeper than its "if". The empty line at index 4 comes out as one space because the "var"
// section writes it, whereas the later blank lines already hold one space and keep it.
TEST_P(EngineTest, FormatsTheStartUpSample) {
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
  EXPECT_EQ(FormatLines(kSample, GetParam()), expected);
}

TEST_P(EngineTest, ReportsEveryExaminedLine) {
  ProgressLog progress;
  FormatOptions options;
  options.engine = GetParam();
  // Options hold only a pointer, so the log has to live until FormatText returns. The formatted
  // text is dropped here, as only the calls to the log matter.
  options.progress = &progress;
  FormatText(plain::JoinLines(kSample, "\r\n"), StoredKeywordLists(), options);
  // Lines 2 to 4 belong to the "var" section and are written by it, not examined; the last
  // index told is 33, the last line examined.
  std::vector<std::ptrdiff_t> expected = {0, 1};
  // The pass resumes at index 5, the same answer IndentDeclarationSection gives for this sample
  // further down. These 29 indices and the first two make 31 in all.
  for (std::ptrdiff_t i = 5; i <= 33; ++i) expected.push_back(i);
  EXPECT_EQ(progress.indices, expected);
}

// Formats a text of its own with other lists at every line, as a display that shows a
// preview while it reports progress might.
struct FormattingProgress final : FormatProgress {
  void LineExamined(std::ptrdiff_t) override {
    // This runs while the outer pass is still between two lines. Its lists hold one start word and
    // one end word, so word tables or other state shared between calls would be replaced under the
    // outer pass and change its result.
    FormatText("begin\nx;\nend;\n", KeywordLists{{"begin"}, {"end"}});
  }
};

TEST_P(EngineTest, AProgressThatFormatsWithOtherListsLeavesThePassAlone) {
  FormattingProgress progress;
  FormatOptions options;
  options.engine = GetParam();
  options.progress = &progress;
  const std::string text = plain::JoinLines(kSample, "\r\n");
  // The reference comes from the same engine without a progress. Format sets "\r\n" itself while
  // the options above keep their default line break, so the equality also needs that default to be
  // "\r\n".
  EXPECT_EQ(FormatText(text, StoredKeywordLists(), options),
            testing_util::Format(text, GetParam()));
}

// The first text leaves blocks open on purpose, which the check on BlockStack confirms; otherwise
// the second run would have nothing to inherit and the test would prove nothing.
TEST(IndentationPassTest, StartsEveryPassAfresh) {
  plain::PassState state = RunPlainPass({"begin", "if x then", "repeat"});
  EXPECT_FALSE(state.BlockStack.empty());
  // Only the lines are replaced, and the stack of the first run is still in the state.
  // RunIndentationPass has to clear it by itself, or "x;" and "y;" would come out indented.
  state.WorkLines = {"x;", "y;"};
  plain::RunIndentationPass(state, StoredKeywordLists());
  EXPECT_EQ(state.WorkLines, (Lines{"x;", "y;"}));
  EXPECT_TRUE(state.BlockStack.empty());
  EXPECT_EQ(state.PendingRestore, 0);
}

struct PassCase {
  // Becomes part of the generated test name, so it must be unique among the cases and made of
  // letters and digits, as GoogleTest demands.
  std::string name;
  Lines input;
  Lines expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PassCase. A failing case is then shown by its name.
void PrintTo(const PassCase& c, std::ostream* os) {
  *os << c.name;
}

// Combine yields a tuple for each pairing of a text and an engine, hence the two-part parameter
// that the test body takes apart.
class PassCaseTest : public testing::TestWithParam<std::tuple<PassCase, FormatEngine>> {};

TEST_P(PassCaseTest, Formats) {
  const auto& [pass, engine] = GetParam();
  EXPECT_EQ(FormatLines(pass.input, engine), pass.expected);
}

// The expected lines use one space per level. In TryFinallyInsideBegin "try" stands at 1, "x;" and
// "finally" at 2, "y;" at 3, the inner "end;" back at 2 and the outer one at 0. Blank and
// comment-only lines normally keep their text, but the last line of a text is written at the
// current level whatever it holds: after an open "begin", "" becomes " " and "   // c" becomes "
// // c". Closers with nothing open stay at column 0, so the level does not go below zero.
INSTANTIATE_TEST_SUITE_P(
    Texts, PassCaseTest,
    testing::Combine(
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
            PassCase{"ParenStarCommentsAreCode",
                     {"x;", "(* begin *)", "y;"},
                     {"x;", "(* begin *)", " y;"}},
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
                     {"begin", " s := '\xC3\xA4';  // \xE2\x82\xAC", " \xC3\x84nd;", "end;"}}),
        testing::ValuesIn(kEngines)),
    [](const auto& info) {
      // The engine's name is appended because each text occurs twice; without it the two tests
      // would share a name, such as "Empty" instead of "EmptyFast" and "EmptyPlain".
      return std::get<0>(info.param).name + EngineName(std::get<1>(info.param));
    });

// Formatted text cannot show what is still open after its last line, so these checks read the
// stack of the plain pass. It is compared as a whole string, which makes the number and order of
// the entries count.
TEST(IndentationPassTest, LeavesWhatTheTextLeftOpenOnTheBlockStack) {
  EXPECT_EQ(RunPlainPass({"begin"}).BlockStack, kMarker);
  // One line can leave two entries, "@" below the marker. That fits the OneLineMerge case, where
  // the line after "if a then begin" is one level deeper than the two spaces of that line.
  EXPECT_EQ(RunPlainPass({"if x then begin"}).BlockStack, "@" + kMarker);
  EXPECT_EQ(RunPlainPass({"begin", "x := TObject.Create; object", "end;"}).BlockStack,
            std::string(1, UncodedSection));
  EXPECT_EQ(RunPlainPass({"finalization"}).BlockStack, "");
  EXPECT_EQ(RunPlainPass({"finallization"}).BlockStack, "@" + kMarker);
}

// The arguments after the state are the index of the section's opening line and the level it is
// written at; the lines that follow go one level deeper. The answer is the index of the first line
// the section did not take, from which the pass continues.
TEST(IndentDeclarationSectionTest, AnswersWhereThePassGoesOn) {
  const KeywordLists& keywords = StoredKeywordLists();
  plain::PassState state;
  state.WorkLines = kSample;
  EXPECT_EQ(plain::IndentDeclarationSection(state, 1, 0, keywords), 5);
  // The empty line lies inside the section, so it is written at level 1 and becomes a single
  // space.
  EXPECT_EQ(state.WorkLines[4], " ");

  state.WorkLines = {"var", "a", "{ x", "end }", "b"};  // a stop word inside a multi-line comment
  // At level 2 "var" gets two spaces and the next two lines three. The section looks at "end }"
  // without regard to the comment opened a line earlier, so it stops at index 3 and leaves that
  // line and "b" untouched.
  EXPECT_EQ(plain::IndentDeclarationSection(state, 0, 2, keywords), 3);
  EXPECT_EQ(state.WorkLines, (Lines{"  var", "   a", "   { x", "end }", "b"}));

  state.WorkLines = {"var", "x: Integer; // begin", "case Tag of", "end;"};
  // The "begin" behind "//" does not end the section, so index 1 still belongs to it; "case" does
  // end it, at index 2.
  EXPECT_EQ(plain::IndentDeclarationSection(state, 0, 0, keywords), 2);

  state.WorkLines = {"a", "var"};
  // With "var" on the last line there is nothing to go on to: the answer is 2, the number of lines
  // and one past the last index, so callers must check it before using it as an index.
  EXPECT_EQ(plain::IndentDeclarationSection(state, 1, 0, keywords), 2);
}

}  // namespace
}  // namespace tabrosa
