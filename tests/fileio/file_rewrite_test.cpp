// FileRewrite: a file given new content keeps everything else the system holds for it (its
// permission bits, owner and group, extended attributes and ACLs), links lead to the file
// that is rewritten, folders of any depth work, and what may not or cannot be replaced is
// left exactly as it was, as is a file that another program changed after it was read.
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fileio/atomic_file_write.h"
#include "tests/fileio/file_attribute_probe.h"
#include "tests/support/deep_folder.h"
#include "tests/support/named_pipe.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/time_put_back.h"
#include "tests/support/user_rights.h"

namespace tabrosa {
namespace {

namespace fs = std::filesystem;
using cli::testing::DeepFolder;
using cli::testing::kNobodyId;
using cli::testing::ListFolder;
using cli::testing::MakeNamedPipe;
using cli::testing::ReadBytes;
using cli::testing::RunningAsRoot;
using cli::testing::ScratchFolder;
using cli::testing::WithoutRootRights;
using cli::testing::WriteAndPutTimeBack;
using cli::testing::WriteBytes;
using testing::AclValue;
using testing::Attribute;
using testing::kGroupObj;
using testing::kMask;
using testing::kOther;
using testing::kUser;
using testing::kUserObj;
using testing::ModeOf;
using testing::OwnerOf;
using testing::SetAttribute;

// Locates the file `path` names and gives it `data`, as `-i` does.
IoResult Rewrite(const std::string& path, std::string_view data) {
  FileRewrite rewrite;
  if (IoResult located = rewrite.Locate(path); !located.Ok()) return located;
  return rewrite.Replace(data);
}

bool CanRead(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return in.good();
}

std::string Octal(mode_t mode) {
  char text[16];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode));
  return text;
}

class FileRewriteTest : public ::testing::Test {
 protected:
  std::string Put(std::string_view name, std::string_view bytes, mode_t mode = 0644) {
    const std::string file = folder_.File(name);
    WriteBytes(file, bytes);
    EXPECT_EQ(chmod(file.c_str(), mode), 0);
    return file;
  }

  ScratchFolder folder_;
};

// Set-id bits included: a change of owner clears them, so they are set again last.
TEST_F(FileRewriteTest, KeepsThePermissionBits) {
  for (const mode_t mode : {0754, 0600, 0640, 0666, 04755, 02750, 06711}) {
    SCOPED_TRACE(Octal(mode));
    const std::string file = Put("unit.pas", "old", mode);

    const IoResult result = Rewrite(file, "new");

    ASSERT_TRUE(result.Ok()) << result.Reason();
    EXPECT_EQ(result.Lost(), "");
    EXPECT_EQ(ReadBytes(file), "new");
    EXPECT_EQ(ModeOf(file), mode);
    EXPECT_EQ(ListFolder(folder_.Path()), "unit.pas\n") << "no temporary file left";
  }
}

TEST_F(FileRewriteTest, KeepsTheOwnerAndGroupOfSomeoneElsesFile) {
  if (!RunningAsRoot()) GTEST_SKIP() << "only root can hand a file to someone else";
  for (const mode_t mode : {0644, 04755, 02755}) {
    SCOPED_TRACE(Octal(mode));
    const std::string file = Put("unit.pas", "old", mode);
    ASSERT_EQ(chown(file.c_str(), kNobodyId, kNobodyId), 0);
    ASSERT_EQ(chmod(file.c_str(), mode), 0);  // the change of owner cleared the set-id bits

    const IoResult result = Rewrite(file, "new");

    ASSERT_TRUE(result.Ok()) << result.Reason();
    EXPECT_EQ(result.Lost(), "");
    EXPECT_EQ(ReadBytes(file), "new");
    EXPECT_EQ(OwnerOf(file), (testing::Owner{kNobodyId, kNobodyId}));
    EXPECT_EQ(ModeOf(file), mode);
  }
}

