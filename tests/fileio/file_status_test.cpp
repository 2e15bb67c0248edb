// What a path leads to: the same file by every path, links and hard links included.
#include "file_status.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "scratch_folder.h"

namespace tabrosa {
namespace {

namespace fs = std::filesystem;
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

}  // namespace
}  // namespace tabrosa
