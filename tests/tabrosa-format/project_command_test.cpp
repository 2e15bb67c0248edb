// tabrosa-format --project=DIR: every .pas file of DIR formatted into DIR/Tabrosa, the sources
// untouched, and a clear stop at the first file that cannot be read or written.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "command_test_support.h"
#include "project_folder.h"
#include "run_program.h"

namespace tabrosa::cli::testing {
namespace {

namespace fs = std::filesystem;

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

TEST_F(ProjectCommand, FormatsEverySourceFileIntoTheOutputFolderWithCrLf) {
  Put("sample.pas", SampleUnit());
  Put("Small.PAS", kBom + kUnformatted);
  Put("notes.txt", kUnformatted);
  fs::create_directory(folder_.Path() / "sub");
  Put("sub/deep.pas", kUnformatted);

  const ProgramResult result = RunProject();

  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  // One line per result, in the order the folder listed the files.
  std::string expectedOut;
  for (const std::string& name : ScanFolder(folder_.Path().string())) {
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

// A read-only result is a file the user said must not change: the batch stops there.
TEST_F(ProjectCommand, StopsAtAReadOnlyResultAndLeavesIt) {
  Put("unit.pas", kUnformatted);
  fs::create_directory(folder_.Path() / "Tabrosa");
  // Anyone may write into the output folder: only the file's own permission can stop it.
  chmod(folder_.File("Tabrosa").c_str(), 0777);
  const std::string result = Put("Tabrosa/unit.pas", "earlier result");
  chmod(result.c_str(), 0444);

  const ProgramResult run = RunProject({}, /*withoutRootRights=*/true);

  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "tabrosa-format: cannot write '" + result + "': Permission denied\n");
  EXPECT_EQ(ReadBytes(result), "earlier result");
  EXPECT_EQ(ListFolder(folder_.Path() / "Tabrosa"), "unit.pas\n") << "no temporary file left";
}

// An earlier result that belongs to someone else is still replaced, with a warning that it
// could not stay theirs.
TEST_F(ProjectCommand, WarnsWhenAResultCannotKeepItsOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make a file that belongs to someone else";
  Put("unit.pas", kUnformatted);
  fs::create_directory(folder_.Path() / "Tabrosa");
  chmod(folder_.File("Tabrosa").c_str(), 0777);
  const std::string result = Put("Tabrosa/unit.pas", "earlier result");
  chmod(result.c_str(), 0666);

  const ProgramResult run = RunProject({}, /*withoutRootRights=*/true);

  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, result + "\n");
  EXPECT_EQ(run.err, "tabrosa-format: warning: could not keep the owner and the group of '" +
                         result + "': Operation not permitted\n");
  EXPECT_EQ(ReadBytes(result), WithBreaks(kFormatted, "\r\n"));
}

// The files before the failing one keep their results; the ones after it are not processed.
TEST_F(ProjectCommand, StopsAtTheFirstFailureAndKeepsWhatWasWritten) {
  for (const char* name : {"a.pas", "b.pas", "c.pas"}) Put(name, kUnformatted);
  const std::vector<std::string> order = ScanFolder(folder_.Path().string());
  ASSERT_EQ(order.size(), 3u);
  // A folder where the second result belongs cannot be replaced by a file.
  fs::create_directories(folder_.Path() / "Tabrosa" / order[1]);

  const ProgramResult result = RunProject();

  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, Output(order[0]) + "\n");
  EXPECT_EQ(result.err,
            "tabrosa-format: cannot write '" + Output(order[1]) + "': Is a directory\n");
  EXPECT_EQ(ReadBytes(Output(order[0])), WithBreaks(kFormatted, "\r\n"));
  EXPECT_FALSE(fs::exists(Output(order[2])));
}

// "Tabrosa" must be a folder of its own: a link, wherever it leads, could carry the results
// over the sources or over any other folder's files.
TEST_F(ProjectCommand, RefusesAnOutputFolderThatIsALink) {
  Put("unit.pas", kUnformatted);
  fs::create_directory(folder_.Path() / "other");
  Put("other/unit.pas", "someone else's");
  for (const char* target : {".", "other", "..", "missing", "/tmp"}) {
    SCOPED_TRACE(target);
    fs::remove(folder_.Path() / "Tabrosa");
    fs::create_directory_symlink(target, folder_.Path() / "Tabrosa");

    const ProgramResult result = RunProject();

    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "tabrosa-format: refusing to write into '" + folder_.File("Tabrosa") +
                              "': It is a symbolic link, not a folder of its own; nothing was "
                              "written\n");
    EXPECT_EQ(ReadBytes(folder_.File("unit.pas")), kUnformatted);
    EXPECT_EQ(ReadBytes(folder_.File("other/unit.pas")), "someone else's");
    EXPECT_EQ(ListFolder(folder_.Path()), "Tabrosa\nother\nunit.pas\n");
  }
}

// The folder cannot be made: the reason is the one the system gave for that, not a later
// "No such file or directory".
TEST_F(ProjectCommand, NamesTheRealReasonWhenTheOutputFolderCannotBeMade) {
  Put("unit.pas", kUnformatted);
  chmod(folder_.Path().c_str(), 0555);

  const ProgramResult result = RunProject({}, /*withoutRootRights=*/true);

  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "tabrosa-format: cannot create folder '" + folder_.File("Tabrosa") +
                            "': Permission denied\n");
}

TEST_F(ProjectCommand, NamesAReadOnlyFileSystemAsTheReason) {
  Put("unit.pas", kUnformatted);
  ProgramRun run;
  run.args = {"--project", folder_.Path().string()};
  run.readOnlyFolder = folder_.Path().string();
  const ProgramResult result = RunFormatProgram(run);
  if (result.exitCode == kCannotMountReadOnly) GTEST_SKIP() << "no read-only mount allowed here";

  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.err, "tabrosa-format: cannot create folder '" + folder_.File("Tabrosa") +
                            "': Read-only file system\n");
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

// A source replaced by something that is not a file after the folder was listed cannot be
// arranged here; a link to a device named like a source is never listed.
TEST_F(ProjectCommand, PassesOverDevicesNamedLikeSources) {
  Put("unit.pas", kUnformatted);
  fs::create_symlink("/dev/zero", folder_.Path() / "zero.pas");
  const ProgramResult result = RunProject();
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(ListFolder(folder_.Path() / "Tabrosa"), "unit.pas\n");
}

// A result named by a link to a source replaces the link; the source stays as it was.
TEST_F(ProjectCommand, ReplacesLinksInsteadOfWritingThroughThem) {
  const std::string soft = Put("soft.pas", kUnformatted);
  const std::string hard = Put("hard.pas", kUnformatted);
  fs::create_directory(folder_.Path() / "Tabrosa");
  fs::create_symlink(soft, Output("soft.pas"));
  fs::create_hard_link(hard, Output("hard.pas"));

  const ProgramResult result = RunProject();

  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(ReadBytes(soft), kUnformatted);
  EXPECT_EQ(ReadBytes(hard), kUnformatted);
  EXPECT_EQ(fs::hard_link_count(hard), 1u);
  EXPECT_FALSE(fs::is_symlink(Output("soft.pas")));
  EXPECT_EQ(ReadBytes(Output("soft.pas")), WithBreaks(kFormatted, "\r\n"));
  EXPECT_EQ(ReadBytes(Output("hard.pas")), WithBreaks(kFormatted, "\r\n"));
}

}  // namespace
}  // namespace tabrosa::cli::testing
