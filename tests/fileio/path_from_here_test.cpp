// PathFromCurrentFolder: how a diff names a file so that it applies from the current folder;
// ".." and absolute paths are resolved by the system, and a file outside has no such name.
#include "fileio/path_from_here.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace tabrosa {
namespace {

namespace fs = std::filesystem;
using cli::testing::InFolder;
using cli::testing::ScratchFolder;
using cli::testing::WriteBytes;

struct PathCase {
  std::string given;  // "$" stands for the current folder's absolute path, "@" for its name
  std::optional<std::string> expected;
};

// A scratch folder "work" holding sub/, a link "out" to the scratch folder's other folder
// "elsewhere", and "in" a link to work/sub; the tests run in work.
TEST(PathFromCurrentFolder, NamesTheFileAsSeenFromHere) {
  ScratchFolder scratch;
  const fs::path work = fs::canonical(scratch.Path()) / "work";
  fs::create_directories(work / "sub");
  fs::create_directories(scratch.Path() / "elsewhere");
  fs::create_directory_symlink(scratch.Path() / "elsewhere", work / "out");
  fs::create_directory_symlink(work / "sub", scratch.Path() / "in");
  const InFolder here(work);
  const std::string cwd = work.string();
  const std::string name = work.filename().string();
  const std::string linked = (scratch.Path() / "in").string();

  const std::vector<PathCase> cases = {
      {"x.pas", "x.pas"},
      {"./x.pas", "x.pas"},
      {"././sub//x.pas", "sub/x.pas"},
      {"sub/./x.pas", "sub/x.pas"},
      {"$/x.pas", "x.pas"},
      {"$/sub/x.pas", "sub/x.pas"},
      {"$//sub/./x.pas", "sub/x.pas"},
      {"sub/../x.pas", "x.pas"},
      {"../@/sub/x.pas", "sub/x.pas"},
      {"$/../@/x.pas", "x.pas"},
      {linked + "/x.pas", "sub/x.pas"},
      {"../x.pas", std::nullopt},
      {"../elsewhere/x.pas", std::nullopt},
      {"/x.pas", std::nullopt},
      {"$/../x.pas", std::nullopt},
      // ".." after a link leaves the link's target, not the folder the link is in.
      {"out/../x.pas", std::nullopt},
      {"sub/..", std::nullopt},
      {"missing/../x.pas", std::nullopt},
  };
  for (const PathCase& c : cases) {
    std::string given;
    for (const char ch : c.given) {
      given += ch == '$' ? cwd : ch == '@' ? name : std::string(1, ch);
    }
    EXPECT_EQ(PathFromCurrentFolder(given), c.expected) << given;
  }
}

// In the root folder every absolute path is inside.
TEST(PathFromCurrentFolder, FromTheRootFolder) {
  const InFolder here("/");
  EXPECT_EQ(PathFromCurrentFolder("/usr/x.pas"), "usr/x.pas");
  EXPECT_EQ(PathFromCurrentFolder("/usr/../x.pas"), "x.pas");
}

}  // namespace
}  // namespace tabrosa
