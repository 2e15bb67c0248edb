// tabrosa-format --in-place: each file gets its formatted text, or stays as it was with one
// message naming it; what a file could not keep, and the other names of a hard-linked file,
// are one warning each; a file another program saves while it is being formatted keeps what
// that program saved. What the rewritten file keeps (permissions, owner, attributes, ACLs),
// links and deep folders are FileRewrite's, tested in tests/fileio/.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/command_test_support.h"
#include "tests/support/rename_pause.h"
#include "tests/support/run_program.h"
#include "tests/support/time_put_back.h"
#include "tests/support/user_rights.h"

namespace tabrosa::cli::testing {
namespace {

namespace fs = std::filesystem;

class InPlace : public ::testing::Test {
 protected:
  std::string Put(std::string_view name, std::string_view bytes, unsigned mode = 0644) {
    const std::string file = folder_.File(name);
    WriteBytes(file, bytes);
    fs::permissions(file, fs::perms(mode));
    return file;
  }

  ScratchFolder folder_;
};

TEST_F(InPlace, RewritesEachFile) {
  const std::string sample = Put("sample.pas", SampleUnit());
  const std::string small = Put("small.pas", kBom + kUnformatted);

  const ProgramResult result = RunFormatProgram({"-i", sample, "--in-place", small});

  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(ReadBytes(sample), SampleUnitFormatted());
  EXPECT_EQ(ReadBytes(small), kBom + kFormatted);
  EXPECT_EQ(ListFolder(folder_.Path()), "sample.pas\nsmall.pas\n") << "no temporary file left";
}

TEST_F(InPlace, AppliesTheChosenLineBreaks) {
  const std::string file = Put("unit.pas", WithBreaks(kUnformatted, "\r\n"));
  ASSERT_EQ(RunFormatProgram({"-i", "--eol=lf", file}).exitCode, 0);
  EXPECT_EQ(ReadBytes(file), kFormatted);
}

TEST_F(InPlace, LeavesAFormattedFileUntouched) {
  const std::string file = Put("done.pas", kFormatted);
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
  fs::last_write_time(file, old);

  const ProgramResult result = RunFormatProgram({"-i", file});

  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(ReadBytes(file), kFormatted);
  EXPECT_EQ(fs::last_write_time(file), old);
}

// Only a privileged user can hand a file to someone else: the file is still rewritten, and
// one warning says what it lost.
TEST_F(InPlace, WarnsOnceWhenTheOwnerCannotBeKept) {
  if (!RunningAsRoot()) GTEST_SKIP() << "needs root to make a file that belongs to someone else";
  fs::permissions(folder_.Path(), fs::perms(0777));
  const std::string file = Put("unit.pas", kUnformatted, 0666);

  ProgramRun run;
  run.args = {"-i", file};
  run.withoutRootRights = true;
  const ProgramResult result = RunFormatProgram(run);

  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "tabrosa-format: warning: could not keep the owner and the group of '" +
                            file + "': Operation not permitted\n");
  EXPECT_EQ(ReadBytes(file), kFormatted);
}

// The other names of the file still lead to the old one, which README promises to tell.
TEST_F(InPlace, WarnsThatTheOtherNamesOfAHardLinkKeepTheOldText) {
  const std::string file = Put("a.pas", kUnformatted);
  fs::create_hard_link(file, folder_.Path() / "b.pas");

  const ProgramResult result = RunFormatProgram({"-i", file});

  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "tabrosa-format: warning: '" + file +
                            "' had 2 links; the other names keep the old text\n");
  EXPECT_EQ(ReadBytes(file), kFormatted);
  EXPECT_EQ(ReadBytes(folder_.File("b.pas")), kUnformatted);
}

// Another program saves the file while tabrosa-format formats it, after it was read and just
// before the new file would take its place: what that program saved stays, the temporary
// file goes, and the command says so and fails.
struct ChangedMeanwhileCase {
  const char* name;
  void (*change)(const ScratchFolder& folder);
  fs::file_type left;                // what "u.pas" is afterwards
  std::string_view saved = "NEW\n";  // what it holds, when it is a regular file
};

// As many bytes as the unformatted unit, which tabrosa-format has read.
const std::string kSavedAtTheSameSize = "NEW" + std::string(kUnformatted.size() - 4, ' ') + "\n";

void PrintTo(const ChangedMeanwhileCase& c, std::ostream* out) {
  *out << c.name;
}

class InPlaceChangedMeanwhile : public InPlace,
                                public ::testing::WithParamInterface<ChangedMeanwhileCase> {};

