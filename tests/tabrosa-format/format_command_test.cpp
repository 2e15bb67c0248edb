// tabrosa-format run as a user runs it: printing, standard input, --check, --eol, the
// byte-order mark, unreadable files and usage errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/command_test_support.h"
#include "tests/support/run_program.h"

namespace tabrosa::cli::testing {
namespace {

// Runs the tabrosa-format program on small inputs and compares its exit code, standard output and
// error text with what is expected. A test writes its files through the fixture, passes the
// returned paths as arguments and, where it matters, reads a file back to show that the run left
// it alone. The exit codes checked are 0 for success, 1 when --check finds a file that would
// change, and 2 when a file cannot be read or the arguments are refused.
class FormatCommand : public ::testing::Test {
 protected:
  // The returned path includes the scratch folder, and the program repeats it in lists and
  // messages, so tests build their expected output from it.
  std::string Put(std::string_view name, std::string_view bytes) {
    const std::string file = folder_.File(name);
    WriteBytes(file, bytes);
    return file;
  }

  // GoogleTest constructs the fixture anew for each test, so no test shares this object with
  // another.
  ScratchFolder folder_;
};

TEST_F(FormatCommand, PrintsEachFormattedFileInTurn) {
  const std::string sample = Put("sample.pas", SampleUnit());
  // Expected outputs are simply joined below: the program puts no header or separator between two
  // files.
  const std::string small = Put("small.pas", WithBreaks(kUnformatted, "\r\n"));

  const ProgramResult result = RunFormatProgram({sample, small});

  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, SampleUnitFormatted() + WithBreaks(kFormatted, "\r\n"));
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(ReadBytes(sample), SampleUnit()) << "printing must not change the file";
}

TEST_F(FormatCommand, FormatsTheRealisticUnitsExactly) {
  std::vector<std::string> args;
  std::string expected;
  // The order of a directory iteration is unspecified, so arguments and expected text grow in the
  // same pass and stay in step.
  for (const auto& entry : std::filesystem::directory_iterator(TABROSA_TEST_DATA_DIR)) {
    const std::string name = entry.path().filename().string();
    if (!name.ends_with(".expected.pas")) continue;
    // Cutting the whole suffix turns "x.expected.pas" into "x", whose input is then "x.pas" in the
    // same folder.
    const std::string stem = name.substr(0, name.size() - std::string(".expected.pas").size());
    args.push_back((entry.path().parent_path() / (stem + ".pas")).string());
    expected += ReadBytes(entry.path());
  }
  // With no arguments the program would read standard input, and the comparison would say nothing
  // about the units.
  ASSERT_FALSE(args.empty());

  const ProgramResult result = RunFormatProgram(args);

  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, expected);
}

TEST_F(FormatCommand, PlainEngineGivesTheSameBytes) {
  const std::string sample = Put("sample.pas", SampleUnit());
  const ProgramResult fast = RunFormatProgram({"--engine=fast", sample});
  const ProgramResult plain = RunFormatProgram({"--engine=plain", sample});
  EXPECT_EQ(plain.exitCode, 0) << plain.err;
  // Checking against the known text as well as the other engine catches a mistake that both
  // engines share.
  EXPECT_EQ(plain.out, SampleUnitFormatted());
  EXPECT_EQ(plain.out, fast.out);
}

TEST_F(FormatCommand, ReadsStandardInputWithoutFileOrWithDash) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, std::vector<std::string>{"-"}}) {
    const ProgramResult result = RunFormatProgram(args, SampleUnit());
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, SampleUnitFormatted());
  }
  const std::string file = Put("small.pas", kUnformatted);
  const ProgramResult mixed = RunFormatProgram({file, "-"}, kUnformatted);
  EXPECT_EQ(mixed.out, kFormatted + kFormatted);
  // The first "-" reads it all, whatever the number of threads.
  for (const char* jobs : {"-j1", "-j4"}) {
    // The second "-" finds nothing left to read, and empty input needs no change, so "<stdin>" is
    // listed once and the file after it still gets its turn.
    const ProgramResult twice = RunFormatProgram({jobs, "--check", "-", "-", file}, kUnformatted);
    EXPECT_EQ(twice.out, "<stdin>\n" + file + "\n") << jobs;
  }
}

TEST_F(FormatCommand, LineBreaksFollowEolOption) {
  struct Case {
    std::string inputBreak;  // every break of the input
    std::vector<std::string> options;
    std::string outputBreak;
  };
  // Without an option the result is the same as with "keep". The last row passes the value as a
  // separate argument instead of after "=".
  const std::vector<Case> cases = {
      {"\n", {}, "\n"},
      {"\r\n", {}, "\r\n"},
      {"\r", {}, "\r"},
      {"\n", {"--eol=keep"}, "\n"},
      {"\r", {"--eol=keep"}, "\r"},
      {"\r", {"--eol=crlf"}, "\r\n"},
      {"\n", {"--eol=crlf"}, "\r\n"},
      {"\r", {"--eol=lf"}, "\n"},
      {"\r\n", {"--eol", "lf"}, "\n"},
  };
  for (const Case& c : cases) {
    // Printing the values escapes the control characters, so a failing case shows its break as
    // readable text.
    SCOPED_TRACE(::testing::PrintToString(c.inputBreak) + " " +
                 ::testing::PrintToString(c.options));
    const std::string file = Put("unit.pas", WithBreaks(kUnformatted, c.inputBreak));
    std::vector<std::string> args = c.options;
    args.push_back(file);
    const ProgramResult result = RunFormatProgram(args);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, WithBreaks(kFormatted, c.outputBreak));
  }
}

