// tabrosa-format --project=DIR: what the command adds to the project batch (tested itself in
// tests/project/): the printed names of the results, CR LF breaks unless --eol says otherwise,
// one message for the failure that stops the batch, a warning for what a result could not
// keep, and the exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "project/project_folder.h"
#include "tests/support/command_test_support.h"
#include "tests/support/run_program.h"
#include "tests/support/user_rights.h"

namespace tabrosa::cli::testing {
namespace {

namespace fs = std::filesystem;

// The folder's files in the order the command takes them: bytewise order of their names, on
// every system.
std::vector<std::string> InCommandOrder(const std::string& folder) {
  std::vector<std::string> names = ScanFolder(folder);
  std::sort(names.begin(), names.end());
  return names;
}

class ProjectCommand : public ::testing::Test {
 protected:
  std::string Put(const std::string& name, std::string_view bytes) {
    const std::string file = folder_.File(name);
    WriteBytes(file, bytes);
    return file;
  }
  std::string Output(const std::string& name) const { return folder_.File("Tabrosa/" + name); }
  ProgramResult RunProject(std::vector<std::string> more = {}, bool withoutRootRights = false) {
    ProgramRun run;
    run.args = {"--project", folder_.Path().string()};
    run.args.insert(run.args.end(), more.begin(), more.end());
    run.withoutRootRights = withoutRootRights;
    return RunFormatProgram(run);
  }

