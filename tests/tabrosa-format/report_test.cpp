// --check --report and --assume-filename, through the built command: the lines it prints,
// the exit status of --check, and files left as they were.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/command_test_support.h"
#include "tests/support/tree_test_support.h"

namespace tabrosa::cli::testing {
namespace {

// Runs the built command on small texts with known wrong indentation and compares what it prints,
// byte for byte where the format allows. The tree tests put files into a folder, run the command
// with names relative to it, and read files back to see that --check wrote nothing. The
// AssumeFilename tests need no folder: the text goes in as standard input and the assumed name is
// looked for in the output.
class ReportCommand : public TreeTest {};

TEST_F(ReportCommand, GccListsEveryLineToChangeInFileOrder) {
  Put("a.pas", kUnformatted);
  Put("b.pas", kFormatted);
  Put("c.pas", "begin\r\n  x;\r\nend;\r\n");
  const ProgramResult result = Run({"--check", "--report=gcc", "a.pas", "b.pas", "c.pas"});
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out,
            "a.pas:2:1: warning: indentation 0 spaces, expected 1 [tabrosa]\n"
            "a.pas:3:1: warning: indentation 3 spaces, expected 1 [tabrosa]\n"
            "a.pas:4:1: warning: indentation 0 spaces, expected 2 [tabrosa]\n"
            "c.pas:2:1: warning: indentation 2 spaces, expected 1 [tabrosa]\n");
  // --check writes nothing.
  EXPECT_EQ(Read("a.pas"), kUnformatted);
  EXPECT_EQ(Read("c.pas"), "begin\r\n  x;\r\nend;\r\n");
}

TEST_F(ReportCommand, NothingToChangeIsNoLineAndStatusZero) {
  Put("b.pas", kFormatted);
  for (const char* format : {"gcc", "github"}) {
    const ProgramResult result = Run({"--check", std::string("--report=") + format, "b.pas"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "");
  }
  // A SARIF log is a JSON document, so it is printed even without findings, with an empty results
  // array, where the line formats print nothing.
  const ProgramResult sarif = Run({"--check", "--report=sarif", "b.pas"});
  EXPECT_EQ(sarif.exitCode, 0) << sarif.err;
  EXPECT_TRUE(nlohmann::json::parse(sarif.out)["runs"][0]["results"].empty());
}

// Files formatted side by side, some with findings and some without: one log, its results
// in the order of the files.
TEST_F(ReportCommand, SarifHoldsTheResultsOfEveryFile) {
  Put("src/a.pas", kUnformatted);
  Put("src/b.pas", "begin\n   x;\nend;\n");
  Put("src/c.pas", kFormatted);
  Put("src/d.pas", kUnformatted);
  Put("src/e.pas", kFormatted);
  Put("src/f.pas", "begin\n   x;\nend;\n");
  // With two threads a later file may be finished first, so the order checked below does not come
  // about by itself.
  const ProgramResult result = Run({"--check", "--report=sarif", "-j2", "src"});
  EXPECT_EQ(result.exitCode, 1) << result.err;
  const nlohmann::json log = nlohmann::json::parse(result.out);
  EXPECT_EQ(log["version"], "2.1.0");
  const nlohmann::json& results = log["runs"][0]["results"];
  std::string files;
  for (const nlohmann::json& found : results) {
    files +=
        found["locations"][0]["physicalLocation"]["artifactLocation"]["uri"].get<std::string>();
    files += ' ';
  }
  EXPECT_EQ(files,
            "src/a.pas src/a.pas src/a.pas src/b.pas src/d.pas src/d.pas src/d.pas src/f.pas ");
  // The files give 3, 1, 0, 3, 0 and 1 findings, 8 in all. Stop here on any other count: the const
  // operator[] of nlohmann::json does not check its index. Indexes 0 to 2 are src/a.pas, so 3 is
  // src/b.pas.
  ASSERT_EQ(results.size(), 8u);
  EXPECT_EQ(results[3]["locations"][0]["physicalLocation"]["region"]["startLine"], 2);
  EXPECT_EQ(results[3]["message"]["text"], "indentation 3 spaces, expected 1");
}

TEST_F(ReportCommand, ReportsOnlyTheLinesAskedFor) {
  Put("a.pas", kUnformatted);
  const ProgramResult result = Run({"--check", "--report=github", "--lines=4-5", "a.pas"});
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_EQ(result.out,
            "::warning file=a.pas,line=4::indentation 0 spaces, expected 2 [tabrosa]\n");
}

TEST_F(ReportCommand, AFileThatCannotBeReadIsAProblemAndTheOthersAreReported) {
  Put("a.pas", kUnformatted);
  const ProgramResult result = Run({"--check", "--report=gcc", "missing.pas", "a.pas"});
  // Findings alone would give status 1; the unreadable file raises it to 2. It is named first, so
  // the run has to go on past it.
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_TRUE(Contains(result.err, "cannot read 'missing.pas'")) << result.err;
  EXPECT_TRUE(Contains(result.out, "a.pas:2:1: warning:")) << result.out;
}

// Standard input named as the editor's buffer: in reports, --check, --diff and messages.
TEST(AssumeFilename, NamesStandardInputEverywhere) {
  const ProgramResult gcc =
      RunFormatProgram({"--check", "--report=gcc", "--assume-filename=src/u.pas"}, kUnformatted);
  EXPECT_EQ(gcc.exitCode, 1);
  EXPECT_TRUE(Contains(gcc.out, "src/u.pas:2:1: warning: indentation 0 spaces")) << gcc.out;

  const ProgramResult check =
      RunFormatProgram({"--check", "--assume-filename=src/u.pas"}, kUnformatted);
  EXPECT_EQ(check.exitCode, 1);
  EXPECT_EQ(check.out, "src/u.pas\n");

  const ProgramResult diff =
      RunFormatProgram({"--diff", "--assume-filename=src/u.pas"}, kUnformatted);
  EXPECT_EQ(diff.exitCode, 1);
  EXPECT_TRUE(Contains(diff.out, "--- a/src/u.pas\n+++ b/src/u.pas\n")) << diff.out;

  // The explicit length keeps the two NUL bytes of the UTF-32 mark, where a plain C string would
  // end. The refusal has to quote the assumed name.
  const ProgramResult utf32 =
      RunFormatProgram({"--assume-filename=src/u.pas"}, std::string("\xFF\xFE\0\0", 4) + "x");
  EXPECT_EQ(utf32.exitCode, 2);
  EXPECT_TRUE(Contains(utf32.err, "'src/u.pas'")) << utf32.err;
}

// The extension decides nothing for a file named directly, nor for standard input: a buffer
// is formatted whatever its name, and the name is never read.
TEST(AssumeFilename, FormatsWhateverTheNameAndNeverReadsIt) {
  for (const char* name : {"notes.txt", "/nonexistent/folder/u.pas", "u"}) {
    SCOPED_TRACE(name);
    const ProgramResult result =
        RunFormatProgram({std::string("--assume-filename=") + name}, kUnformatted);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, kFormatted);
  }
  const ProgramResult lines =
      RunFormatProgram({"--assume-filename=u.pas", "--start-line=2", "--end-line=2"}, kUnformatted);
  EXPECT_EQ(lines.out, "begin\n x := 1;\n   if x > 0 then\ny := 2;\nend;\n");
}

}  // namespace
}  // namespace tabrosa::cli::testing