TEST_F(FormatCommand, KeepTakesTheFirstBreakOfAMixedFile) {
  EXPECT_EQ(RunFormatProgram({}, "begin\nx;\r\nend;\r").out, "begin\n x;\nend;\n");
  // The lone CR comes first, so the later LF becomes a CR too, and the missing final break is
  // added as a CR.
  EXPECT_EQ(RunFormatProgram({}, "begin\rx;\nend;").out, "begin\r x;\rend;\r");
  EXPECT_EQ(RunFormatProgram({}, "x;").out, "x;\r\n");  // no break: CR LF, as the editor saves
}

// A file whose lines end in lone CRs, as old Mac editors wrote them, keeps them.
TEST_F(FormatCommand, KeepKeepsLoneCarriageReturns) {
  const ProgramResult printed = RunFormatProgram({}, "begin\rx;\rend.\r");
  EXPECT_EQ(printed.exitCode, 0) << printed.err;
  EXPECT_EQ(printed.out, "begin\r x;\rend.\r");
  const std::string done = Put("done.pas", "begin\r x;\rend.\r");
  EXPECT_EQ(RunFormatProgram({"--check", done}).exitCode, 0);
}

TEST_F(FormatCommand, CrlfGivesTheBytesTheEditorSaves) {
  std::string lfOnly;
  // Dropping each CR leaves only LF breaks in the input, so a CR LF in the output can come only
  // from the option.
  for (char c : SampleUnit()) {
    if (c != '\r') lfOnly += c;
  }
  const ProgramResult result = RunFormatProgram({"--eol=crlf"}, lfOnly);
  EXPECT_EQ(result.out, SampleUnitFormatted());
}

TEST_F(FormatCommand, KeepsTheByteOrderMarkInFrontAndUnindented) {
  // The two spaces stand between the mark and the text: they must go as indentation while the mark
  // stays in front.
  const std::string file = Put("bom.pas", kBom + "  " + kUnformatted);
  const ProgramResult result = RunFormatProgram({file});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, kBom + kFormatted);

  // A mark with no text after it gets no line break added, unlike "x;", which gains one.
  EXPECT_EQ(RunFormatProgram({}, kBom).out, kBom);
  EXPECT_EQ(RunFormatProgram({"--check", Put("done.pas", kBom + kFormatted)}).exitCode, 0);
}

TEST_F(FormatCommand, CheckListsOnlyFilesThatWouldChange) {
  const std::string done = Put("done.pas", kFormatted);
  const std::string todo = Put("todo.pas", kUnformatted);
  const std::string lfDone = Put("lf-done.pas", kFormatted);

  const ProgramResult mixed = RunFormatProgram({"--check", done, todo});
  EXPECT_EQ(mixed.exitCode, 1);
  EXPECT_EQ(mixed.out, todo + "\n");
  EXPECT_EQ(mixed.err, "");
  EXPECT_EQ(ReadBytes(todo), kUnformatted) << "--check must write nothing";

  const ProgramResult clean = RunFormatProgram({"--check", done, lfDone});
  EXPECT_EQ(clean.exitCode, 0);
  EXPECT_EQ(clean.out, "");

  // The check compares with the output the other options would give.
  const ProgramResult breaks = RunFormatProgram({"--check", "--eol=crlf", done});
  // The same file passed above; only its LF breaks differ from what --eol=crlf would write.
  EXPECT_EQ(breaks.exitCode, 1);
  EXPECT_EQ(breaks.out, done + "\n");

  const ProgramResult standardInput = RunFormatProgram({"--check"}, kUnformatted);
  EXPECT_EQ(standardInput.exitCode, 1);
  EXPECT_EQ(standardInput.out, "<stdin>\n");
  EXPECT_EQ(RunFormatProgram({"--check"}, kFormatted).exitCode, 0);
}

// A name with a line break must not read as two files.
TEST_F(FormatCommand, CheckQuotesNamesWithControlCharactersOrEndsThemWithNul) {
  using namespace std::string_literals;
  const std::string evil = Put("evil\nb.pas", kUnformatted);
  const std::string plain = Put("plain.pas", kUnformatted);

  const ProgramResult quoted = RunFormatProgram({"--check", evil, plain});
  EXPECT_EQ(quoted.exitCode, 1);
  // The folder part is needed by itself because the expected line escapes the break in the name:
  // one line break becomes a backslash and an "n". Only the name that needs quotes gets them.
  const std::string folder = evil.substr(0, evil.size() - std::string("evil\nb.pas").size());
  EXPECT_EQ(quoted.out, "\"" + folder + "evil\\nb.pas\"\n" + plain + "\n");

  const ProgramResult nul = RunFormatProgram({"--check", "-z", evil, plain});
  EXPECT_EQ(nul.exitCode, 1);
  // The s suffix matters: a plain "\0" would be taken as an empty C string and append nothing.
  // With -z the break in the name comes out raw.
  EXPECT_EQ(nul.out, evil + "\0"s + plain + "\0"s);
}