// Only a privileged user can hand a file to someone else: the content is still replaced, and
// the result names what was lost and why, for the front ends to warn about.
TEST_F(FileRewriteTest, NamesTheOwnerAndGroupItCouldNotKeep) {
  if (!RunningAsRoot()) GTEST_SKIP() << "needs root to make a file that belongs to someone else";
  ASSERT_EQ(chmod(folder_.Path().c_str(), 0777), 0);
  const std::string file = Put("unit.pas", "old", 0666);

  IoResult result = IoResult::Success();
  {
    const WithoutRootRights nobody;
    result = Rewrite(file, "new");
  }

  ASSERT_TRUE(result.Ok()) << result.Reason();
  EXPECT_EQ(result.Lost(), "the owner and the group");
  EXPECT_EQ(result.Reason(), "Operation not permitted");
  EXPECT_EQ(ReadBytes(file), "new");
  EXPECT_EQ(ModeOf(file), 0666u);
}

// "nobody" may read the file only through an ACL entry; after the rewrite it still may.
TEST_F(FileRewriteTest, KeepsExtendedAttributesAndAcls) {
  const std::string file = Put("unit.pas", "old", 0640);
  const std::string acl =
      AclValue({{kUserObj, 6}, {kUser, 4, kNobodyId}, {kGroupObj, 4}, {kMask, 4}, {kOther, 0}});
  SetAttribute(file, "system.posix_acl_access", acl);
  SetAttribute(file, "user.origin", "generated");

  const IoResult result = Rewrite(file, "new");

  ASSERT_TRUE(result.Ok()) << result.Reason();
  EXPECT_EQ(result.Lost(), "");
  EXPECT_EQ(ReadBytes(file), "new");
  EXPECT_EQ(Attribute(file, "system.posix_acl_access"), acl);
  EXPECT_EQ(Attribute(file, "user.origin"), "generated");
  EXPECT_EQ(ModeOf(file), 0640u);
  if (RunningAsRoot()) {
    const WithoutRootRights nobody;
    EXPECT_TRUE(CanRead(file)) << "nobody can still read it";
  }
}

// A new file takes its folder's default ACL; the file it replaces had none, so neither may
// its replacement.
TEST_F(FileRewriteTest, DoesNotTakeTheFoldersDefaultAcl) {
  const std::string file = Put("unit.pas", "old", 0644);
  SetAttribute(
      folder_.Path().string(), "system.posix_acl_default",
      AclValue({{kUserObj, 7}, {kUser, 7, kNobodyId}, {kGroupObj, 5}, {kMask, 7}, {kOther, 5}}));

  const IoResult result = Rewrite(file, "new");

  ASSERT_TRUE(result.Ok()) << result.Reason();
  EXPECT_EQ(Attribute(file, "system.posix_acl_access"), "<none>");
  EXPECT_EQ(ModeOf(file), 0644u);
}

// The link stays a link; the file it leads to gets the new content and keeps its bits.
TEST_F(FileRewriteTest, RewritesTheFileALinkLeadsTo) {
  fs::create_directory(folder_.Path() / "real");
  const std::string target = Put("real/unit.pas", "old", 0640);
  const std::string link = folder_.File("link.pas");
  fs::create_symlink("real/unit.pas", link);

  const IoResult result = Rewrite(link, "new");

  ASSERT_TRUE(result.Ok()) << result.Reason();
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link), "real/unit.pas");
  EXPECT_EQ(ReadBytes(target), "new");
  EXPECT_EQ(ModeOf(target), 0640u);
  EXPECT_EQ(ListFolder(folder_.Path() / "real"), "unit.pas\n");
}

TEST_F(FileRewriteTest, NeedsAFileOfThatName) {
  FileRewrite rewrite;
  const IoResult located = rewrite.Locate(folder_.File("missing.pas"));
  EXPECT_FALSE(located.Ok());
  EXPECT_EQ(located.Reason(), "No such file or directory");
  EXPECT_EQ(ListFolder(folder_.Path()), "");
}