  ScratchFolder folder_;
};

// The batch wired into the command: every source file of the folder itself, none of a
// subfolder, each result's name printed in the order the folder lists the files.
TEST_F(ProjectCommand, FormatsEverySourceFileIntoTheOutputFolderWithCrLf) {
  Put("sample.pas", SampleUnit());
  Put("Small.PAS", kBom + kUnformatted);
  Put("notes.txt", kUnformatted);
  fs::create_directory(folder_.Path() / "sub");
  Put("sub/deep.pas", kUnformatted);

  const ProgramResult result = RunProject();

  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  std::string expectedOut;
  for (const std::string& name : InCommandOrder(folder_.Path().string())) {
    expectedOut += OutputFilePath(folder_.Path().string(), name) + "\n";
  }
  EXPECT_EQ(result.out, expectedOut);
  EXPECT_EQ(ReadBytes(Output("sample.pas")), SampleUnitFormatted());
  EXPECT_EQ(ReadBytes(Output("Small.PAS")), kBom + WithBreaks(kFormatted, "\r\n"));
  EXPECT_EQ(ListFolder(folder_.Path() / "Tabrosa"), "Small.PAS\nsample.pas\n");
  EXPECT_EQ(ReadBytes(folder_.File("sample.pas")), SampleUnit()) << "sources untouched";
  EXPECT_EQ(ReadBytes(folder_.File("Small.PAS")), kBom + kUnformatted);
}

TEST_F(ProjectCommand, TakesTheLineBreaksAskedFor) {
  Put("unit.pas", WithBreaks(kUnformatted, "\r\n"));
  ASSERT_EQ(RunProject({"--eol=lf"}).exitCode, 0);
  EXPECT_EQ(ReadBytes(Output("unit.pas")), kFormatted);
}

TEST_F(ProjectCommand, CreatesOnlyTheOutputFolderWhenThereIsNoSourceFile) {
  Put("readme.txt", "text");
  const ProgramResult result = RunProject();
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(ListFolder(folder_.Path()), "Tabrosa\nreadme.txt\n");
  EXPECT_EQ(ListFolder(folder_.Path() / "Tabrosa"), "");
}

TEST_F(ProjectCommand, AMissingFolderIsAFailureAndNothingIsCreated) {
  ProgramRun run;
  run.args = {"--project", folder_.File("missing")};
  const ProgramResult result = RunFormatProgram(run);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_TRUE(Contains(result.err, "'" + folder_.File("missing") + "': No such file or directory"))
      << result.err;
  EXPECT_EQ(ListFolder(folder_.Path()), "");
}

// Each way the batch stops: one message with the system's reason, exit status 2, and the
// names of the results written before.
struct FailureCase {
  const char* name;
  // Sets up the project folder, which holds the units a.pas, b.pas and c.pas.
  std::function<void(const fs::path& folder, ProgramRun& run)> arrange;
  // The results printed before the failure, and the message, from the folder's path.
  std::function<std::string(const std::string& folder)> out;
  std::function<std::string(const std::string& folder)> err;
};

class ProjectCommandFailure : public ProjectCommand,
                              public ::testing::WithParamInterface<FailureCase> {};

void PrintTo(const FailureCase& c, std::ostream* out) {
  *out << c.name;
}

TEST_P(ProjectCommandFailure, StopsWithOneMessageAndExitTwo) {
  const FailureCase& c = GetParam();
  for (const char* name : {"a.pas", "b.pas", "c.pas"}) Put(name, kUnformatted);
  ProgramRun run;
  run.args = {"--project", folder_.Path().string()};
  c.arrange(folder_.Path(), run);

  const ProgramResult result = RunFormatProgram(run);
  if (result.exitCode == kCannotMountReadOnly) GTEST_SKIP() << "no read-only mount allowed here";

  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, c.out(folder_.Path().string()));
  EXPECT_EQ(result.err, "tabrosa-format: " + c.err(folder_.Path().string()) + "\n");
}

std::string NoOutput(const std::string&) {
  return "";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectCommandFailure,
    ::testing::Values(
        FailureCase{"ReadOnlyResult",
                    [](const fs::path& folder, ProgramRun& run) {
                      fs::create_directory(folder / "Tabrosa");
                      fs::permissions(folder / "Tabrosa", fs::perms(0777));
                      // Only a.pas's result: the batch stops at it, the first in any order.
                      for (const char* name : {"b.pas", "c.pas"}) fs::remove(folder / name);
                      WriteBytes(folder / "Tabrosa/a.pas", "earlier result");
                      fs::permissions(folder / "Tabrosa/a.pas", fs::perms(0444));
                      run.withoutRootRights = true;
                    },
                    NoOutput,
                    [](const std::string& folder) {
                      return "cannot write '" + folder + "/Tabrosa/a.pas': Permission denied";
                    }},
        FailureCase{// The second file in the order the command takes them.
                    "FolderWhereTheSecondResultBelongs",
                    [](const fs::path& folder, ProgramRun&) {
                      const std::string second = InCommandOrder(folder.string())[1];
                      fs::create_directories(folder / "Tabrosa" / second);
                    },
                    [](const std::string& folder) {
                      return folder + "/Tabrosa/" + InCommandOrder(folder)[0] + "\n";
                    },
                    [](const std::string& folder) {
                      return "cannot write '" + folder + "/Tabrosa/" + InCommandOrder(folder)[1] +
                             "': Is a directory";
                    }},
        FailureCase{"OutputFolderIsALink",
                    [](const fs::path& folder, ProgramRun&) {
                      fs::create_directory_symlink(".", folder / "Tabrosa");
                    },
                    NoOutput,
                    [](const std::string& folder) {
                      return "refusing to write into '" + folder +
                             "/Tabrosa': It is a symbolic link, not a folder of its own; nothing "
                             "was written";
                    }},
        FailureCase{"OutputFolderInAReadOnlyFolder",
                    [](const fs::path& folder, ProgramRun& run) {
                      fs::permissions(folder, fs::perms(0555));
                      run.withoutRootRights = true;
                    },
                    NoOutput,
                    [](const std::string& folder) {
                      return "cannot create folder '" + folder + "/Tabrosa': Permission denied";
                    }},
        FailureCase{
            "OutputFolderOnAReadOnlyFileSystem",
            [](const fs::path& folder, ProgramRun& run) { run.readOnlyFolder = folder.string(); },
            NoOutput,
            [](const std::string& folder) {
              return "cannot create folder '" + folder + "/Tabrosa': Read-only file system";
            }}),
    [](const auto& info) { return std::string(info.param.name); });

// An earlier result that belongs to someone else is still replaced, with a warning that it
// could not stay theirs.
TEST_F(ProjectCommand, WarnsWhenAResultCannotKeepItsOwner) {
  if (!RunningAsRoot()) GTEST_SKIP() << "needs root to make a file that belongs to someone else";
  Put("unit.pas", kUnformatted);
  fs::create_directory(folder_.Path() / "Tabrosa");
  fs::permissions(folder_.Path() / "Tabrosa", fs::perms(0777));
  const std::string result = Put("Tabrosa/unit.pas", "earlier result");
  fs::permissions(result, fs::perms(0666));

  const ProgramResult run = RunProject({}, /*withoutRootRights=*/true);

  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, result + "\n");
  EXPECT_EQ(run.err, "tabrosa-format: warning: could not keep the owner and the group of '" +
                         result + "': Operation not permitted\n");
  EXPECT_EQ(ReadBytes(result), WithBreaks(kFormatted, "\r\n"));
}

TEST_F(ProjectCommand, QuotesResultNamesWithControlCharactersOrEndsThemWithNul) {
  using namespace std::string_literals;
  Put("evil\nb.pas", kUnformatted);
  const std::string output = Output("evil\nb.pas");
  const std::string quoted = "\"" + folder_.File("Tabrosa/evil") + "\\nb.pas\"\n";

  EXPECT_EQ(RunProject().out, quoted);
  EXPECT_EQ(RunProject({"-z"}).out, output + "\0"s);
  EXPECT_EQ(RunProject({"--null"}).out, output + "\0"s);
}

}  // namespace
}  // namespace tabrosa::cli::testing
