// What a path leads to: the same file by every path, links and hard links included, paths
// longer than PATH_MAX too.
#include "fileio/file_status.h"

#include <limits.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/deep_folder.h"
#include "tests/support/scratch_folder.h"

namespace tabrosa {
namespace {

namespace fs = std::filesystem;
using cli::testing::DeepFolder;
using cli::testing::ScratchFolder;
using cli::testing::WriteBytes;

TEST(IdOfFile, IsTheSameByEveryPath) {
  ScratchFolder folder;
  WriteBytes(folder.Path() / "a.pas", "x");
  WriteBytes(folder.Path() / "b.pas", "x");
  fs::create_symlink("a.pas", folder.Path() / "link.pas");
  fs::create_hard_link(folder.Path() / "a.pas", folder.Path() / "hard.pas");
  const auto a = IdOfFile(folder.File("a.pas"));
  ASSERT_TRUE(a);
  EXPECT_EQ(IdOfFile(folder.File("link.pas")), a);
  EXPECT_EQ(IdOfFile(folder.File("hard.pas")), a);
  EXPECT_EQ(IdOfFile(folder.Path().string() + "/./a.pas"), a);
  EXPECT_NE(IdOfFile(folder.File("b.pas")), a);
  EXPECT_FALSE(IdOfFile(folder.File("missing.pas")));
}

TEST(FileStatus, TakesPathsLongerThanPathMax) {
  DeepFolder deep;
  deep.Put("u.pas", "x");
  deep.MakeFolder("sub");
  const std::string path = deep.Scratch().Path().string() + "/" + deep.RelativePath();
  ASSERT_GT(path.size(), static_cast<std::size_t>(PATH_MAX));
  EXPECT_TRUE(IsFolder(path + "sub"));
  EXPECT_FALSE(IsFolder(path + "u.pas"));
  EXPECT_TRUE(IdOfFile(path + "u.pas"));
  EXPECT_NE(IdOfFile(path + "u.pas"), IdOfFile(path + "sub"));
  EXPECT_FALSE(IdOfFile(path + "missing.pas"));
}

// No name holds a NUL: a path with one names nothing, rather than the file its first part
// would name.
TEST(FileStatus, APathHoldingANulNamesNothing) {
  ScratchFolder folder;
  fs::create_directory(folder.Path() / "sub");
  EXPECT_FALSE(IsFolder(folder.File("sub") + std::string(1, '\0') + "x"));
  EXPECT_FALSE(IdOfFile(folder.File("sub") + std::string(1, '\0') + "x"));
}

}  // namespace
}  // namespace tabrosa