// A pipe would block a read forever and /dev/zero would be read forever; neither can be
// replaced by a file. Both are refused before they are opened.
TEST_F(FileRewriteTest, RefusesWhatIsNoRegularFile) {
  struct Case {
    const char* name;
    void (*make)(const fs::path& path);
    bool tryReplace;  // not on a device: the refusal must come before anything is written
  };
  const std::vector<Case> cases = {
      {"named pipe", [](const fs::path& path) { MakeNamedPipe(path); }, true},
      {"link to /dev/zero", [](const fs::path& path) { fs::create_symlink("/dev/zero", path); },
       false},
      {"link to a link to a pipe",
       [](const fs::path& path) {
         MakeNamedPipe(path.string() + ".fifo");
         fs::create_symlink(path.string() + ".fifo", path.string() + ".link");
         fs::create_symlink(path.string() + ".link", path);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::string file = folder.File("x.pas");
    c.make(file);
    const std::string before = ListFolder(folder.Path());

    FileRewrite rewrite;
    ASSERT_TRUE(rewrite.Locate(file).Ok());
    const IoResult checked = rewrite.CheckRegularFile();
    EXPECT_FALSE(checked.Ok());
    EXPECT_EQ(checked.Reason(), kNotARegularFile);
    if (c.tryReplace) {
      const IoResult replaced = rewrite.Replace("new");
      EXPECT_FALSE(replaced.Ok());
      EXPECT_EQ(replaced.Reason(), kNotARegularFile);
    }
    EXPECT_EQ(ListFolder(folder.Path()), before);
  }
}

// What another program may do to the file after it was read.
struct Change {
  const char* name;
  void (*apply)(const std::string& file);
};

const std::vector<Change> kChanges = {
    {"saved by rename",
     [](const std::string& file) {
       WriteBytes(file + ".new", "NEW");
       fs::rename(file + ".new", file);
     }},
    {"written in place", [](const std::string& file) { WriteBytes(file, "NEWER"); }},
    {"same size, later time",
     [](const std::string& file) {
       WriteBytes(file, "NEW");
       fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(5));
     }},
    // As a program that keeps the time of last writing does: only the time of change tells.
    {"same size, the time put back",
     [](const std::string& file) {
       if (!WriteAndPutTimeBack(file, "NEW")) ADD_FAILURE() << "the time of change never moved";
     }},
    {"removed", [](const std::string& file) { fs::remove(file); }},
    {"replaced by a link",
     [](const std::string& file) {
       WriteBytes(file + ".other", "NEW");
       fs::remove(file);
       fs::create_symlink(fs::path(file).filename().string() + ".other", file);
     }},
    {"replaced by a folder",
     [](const std::string& file) {
       fs::remove(file);
       fs::create_directory(file);
     }},
};

// A way of giving the file read by `rewrite` new content, with `change` made at some moment
// of it.
struct WritePath {
  const char* name;
  IoResult (*write)(FileRewrite& rewrite, const Change& change, const std::string& file);
};

const std::vector<WritePath> kWritePaths = {
    {"whole",
     [](FileRewrite& rewrite, const Change& change, const std::string& file) {
       change.apply(file);
       return rewrite.Replace("formatted");
     }},
    {"in pieces, changed before the first",
     [](FileRewrite& rewrite, const Change& change, const std::string& file) {
       change.apply(file);
       FileReplacement replacement;
       IoResult result = rewrite.BeginReplacement(replacement);
       if (result.Ok()) result = replacement.Write("formatted");
       return result.Ok() ? replacement.Commit() : result;
     }},
    {"in pieces, changed between them",
     [](FileRewrite& rewrite, const Change& change, const std::string& file) {
       FileReplacement replacement;
       IoResult result = rewrite.BeginReplacement(replacement);
       if (result.Ok()) result = replacement.Write("form");
       change.apply(file);
       if (result.Ok()) result = replacement.Write("atted");
       return result.Ok() ? replacement.Commit() : result;
     }},
};

// Another program writes to the file, or puts something else in its place, after it was read:
// the rewrite, whole or in pieces, leaves whatever is there now, as the same change leaves a
// file no one rewrites, and no temporary file stays behind.
TEST_F(FileRewriteTest, LeavesAFileChangedSinceItWasRead) {
  for (const WritePath& path : kWritePaths) {
    for (const Change& change : kChanges) {
      SCOPED_TRACE(std::string(path.name) + ", " + change.name);
      ScratchFolder folder;
      const std::string file = folder.File("u.pas");
      WriteBytes(file, "old");
      ScratchFolder untouched;
      const std::string twin = untouched.File("u.pas");
      WriteBytes(twin, "old");
      change.apply(twin);
      FileRewrite rewrite;
      FileContent content;
      ASSERT_TRUE(rewrite.Locate(file).Ok());
      ASSERT_TRUE(rewrite.Read(content).Ok());

      const IoResult replaced = path.write(rewrite, change, file);

      EXPECT_FALSE(replaced.Ok());
      EXPECT_EQ(replaced.Reason(), kChangedSinceRead);
      EXPECT_EQ(ListFolder(folder.Path()), ListFolder(untouched.Path()));
      if (fs::is_regular_file(twin)) {
        EXPECT_EQ(ReadBytes(file), ReadBytes(twin));
      }
    }
  }
}

TEST_F(FileRewriteTest, ReplacesTheFileItReadWhenNothingChangedIt) {
  const std::string file = Put("u.pas", "old");
  FileRewrite rewrite;
  std::string content;
  ASSERT_TRUE(rewrite.Locate(file).Ok());
  ASSERT_TRUE(rewrite.Read(content).Ok());
  EXPECT_EQ(content, "old");
  const IoResult replaced = rewrite.Replace("new");
  ASSERT_TRUE(replaced.Ok()) << replaced.Reason();
  EXPECT_EQ(ReadBytes(file), "new");
  EXPECT_EQ(rewrite.Links(), 1u);
}

// The new file, whole or in pieces, takes the place of the name it was found by; the file's
// other names lead to the old one, and the rewrite tells how many names there were.
TEST_F(FileRewriteTest, TellsHowManyNamesTheFileHad) {
  const Change nothing{"nothing", [](const std::string&) {}};
  for (const WritePath& path : kWritePaths) {
    SCOPED_TRACE(path.name);
    ScratchFolder folder;
    const std::string file = folder.File("a.pas");
    WriteBytes(file, "old");
    fs::create_hard_link(file, folder.Path() / "b.pas");
    fs::create_hard_link(file, folder.Path() / "c.pas");
    FileRewrite rewrite;
    std::string content;
    ASSERT_TRUE(rewrite.Locate(file).Ok());
    ASSERT_TRUE(rewrite.Read(content).Ok());
    EXPECT_EQ(rewrite.Links(), 3u);
    const IoResult written = path.write(rewrite, nothing, file);
    ASSERT_TRUE(written.Ok()) << written.Reason();
    EXPECT_EQ(ReadBytes(file), "formatted");
    EXPECT_EQ(ReadBytes(folder.File("b.pas")), "old");
    EXPECT_EQ(ReadBytes(folder.File("c.pas")), "old");
  }
}

// While it lives, files this process writes may not grow past `bytes`: a write beyond fails
// with "File too large" instead of ending the process.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(long long bytes) {
    if (bytes < 0) return;
    active_ = true;
    getrlimit(RLIMIT_FSIZE, &old_);
    previous_ = signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{static_cast<rlim_t>(bytes), old_.rlim_max};
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  }
  ~FileSizeLimit() {
    if (!active_) return;
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, previous_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  bool active_ = false;
  rlimit old_{};
  sighandler_t previous_ = SIG_DFL;
};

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

