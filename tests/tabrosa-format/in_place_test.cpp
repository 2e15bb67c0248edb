// tabrosa-format --in-place: the file gets its formatted text, or stays exactly as it was.
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "command_test_support.h"
#include "run_program.h"

namespace tabrosa::cli::testing {
namespace {

namespace fs = std::filesystem;

mode_t ModeOf(const std::string& file) {
  struct stat info {};
  EXPECT_EQ(stat(file.c_str(), &info), 0);
  return info.st_mode & 07777;
}

class InPlace : public ::testing::Test {
 protected:
  std::string Put(std::string_view name, std::string_view bytes, mode_t mode = 0644) {
    const std::string file = folder_.File(name);
    WriteBytes(file, bytes);
    chmod(file.c_str(), mode);
    return file;
  }

  ScratchFolder folder_;
};

TEST_F(InPlace, RewritesEachFileAndKeepsItsPermissions) {
  const std::string sample = Put("sample.pas", SampleUnit(), 0754);
  const std::string small = Put("small.pas", kBom + kUnformatted, 0600);

  const ProgramResult result = RunFormatProgram({"-i", sample, "--in-place", small});

  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(ReadBytes(sample), SampleUnitFormatted());
  EXPECT_EQ(ReadBytes(small), kBom + kFormatted);
  EXPECT_EQ(ModeOf(sample), 0754u);
  EXPECT_EQ(ModeOf(small), 0600u);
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

// The link stays a link; the file it points to gets the new text.
TEST_F(InPlace, RewritesTheTargetOfASymbolicLink) {
  fs::create_directory(folder_.Path() / "real");
  const std::string target = Put("real/unit.pas", kUnformatted, 0640);
  const std::string link = folder_.File("link.pas");
  fs::create_symlink("real/unit.pas", link);

  const ProgramResult result = RunFormatProgram({"-i", link});

  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link), "real/unit.pas");
  EXPECT_EQ(ReadBytes(target), kFormatted);
  EXPECT_EQ(ModeOf(target), 0640u);
  EXPECT_EQ(ListFolder(folder_.Path() / "real"), "unit.pas\n");
}

// The value of a "system.posix_acl_*" attribute: the entries of an ACL in the kernel's form.
struct AclEntry {
  std::uint16_t tag;
  std::uint16_t permissions;
  std::uint32_t id = 0xFFFFFFFF;  // for named users and groups only
};
enum : std::uint16_t { kUserObj = 1, kUser = 2, kGroupObj = 4, kMask = 0x10, kOther = 0x20 };
constexpr std::uint32_t kNobodyId = 65534;

std::string AclValue(const std::vector<AclEntry>& entries) {
  std::string value;
  const auto put = [&](auto number) {
    for (std::size_t i = 0; i < sizeof number; ++i) value += static_cast<char>(number >> (8 * i));
  };
  put(std::uint32_t{2});  // the version
  for (const AclEntry& entry : entries) {
    put(entry.tag);
    put(entry.permissions);
    put(entry.id);
  }
  return value;
}

std::string Attribute(const std::string& file, const char* name) {
  std::string value(4096, '\0');
  const ssize_t size = getxattr(file.c_str(), name, value.data(), value.size());
  value.resize(size < 0 ? 0 : static_cast<std::size_t>(size));
  return size < 0 ? "<none>" : value;
}

void SetAttribute(const std::string& file, const char* name, const std::string& value) {
  ASSERT_EQ(setxattr(file.c_str(), name, value.data(), value.size(), 0), 0)
      << name << ": " << std::strerror(errno);
}

// "nobody" may read the file only through an ACL entry; after -i it still may.
TEST_F(InPlace, KeepsExtendedAttributesAndAcls) {
  const std::string file = Put("unit.pas", kUnformatted, 0640);
  const std::string acl =
      AclValue({{kUserObj, 6}, {kUser, 4, kNobodyId}, {kGroupObj, 4}, {kMask, 4}, {kOther, 0}});
  SetAttribute(file, "system.posix_acl_access", acl);
  SetAttribute(file, "user.origin", "generated");

  const ProgramResult result = RunFormatProgram({"-i", file});

  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(ReadBytes(file), kFormatted);
  EXPECT_EQ(Attribute(file, "system.posix_acl_access"), acl);
  EXPECT_EQ(Attribute(file, "user.origin"), "generated");
  EXPECT_EQ(ModeOf(file), 0640u);
  ProgramRun asNobody;
  asNobody.args = {"--check", file};
  asNobody.withoutRootRights = true;
  EXPECT_EQ(RunFormatProgram(asNobody).exitCode, 0) << "nobody can still read it";
}

// A new file takes its folder's default ACL; the file it replaces had none, so neither may
// its replacement.
TEST_F(InPlace, DoesNotTakeTheFoldersDefaultAcl) {
  const std::string file = Put("unit.pas", kUnformatted, 0644);
  SetAttribute(
      folder_.Path().string(), "system.posix_acl_default",
      AclValue({{kUserObj, 7}, {kUser, 7, kNobodyId}, {kGroupObj, 5}, {kMask, 7}, {kOther, 5}}));

  const ProgramResult result = RunFormatProgram({"-i", file});

  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Attribute(file, "system.posix_acl_access"), "<none>");
  EXPECT_EQ(ModeOf(file), 0644u);
}

