// Folders listed through a handle held open: subfolders are opened from their parent by bare
// name, so a tree deeper than PATH_MAX is listed like any other, and a link is only followed
// when asked to.
#include "fileio/folder_listing.h"

#include <limits.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/deep_folder.h"
#include "tests/support/scratch_folder.h"

namespace tabrosa {
namespace {

namespace fs = std::filesystem;
using cli::testing::DeepFolder;
using cli::testing::ScratchFolder;
using cli::testing::WriteBytes;

// "name:kind" for each entry, sorted.
std::string Describe(std::vector<FolderEntry> entries) {
  // The expected strings hold whatever order the system returns entries in, since sorting by name
  // fixes it here.
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  std::string text;
  for (const FolderEntry& entry : entries) {
    // The kind is printed as the enumerator's number, so a file reads "u.pas:0" and a folder
    // "sub:1". Each entry ends in a space, the last one too, which is why the expected strings do.
    text += entry.name + ":" + std::to_string(static_cast<int>(entry.kind)) + " ";
  }
  return text;
}

TEST(FolderHandle, OpensEachFolderFromItsParentAtAnyDepth) {
  DeepFolder deep;
  deep.Put("u.pas", "x");
  deep.MakeFolder("sub");
  FolderHandle folder;
  ASSERT_TRUE(folder.Open(deep.Scratch().Path().string()).Ok());
  // Takes one name off the front per round: "a/b/" gives "a" and leaves "b/". Dropping one
  // character more than the name removes its slash as well, so the loop ends once the string is
  // empty.
  std::string rest = deep.RelativePath();
  while (!rest.empty()) {
    const std::string name = rest.substr(0, rest.find('/'));
    rest.erase(0, name.size() + 1);
    FolderHandle inner;
    const IoResult opened = inner.OpenIn(folder, name, false);
    ASSERT_TRUE(opened.Ok()) << opened.Reason();
    // The folder just opened becomes the parent for the next round. This comes after OpenIn
    // because the previous handle is what the name is looked up in.
    folder = std::move(inner);
  }
  std::vector<FolderEntry> entries;
  ASSERT_TRUE(folder.List(entries).Ok());
  EXPECT_EQ(Describe(entries), "sub:1 u.pas:0 ");
  // Listed again from the start.
  ASSERT_TRUE(folder.List(entries).Ok());
  // The same vector is passed in again while still holding two entries, so a List that appended
  // would give four.
  EXPECT_EQ(entries.size(), 2u);

  const std::string path = deep.Scratch().Path().string() + "/" + deep.RelativePath();
  // Makes sure the path really is over the limit; otherwise the listing by full path below would
  // prove nothing.
  ASSERT_GT(path.size(), static_cast<std::size_t>(PATH_MAX));
  ASSERT_TRUE(ListFolder(path, entries).Ok());
  EXPECT_EQ(Describe(entries), "sub:1 u.pas:0 ");
}

// The links are made relative to the scratch folder, so "link" leads to its "real" folder and
// "file-link" to the file inside that.
TEST(FolderHandle, FollowsALinkOnlyWhenAsked) {
  ScratchFolder scratch;
  fs::create_directory(scratch.Path() / "real");
  WriteBytes(scratch.Path() / "real" / "u.pas", "x");
  fs::create_directory_symlink("real", scratch.Path() / "link");
  fs::create_symlink("real/u.pas", scratch.Path() / "file-link");
  FolderHandle top;
  ASSERT_TRUE(top.Open(scratch.Path().string()).Ok());
  EXPECT_EQ(top.KindBehindLink("link"), EntryKind::kFolder);
  EXPECT_EQ(top.KindBehindLink("file-link"), EntryKind::kFile);
  // A name that isn't there is reported as kOther, the same call having no separate way to fail.
  EXPECT_EQ(top.KindBehindLink("missing"), EntryKind::kOther);

  FolderHandle inner;
  EXPECT_FALSE(inner.OpenIn(top, "link", false).Ok());
  // Following links is allowed here, yet the open still fails because the link ends at a file and
  // not at a folder.
  EXPECT_FALSE(inner.OpenIn(top, "file-link", true).Ok());
  ASSERT_TRUE(inner.OpenIn(top, "link", true).Ok());
  std::vector<FolderEntry> entries;
  ASSERT_TRUE(inner.List(entries).Ok());
  EXPECT_EQ(Describe(entries), "u.pas:0 ");
  FolderHandle real;
  ASSERT_TRUE(real.OpenIn(top, "real", false).Ok());
  // A folder has one identity whether it was opened through a link or by its own name.
  EXPECT_EQ(real.Id(), inner.Id());
}

TEST(FolderHandle, FailsWithTheSystemsReason) {
  ScratchFolder scratch;
  WriteBytes(scratch.Path() / "file", "x");
  FolderHandle folder;
  EXPECT_EQ(folder.Open(scratch.File("missing")).Reason(), "No such file or directory");
  EXPECT_EQ(folder.Open(scratch.File("file")).Reason(), "Not a directory");
  // Both opens failed, so the handle has no folder to identify.
  EXPECT_FALSE(folder.Id());
}

}  // namespace
}  // namespace tabrosa