TEST_P(InPlaceChangedMeanwhile, LeavesWhatTheOtherProgramSaved) {
  const ChangedMeanwhileCase& c = GetParam();
  Put("u.pas", kUnformatted);
  RenamePause pause;
  ProgramRun run;
  run.args = {"-i", "u.pas"};
  run.workingDirectory = folder_.Path().string();
  pause.Prepare(run);
  const auto program = StartFormatProgram(run);
  pause.ProgramStarted();
  ASSERT_TRUE(pause.AwaitPause()) << "the command never came to its rename";

  c.change(folder_);
  pause.Resume();
  const ProgramResult result = program->Wait();

  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.err,
            "tabrosa-format: 'u.pas' changed while it was being formatted; left as it is\n");
  EXPECT_EQ(fs::status(folder_.File("u.pas")).type(), c.left);
  if (c.left == fs::file_type::regular) {
    EXPECT_EQ(ReadBytes(folder_.File("u.pas")), c.saved);
  }
  for (const auto& entry : fs::directory_iterator(folder_.Path())) {
    EXPECT_EQ(entry.path().filename().string().find(".tabrosa-"), std::string::npos)
        << "temporary file left: " << entry.path();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InPlaceChangedMeanwhile,
    ::testing::Values(
        // As editors save: a new file renamed over the old one.
        ChangedMeanwhileCase{"SavedByRename",
                             [](const ScratchFolder& folder) {
                               WriteBytes(folder.File("n.pas"), "NEW\n");
                               fs::rename(folder.File("n.pas"), folder.File("u.pas"));
                             },
                             fs::file_type::regular},
        ChangedMeanwhileCase{
            "WrittenInPlace",
            [](const ScratchFolder& folder) { WriteBytes(folder.File("u.pas"), "NEW\n"); },
            fs::file_type::regular},
        // As a program that keeps the time of last writing does.
        ChangedMeanwhileCase{"SameSizeItsTimePutBack",
                             [](const ScratchFolder& folder) {
                               ASSERT_TRUE(
                                   WriteAndPutTimeBack(folder.File("u.pas"), kSavedAtTheSameSize));
                             },
                             fs::file_type::regular, kSavedAtTheSameSize},
        ChangedMeanwhileCase{"Removed",
                             [](const ScratchFolder& folder) { fs::remove(folder.File("u.pas")); },
                             fs::file_type::not_found},
        ChangedMeanwhileCase{"ReplacedByALink",
                             [](const ScratchFolder& folder) {
                               WriteBytes(folder.File("elsewhere.pas"), "NEW\n");
                               fs::remove(folder.File("u.pas"));
                               fs::create_symlink("elsewhere.pas", folder.File("u.pas"));
                             },
                             fs::file_type::regular},
        ChangedMeanwhileCase{"ReplacedByAFolder",
                             [](const ScratchFolder& folder) {
                               fs::remove(folder.File("u.pas"));
                               fs::create_directory(folder.File("u.pas"));
                             },
                             fs::file_type::directory}),
    [](const auto& info) { return std::string(info.param.name); });

// A failed rewrite is reported with the file's name and the system's reason, the file keeps
// its bytes, and the other files are still rewritten.
const std::string kLargeUnformatted = [] {
  std::string text;
  for (int i = 0; i < 100; ++i) text += kUnformatted;
  return text;
}();

struct FailureCase {
  const char* name;
  unsigned folderMode;
  unsigned fileMode;
  long long fileSizeLimit;
  const char* reason;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
  *out << c.name;
}

class InPlaceFailure : public InPlace, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(InPlaceFailure, IsReportedAndTheOtherFilesAreStillDone) {
  const FailureCase& c = GetParam();
  const fs::path locked = folder_.Path() / "locked";
  fs::create_directory(locked);
  const std::string victim = Put("locked/unit.pas", kLargeUnformatted, c.fileMode);
  fs::permissions(locked, fs::perms(c.folderMode));
  // Beside it, a file the same user may rewrite, small enough for the size limit.
  fs::create_directory(folder_.Path() / "open");
  fs::permissions(folder_.Path() / "open", fs::perms(0777));
  const std::string other = Put("open/other.pas", kUnformatted, 0666);

  ProgramRun run;
  run.args = {"-i", victim, other};
  run.withoutRootRights = true;
  run.fileSizeLimit = c.fileSizeLimit;
  const ProgramResult result = RunFormatProgram(run);

  EXPECT_EQ(result.exitCode, 2);
  // Run as "nobody", the command cannot hand the other file back to its owner root.
  const std::string otherLostItsOwner =
      RunningAsRoot() ? "tabrosa-format: warning: could not keep the owner and the group of '" +
                            other + "': Operation not permitted\n"
                      : "";
  EXPECT_EQ(result.err, "tabrosa-format: cannot write '" + victim + "': " + c.reason + "\n" +
                            otherLostItsOwner);
  EXPECT_EQ(ReadBytes(victim), kLargeUnformatted);
  EXPECT_EQ(ReadBytes(other), kFormatted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InPlaceFailure,
    ::testing::Values(FailureCase{"ReadOnlyFolder", 0555, 0666, -1, "Permission denied"},
                      FailureCase{"ReadOnlyFile", 0777, 0444, -1, "Permission denied"},
                      FailureCase{"WriteFailsHalfway", 0777, 0666, 1024, "File too large"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tabrosa::cli::testing