class FileRewriteFailure : public FileRewriteTest,
                           public ::testing::WithParamInterface<FailureCase> {};

// A file that the user may not write, or whose new content cannot be written whole, keeps its
// bytes and bits, and no temporary file stays behind.
TEST_P(FileRewriteFailure, LeavesTheFileAsItWas) {
  const FailureCase& c = GetParam();
  const fs::path locked = folder_.Path() / "locked";
  fs::create_directory(locked);
  const std::string old(5000, 'o');
  const std::string victim = Put("locked/unit.pas", old, c.fileMode);
  ASSERT_EQ(chmod(locked.c_str(), c.folderMode), 0);

  IoResult result = IoResult::Success();
  {
    const WithoutRootRights nobody;
    const FileSizeLimit limit(c.fileSizeLimit);
    result = Rewrite(victim, std::string(6000, 'n'));
  }

  EXPECT_FALSE(result.Ok());
  EXPECT_EQ(result.Reason(), c.reason);
  EXPECT_EQ(ReadBytes(victim), old);
  EXPECT_EQ(ModeOf(victim), c.fileMode);
  ASSERT_EQ(chmod(locked.c_str(), 0755), 0);
  EXPECT_EQ(ListFolder(locked), "unit.pas\n") << "no temporary file left";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileRewriteFailure,
    ::testing::Values(FailureCase{"ReadOnlyFolder", 0555, 0666, -1, "Permission denied"},
                      FailureCase{"ReadOnlyFile", 0777, 0444, -1, "Permission denied"},
                      // The temporary file is created and then cannot be filled.
                      FailureCase{"WriteFailsHalfway", 0777, 0666, 1024, "File too large"}),
    [](const auto& info) { return std::string(info.param.name); });