// Only a privileged user can hand a file to someone else: the file is still rewritten, and
// one warning says what it lost.
TEST_F(InPlace, WarnsOnceWhenTheOwnerCannotBeKept) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make a file that belongs to someone else";
  chmod(folder_.Path().c_str(), 0777);
  const std::string file = Put("unit.pas", kUnformatted, 0666);

  ProgramRun run;
  run.args = {"-i", file};
  run.withoutRootRights = true;
  const ProgramResult result = RunFormatProgram(run);

  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "tabrosa-format: warning: could not keep the owner and the group of '" +
                            file + "': Operation not permitted\n");
  EXPECT_EQ(ReadBytes(file), kFormatted);
  EXPECT_EQ(ModeOf(file), 0666u);
}

// A failed rewrite is reported with the file's name and the system's reason, the file keeps
// its bytes, no temporary file stays behind, and the other files are still rewritten.
const std::string kLargeUnformatted = [] {
  std::string text;
  for (int i = 0; i < 100; ++i) text += kUnformatted;
  return text;
}();

struct FailureCase {
  const char* name;
  mode_t folderMode;
  mode_t fileMode;
  long long fileSizeLimit;
  const char* reason;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
  *out << c.name;
}

class InPlaceFailure : public InPlace, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(InPlaceFailure, LeavesTheFileAsItWas) {
  const FailureCase& c = GetParam();
  const fs::path locked = folder_.Path() / "locked";
  fs::create_directory(locked);
  const std::string victim = Put("locked/unit.pas", kLargeUnformatted, c.fileMode);
  chmod(locked.c_str(), c.folderMode);
  // Beside it, a file the same user may rewrite, small enough for the size limit.
  fs::create_directory(folder_.Path() / "open");
  chmod((folder_.Path() / "open").c_str(), 0777);
  const std::string other = Put("open/other.pas", kUnformatted, 0666);

  ProgramRun run;
  run.args = {"-i", victim, other};
  run.withoutRootRights = true;
  run.fileSizeLimit = c.fileSizeLimit;
  const ProgramResult result = RunFormatProgram(run);

  EXPECT_EQ(result.exitCode, 2);
  // Run as "nobody", the command cannot hand the other file back to its owner root.
  const std::string otherLostItsOwner =
      geteuid() == 0 ? "tabrosa-format: warning: could not keep the owner and the group of '" +
                           other + "': Operation not permitted\n"
                     : "";
  EXPECT_EQ(result.err, "tabrosa-format: cannot write '" + victim + "': " + c.reason + "\n" +
                            otherLostItsOwner);
  EXPECT_EQ(ReadBytes(victim), kLargeUnformatted);
  EXPECT_EQ(ModeOf(victim), c.fileMode);
  chmod(locked.c_str(), 0755);
  EXPECT_EQ(ListFolder(locked), "unit.pas\n");
  EXPECT_EQ(ReadBytes(other), kFormatted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InPlaceFailure,
    ::testing::Values(FailureCase{"ReadOnlyFolder", 0555, 0666, -1, "Permission denied"},
                      FailureCase{"ReadOnlyFile", 0777, 0444, -1, "Permission denied"},
                      // The temporary file is created and then cannot be filled.
                      FailureCase{"WriteFailsHalfway", 0777, 0666, 1024, "File too large"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tabrosa::cli::testing