TEST_F(FormatCommand, UnreadableFileIsReportedAndTheOthersStillDone) {
  const std::string first = Put("first.pas", kUnformatted);
  // Only the path is made here; no file is written, so opening it fails.
  const std::string missing = folder_.File("missing.pas");
  const std::string last = Put("last.pas", kUnformatted);

  const ProgramResult printed = RunFormatProgram({first, missing, last});
  EXPECT_EQ(printed.exitCode, 2);
  EXPECT_EQ(printed.out, kFormatted + kFormatted);
  EXPECT_EQ(printed.err,
            "tabrosa-format: cannot read '" + missing + "': No such file or directory\n");

  // A read failure outranks "would change" in the exit status, but the names still come.
  const ProgramResult checked = RunFormatProgram({"--check", missing, first});
  EXPECT_EQ(checked.exitCode, 2);
  EXPECT_EQ(checked.out, first + "\n");
  EXPECT_TRUE(Contains(checked.err, "missing.pas")) << checked.err;
}

TEST_F(FormatCommand, UsageErrorsExitWithTwoAndAHint) {
  const std::string file = Put("unit.pas", kUnformatted);
  // In order: an unknown option, a bad value, a missing value, -i without a file, -i on standard
  // input, and two modes that exclude each other.
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus", file}, {"--eol=cr", file},      {file, "--eol"}, {"-i"},
      {"-i", "-"},       {"-i", "--check", file},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    // Standard input holds unformatted text, so a run that wrongly accepted its arguments and read
    // it would print something and fail the empty-output check.
    const ProgramResult result = RunFormatProgram(args, kUnformatted);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(result.err.starts_with("tabrosa-format: ")) << result.err;
    EXPECT_TRUE(Contains(result.err, "Try 'tabrosa-format --help'")) << result.err;
  }
  // One look after the loop covers all cases, including the last, which names the file together
  // with -i.
  EXPECT_EQ(ReadBytes(file), kUnformatted);
}

TEST_F(FormatCommand, HelpAndVersion) {
  const ProgramResult help = RunFormatProgram({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: tabrosa-format ")) << help.out;
  for (const char* option : {"--in-place", "--check", "--eol=KIND", "--null"}) {
    EXPECT_TRUE(Contains(help.out, option)) << option;
  }
  const ProgramResult version = RunFormatProgram({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  // The literals around TABROSA_VERSION are joined at compile time, so the macro must expand to a
  // string literal.
  EXPECT_EQ(version.out, "tabrosa-format " TABROSA_VERSION "\n");
}

TEST_F(FormatCommand, StatsPrintsTheReportOfEachInput) {
  const std::string sample = Put("sample.pas", SampleUnit());
  const std::string report =
      "SouceCode-Information\n\n\nCount of rows: 34\n\nCount of words: 93\n\n"
      "Count of characters: 423\n\nCount of type: 0\n\nCount of var: 1\n\n"
      "Count of class: 0\n\nCount of record: 0\n\nCount of function: 0\n\n"
      "Count of procedure: 1\n\nCount of begin: 4\n\nCount of end: 4\n\n"
      "Count of ;: 14\n\n\n\n\n\n";
  const ProgramResult result = RunFormatProgram({"--stats", sample, "-"}, kBom + "A b\n");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // The byte-order mark is no part of the text: "A b" counts 4 characters, as in the window.
  EXPECT_TRUE(result.out.starts_with(report)) << result.out;
  // The second report starts right where the first ends, so cutting off the known length leaves
  // the one for standard input.
  const std::string second = result.out.substr(report.size());
  EXPECT_TRUE(Contains(second, "Count of rows: 1\n\nCount of words: 2\n\nCount of characters: 4\n"))
      << second;
  // Each report has 31 line breaks, blank lines included, so two inputs give 2 * 31 = 62.
  EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 62);
  EXPECT_EQ(ReadBytes(sample), SampleUnit());
}

TEST_F(FormatCommand, DoubleDashLetsAFileNameStartWithADash) {
  // The returned path is not used: it begins with the folder, not with a dash.
  Put("-odd.pas", kUnformatted);
  ProgramRun run;
  run.args = {"--", "-odd.pas"};  // a relative name, so that it really starts with a dash
  // The bare name resolves only from inside the scratch folder, so the program has to be started
  // there.
  run.workingDirectory = folder_.Path().string();
  const ProgramResult result = RunFormatProgram(run);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, kFormatted);
}

}  // namespace
}  // namespace tabrosa::cli::testing