// Folders deeper than PATH_MAX are reached one name at a time, by a path of any length or
// from a working folder there, links followed as anywhere else.
class FileRewriteInADeepFolder : public ::testing::Test {
 protected:
  std::string LongPath(std::string_view name) const {
    return deep_.Scratch().Path().string() + "/" + deep_.RelativePath() + std::string(name);
  }

  DeepFolder deep_;
};

TEST_F(FileRewriteInADeepFolder, RewritesAFileByItsLongPath) {
  deep_.Put("u.pas", "old");
  ASSERT_GT(LongPath("u.pas").size(), static_cast<std::size_t>(PATH_MAX));
  const IoResult result = Rewrite(LongPath("u.pas"), "new");
  ASSERT_TRUE(result.Ok()) << result.Reason();
  EXPECT_EQ(deep_.Get("u.pas"), "new");
}

TEST_F(FileRewriteInADeepFolder, RewritesAFileFromAWorkingFolderThere) {
  deep_.Put("u.pas", "old");
  const int start = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(start, 0);
  ASSERT_EQ(fchdir(deep_.Descriptor()), 0);
  const IoResult result = Rewrite("u.pas", "new");
  EXPECT_EQ(fchdir(start), 0);
  close(start);
  ASSERT_TRUE(result.Ok()) << result.Reason();
  EXPECT_EQ(deep_.Get("u.pas"), "new");
}

// A chain of links, one of them through a subfolder and back.
TEST_F(FileRewriteInADeepFolder, FollowsLinksThere) {
  deep_.MakeFolder("sub");
  deep_.Put("sub/target.pas", "old");
  deep_.MakeLink("sub/../sub/target.pas", "second.pas");
  deep_.MakeLink("second.pas", "first.pas");

  const IoResult result = Rewrite(LongPath("first.pas"), "new");

  ASSERT_TRUE(result.Ok()) << result.Reason();
  EXPECT_EQ(deep_.Get("sub/target.pas"), "new");
  EXPECT_EQ(deep_.ReadLink("first.pas"), "second.pas") << "the link stays a link";
}

}  // namespace
}  // namespace tabrosa
