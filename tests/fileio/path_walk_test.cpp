// Finding the file a path names: links followed to the end as the system follows them, the
// folder and name of the file itself as the answer, for paths of any length.
#include "fileio/posix/path_walk.h"
#include "fileio/file_io.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace tabrosa {
namespace {

namespace fs = std::filesystem;
using cli::testing::ScratchFolder;
using cli::testing::WriteBytes;

// The path of the folder `fd` is open on.
std::string FolderOf(int fd) {
  return fs::read_symlink("/proc/self/fd/" + std::to_string(fd)).string();
}

struct LocateCase {
  const char* path;  // relative to the scratch folder
  const char* folder;
  const char* name;
  bool exists;
};

class LocateFileTest : public ::testing::Test {
 protected:
  // real/unit.pas, real/sub/, links: direct, chain, up-and-back, absolute, dangling, loop,
  // to a folder
  void SetUp() override {
    const fs::path& f = scratch_.Path();
    fs::create_directories(f / "real" / "sub");
    WriteBytes(f / "real" / "unit.pas", "unit");
    fs::create_symlink("real/unit.pas", f / "direct.pas");
    fs::create_symlink("direct.pas", f / "chain.pas");
    fs::create_symlink("../sub/../unit.pas", f / "real" / "sub" / "up.pas");
    fs::create_symlink(f / "real" / "unit.pas", f / "absolute.pas");
    fs::create_symlink("real/new.pas", f / "dangling.pas");
    fs::create_symlink("loop2.pas", f / "loop1.pas");
    fs::create_symlink("loop1.pas", f / "loop2.pas");
    fs::create_directory_symlink("real", f / "folder");
    fs::current_path(f);
  }
  void TearDown() override { fs::current_path(start_); }

  fs::path start_ = fs::current_path();
  ScratchFolder scratch_;
};

TEST_F(LocateFileTest, FollowsLinksToTheFileTheyLeadTo) {
  const std::string real = (scratch_.Path() / "real").string();
  const std::vector<LocateCase> cases = {
      {"real/unit.pas", "real", "unit.pas", true},
      {"direct.pas", "real", "unit.pas", true},
      {"chain.pas", "real", "unit.pas", true},
      {"real/sub/up.pas", "real", "unit.pas", true},
      {"absolute.pas", "real", "unit.pas", true},
      {"folder/unit.pas", "real", "unit.pas", true},
      {"folder//sub/../unit.pas", "real", "unit.pas", true},
      {"dangling.pas", "real", "new.pas", false},
      {"real/missing.pas", "real", "missing.pas", false},
      {"real/", "real", ".", true},
      {"folder", "", "real", true},
  };
  for (const LocateCase& c : cases) {
    SCOPED_TRACE(c.path);
    FileLocation location;
    const IoResult located = LocateFile(c.path, location);
    ASSERT_TRUE(located.Ok()) << located.Reason();
    const fs::path expected = *c.folder ? scratch_.Path() / c.folder : scratch_.Path();
    EXPECT_EQ(FolderOf(location.folder.Get()), expected.string());
    EXPECT_EQ(location.name, c.name);
    EXPECT_EQ(location.exists, c.exists);
  }
}

TEST_F(LocateFileTest, FailsAsOpeningThePathWould) {
  using namespace std::string_literals;
  const std::vector<std::pair<std::string, const char*>> cases = {
      {"", "No such file or directory"},
      {"missing/unit.pas", "No such file or directory"},
      {"real/unit.pas/x", "Not a directory"},
      {"loop1.pas", "Too many levels of symbolic links"},
      // No name holds a NUL: the system would stop at it and find "real" instead.
      {"real\0/unit.pas"s, "Invalid argument"},
  };
  for (const auto& [path, reason] : cases) {
    SCOPED_TRACE(path);
    FileLocation location;
    const IoResult located = LocateFile(path, location);
    EXPECT_FALSE(located.Ok());
    EXPECT_EQ(located.Reason(), reason);
  }
  errno = 0;
  EXPECT_EQ(OpenPath("real\0/unit.pas"s, O_RDONLY | O_CLOEXEC), -1);
  EXPECT_EQ(errno, EINVAL);
}

// A path longer than PATH_MAX is walked one name at a time.
TEST_F(LocateFileTest, TakesPathsLongerThanPathMax) {
  std::string longPath;
  while (longPath.size() <= PATH_MAX) longPath += "real/../";
  longPath += "chain.pas";
  FileLocation location;
  const IoResult located = LocateFile(longPath, location);
  ASSERT_TRUE(located.Ok()) << located.Reason();
  EXPECT_EQ(location.name, "unit.pas");

  const UniqueFd opened(OpenPath(longPath, O_RDONLY | O_CLOEXEC));
  ASSERT_TRUE(opened.IsOpen()) << std::strerror(errno);
  std::string content;
  ASSERT_TRUE(ReadWholeFile(longPath, content).Ok());
  EXPECT_EQ(content, "unit");
}

}  // namespace
}  // namespace tabrosa
