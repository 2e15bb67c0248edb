// tabrosa-format on Windows names a file given with backslashes as each output's reader needs
// it: with "/" in diffs, workflow annotations and SARIF URIs, which name files as the
// repository and git do; as given in --check's list and gcc's report, which Windows tools read
// with either separator. Built only for Windows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/command_test_support.h"
#include "tests/support/tree_test_support.h"

namespace tabrosa::cli::testing {
namespace {

namespace fs = std::filesystem;

struct NamingCase {
  const char* name;
  std::vector<std::string> args;
  std::string expected;            // what the output holds
  const char* workIn = "";         // the folder to run in, in the scratch folder
  bool fromStandardInput = false;  // the unit comes on standard input
};

void PrintTo(const NamingCase& c, std::ostream* out) {
  *out << c.name;
}

class WindowsReportNames : public TreeTest, public ::testing::WithParamInterface<NamingCase> {};

// A file bs\sub\u.pas to change, and a folder "other" beside it.
TEST_P(WindowsReportNames, NameTheFileAsTheirReadersDo) {
  const NamingCase& c = GetParam();
  Put("bs/sub/u.pas", kUnformatted);
  fs::create_directory(folder_.Path() / "other");
  ProgramRun run;
  run.args = c.args;
  if (c.fromStandardInput) run.standardInput = kUnformatted;
  run.workingDirectory = (folder_.Path() / c.workIn).string();
  const ProgramResult result = RunFormatProgram(run);
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_TRUE(Contains(result.out, c.expected)) << result.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowsReportNames,
    ::testing::Values(
        NamingCase{
            "Sarif", {"--check", "--report=sarif", "bs\\sub\\u.pas"}, "\"uri\":\"bs/sub/u.pas\""},
        NamingCase{
            "SarifOfAWalk", {"--check", "--report=sarif", "bs\\sub"}, "\"uri\":\"bs/sub/u.pas\""},
        NamingCase{"SarifFromBeside",
                   {"--check", "--report=sarif", "..\\bs\\sub\\u.pas"},
                   "\"uri\":\"../bs/sub/u.pas\"",
                   "other"},
        NamingCase{"Github",
                   {"--check", "--report=github", "bs\\sub\\u.pas"},
                   "::warning file=bs/sub/u.pas,line=2::"},
        NamingCase{"GithubOfAWalk",
                   {"--check", "--report=github", "bs\\"},
                   "::warning file=bs/sub/u.pas,line=2::"},
        NamingCase{"GithubOfStandardInput",
                   {"--check", "--report=github", "--assume-filename=..\\bs\\sub\\u.pas", "-"},
                   "::warning file=../bs/sub/u.pas,line=2::",
                   "other",
                   true},
        NamingCase{
            "Diff", {"--diff", "bs\\sub\\u.pas"}, "--- a/bs/sub/u.pas\n+++ b/bs/sub/u.pas\n"},
        NamingCase{"DiffOfStandardInput",
                   {"--diff", "--assume-filename=bs\\sub\\u.pas", "-"},
                   "--- a/bs/sub/u.pas\n+++ b/bs/sub/u.pas\n",
                   "",
                   true},
        // Outside the current folder: named as given, with the warning, but with "/".
        NamingCase{"DiffOutsideTheCurrentFolder",
                   {"--diff", "..\\bs\\sub\\u.pas"},
                   "--- a/../bs/sub/u.pas\n+++ b/../bs/sub/u.pas\n",
                   "other"},
        NamingCase{
            "Gcc", {"--check", "--report=gcc", "bs\\sub\\u.pas"}, "bs\\sub\\u.pas:2:1: warning: "},
        NamingCase{"Check", {"--check", "bs\\sub\\u.pas"}, "bs\\sub\\u.pas\n"}),
    [](const auto& info) { return std::string(info.param.name); });

class WindowsReportUris : public TreeTest {};

// An absolute path is a file: URI of its drive.
TEST_F(WindowsReportUris, AreFileUrisOfTheDriveForAbsolutePaths) {
  Put("bs/sub/u.pas", kUnformatted);
  const std::string absolute = fs::absolute(folder_.Path() / "bs" / "sub" / "u.pas").string();
  ASSERT_EQ(absolute[1], ':');
  std::string uri = "file:///";
  for (const char c : absolute) {
    uri += c == '\\' ? "/" : c == ' ' ? "%20" : std::string(1, c);
  }
  const ProgramResult result = Run({"--check", "--report=sarif", absolute});
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_TRUE(Contains(result.out, "\"uri\":\"" + uri + "\"")) << result.out;
}

}  // namespace
}  // namespace tabrosa::cli::testing
