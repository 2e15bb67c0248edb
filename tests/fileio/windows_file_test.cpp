// What only Windows has, through the portable headers: read-only and hidden attributes,
// files that another program holds locked or writes to meanwhile, paths longer than MAX_PATH
// and junctions. Built only for Windows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fileio/atomic_file_write.h"
#include "fileio/file_io.h"
#include "fileio/folder_listing.h"
#include "fileio/output_folder.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/time_put_back.h"
#include "tests/support/windows_files.h"

namespace tabrosa {
namespace {

namespace fs = std::filesystem;
using cli::testing::AddFileAttribute;
using cli::testing::FileAttribute;
using cli::testing::FolderLink;
using cli::testing::LockedFile;
using cli::testing::ReadBytes;
using cli::testing::ScratchFolder;
using cli::testing::Utf8Path;
using cli::testing::WriteAndPutTimeBack;
using cli::testing::WriteBytes;

// Counts direct children, files and folders alike. The tests use it to show that no temporary file
// stays behind.
std::size_t EntriesIn(const fs::path& folder) {
  return static_cast<std::size_t>(
      std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// A rewrite of `file` that gets as far as the replacement.
IoResult RewriteTo(const fs::path& file, std::string_view data) {
  // The steps must run in this order, and the first failure is returned. The content read is
  // dropped, but Read cannot be left out: Replace refuses a file that changed since it was read.
  FileRewrite rewrite;
  if (IoResult located = rewrite.Locate(Utf8Path(file)); !located.Ok()) return located;
  std::string content;
  if (IoResult read = rewrite.Read(content); !read.Ok()) return read;
  return rewrite.Replace(data);
}

TEST(WindowsFileRewrite, LeavesAReadOnlyFileAsItIs) {
  const ScratchFolder folder;
  const fs::path file = folder.Path() / "unit.pas";
  WriteBytes(file, "old");
  ASSERT_TRUE(AddFileAttribute(file, FileAttribute::kReadOnly));
  // The refusal may come from any of RewriteTo's three steps; the test asks only that there is
  // one, with a reason.
  const IoResult replaced = RewriteTo(file, "new");
  EXPECT_FALSE(replaced.Ok());
  EXPECT_FALSE(replaced.Reason().empty());
  EXPECT_EQ(ReadBytes(file), "old");
  EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST(WindowsFileRewrite, LeavesAFileLockedByAnotherProgramAsItIs) {
  const ScratchFolder folder;
  const fs::path file = folder.Path() / "unit.pas";
  WriteBytes(file, "old");
  // The steps are spelled out instead of calling RewriteTo, so that the lock can be taken after
  // Read and it is Replace that meets it.
  FileRewrite rewrite;
  ASSERT_TRUE(rewrite.Locate(Utf8Path(file)).Ok());
  std::string content;
  ASSERT_TRUE(rewrite.Read(content).Ok());
  {
    // The block ends the lock's life before the file is read back below.
    const LockedFile locked(file);
    ASSERT_TRUE(locked.IsLocked());
    const IoResult replaced = rewrite.Replace("new");
    EXPECT_FALSE(replaced.Ok());
    EXPECT_FALSE(replaced.Reason().empty());
  }
  EXPECT_EQ(ReadBytes(file), "old");
  EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

// What another program does to the file after it was read, and what it leaves: the content
// of a regular file, or nullptr.
struct WindowsChange {
  const char* name;
  bool (*apply)(const fs::path& file);
  const char* left;
};

// Whatever another program did, the rewrite leaves what it left, with the reason messages give
// on every system ("'u.pas' changed while it was being formatted; left as it is").
TEST(WindowsFileRewrite, LeavesAFileChangedSinceItWasReadAsItIs) {
  const WindowsChange changes[] = {
      {"written with another size",
       [](const fs::path& file) {
         WriteBytes(file, "another program's");
         return true;
       },
       "another program's"},
      // As a program that keeps the time of last writing does: only the change time tells.
      {"written at the same size, the time put back",
       [](const fs::path& file) { return WriteAndPutTimeBack(file, "NEW"); }, "NEW"},
      {"saved by rename",
       [](const fs::path& file) {
         WriteBytes(file.string() + ".new", "NEW");
         fs::rename(file.string() + ".new", file);
         return true;
       },
       "NEW"},
      {"removed", [](const fs::path& file) { return fs::remove(file); }, nullptr},
      {"replaced by a folder",
       [](const fs::path& file) { return fs::remove(file) && fs::create_directory(file); },
       nullptr},
  };
  for (const WindowsChange& change : changes) {
    SCOPED_TRACE(change.name);
    const ScratchFolder folder;
    const fs::path file = folder.Path() / "unit.pas";
    WriteBytes(file, "old");
    FileRewrite rewrite;
    ASSERT_TRUE(rewrite.Locate(Utf8Path(file)).Ok());
    std::string content;
    ASSERT_TRUE(rewrite.Read(content).Ok());
    ASSERT_TRUE(change.apply(file));
    const IoResult replaced = rewrite.Replace("new");
    EXPECT_FALSE(replaced.Ok());
    EXPECT_EQ(replaced.Reason(), kChangedSinceRead);
    EXPECT_EQ(fs::is_regular_file(file), change.left != nullptr);
    if (change.left != nullptr) {
      EXPECT_EQ(ReadBytes(file), change.left);
    }
    EXPECT_EQ(EntriesIn(folder.Path()), fs::exists(file) ? 1u : 0u) << "a temporary file left";
  }
}

// A rewrite ended by force (TerminateProcess) leaves its temporary file, or the old content
// it kept for a moment, beside the file: those of this file that no program holds open are
// named, and none is removed.
TEST(WindowsFileRewrite, NamesWhatARewriteEndedByForceLeftBesideTheFile) {
  const ScratchFolder folder;
  WriteBytes(folder.Path() / "unit.pas", "old");
  const std::vector<std::string> left = {".unit.pas.tabrosa-Ab12Cd",
                                         ".unit.pas.tabrosa-Ab12Cd-old-zZ09yY"};
  // Not this program's random ending, another file's, and one a rewrite under way holds open.
  const std::vector<std::string> others = {
      ".unit.pas.tabrosa-Ab12C",   ".unit.pas.tabrosa-Ab12Cd-old-zZ", ".unit.pas.tabrosa-Ab1_Cd",
      ".other.pas.tabrosa-Ab12Cd", "unit.pas.tabrosa-Ab12Cd",         ".unit.pas.tabrosa-Xy34Zw",
  };
  for (const auto* names : {&left, &others}) {
    for (const std::string& name : *names) WriteBytes(folder.Path() / name, "x");
  }
  fs::create_directory(folder.Path() / ".unit.pas.tabrosa-Fo1der");
  const LockedFile underWay(folder.Path() / ".unit.pas.tabrosa-Xy34Zw");
  ASSERT_TRUE(underWay.IsLocked());
  FileRewrite rewrite;
  ASSERT_TRUE(rewrite.Locate(Utf8Path(folder.Path() / "unit.pas")).Ok());

  EXPECT_EQ(rewrite.LeftBehind(), left);
  EXPECT_EQ(EntriesIn(folder.Path()), 1 + left.size() + others.size() + 1) << "none removed";
}

// If a new file takes the old one's place, the attribute has to be carried over to it. The check
// goes through ListFolder, so it also depends on the hidden flag tested below.
TEST(WindowsFileRewrite, KeepsTheHiddenAttribute) {
  const ScratchFolder folder;
  const fs::path file = folder.Path() / "unit.pas";
  WriteBytes(file, "old");
  ASSERT_TRUE(AddFileAttribute(file, FileAttribute::kHidden));
  ASSERT_TRUE(RewriteTo(file, "new").Ok());
  EXPECT_EQ(ReadBytes(file), "new");
  std::vector<FolderEntry> entries;
  ASSERT_TRUE(ListFolder(Utf8Path(folder.Path()), entries).Ok());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_TRUE(entries[0].hidden);
}

TEST(WindowsListFolder, MarksFilesWithTheHiddenAttributeHidden) {
  const ScratchFolder folder;
  // The name has no leading dot, so the hidden flag can only come from the attribute.
  WriteBytes(folder.Path() / "secret.pas", "x");
  ASSERT_TRUE(AddFileAttribute(folder.Path() / "secret.pas", FileAttribute::kHidden));
  std::vector<FolderEntry> entries;
  ASSERT_TRUE(ListFolder(Utf8Path(folder.Path()), entries).Ok());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_TRUE(entries[0].hidden);
}

// Deeper than MAX_PATH: the folders are made under the "\\?\" prefix, and the program's
// calls get plain paths.
TEST(WindowsLongPaths, ReadAndRewriteAFileBeyondMaxPath) {
  const ScratchFolder folder;
  fs::path deep = folder.Path();
  // Each level adds 28 characters and a separator, so twelve add 348: more than 260 wherever the
  // scratch folder lies.
  for (int level = 0; level < 12; ++level) deep /= "a-folder-name-of-some-length";
  const fs::path file = deep / "unit.pas";
  // Without this length the rest would pass without testing long paths at all.
  ASSERT_GT(file.wstring().size(), 260u);
  // Windows takes a path under this prefix as it stands, without resolving relative parts or
  // turning slashes round, so it has to be made absolute first.
  const fs::path prefixed = L"\\\\?\\" + fs::absolute(file).wstring();
  fs::create_directories(prefixed.parent_path());
  WriteBytes(prefixed, "old");

  std::string content;
  const IoResult read = ReadWholeFile(Utf8Path(file), content);
  ASSERT_TRUE(read.Ok()) << read.Reason();
  EXPECT_EQ(content, "old");
  const IoResult replaced = RewriteTo(file, "new");
  ASSERT_TRUE(replaced.Ok()) << replaced.Reason();
  // Read back through the prefixed path, so that only the functions under test have to cope with
  // the long plain one.
  EXPECT_EQ(ReadBytes(prefixed), "new");
  std::vector<FolderEntry> entries;
  ASSERT_TRUE(ListFolder(Utf8Path(deep), entries).Ok());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "unit.pas");
}

TEST(WindowsJunctions, AreListedAsLinks) {
  const ScratchFolder folder;
  fs::create_directory(folder.Path() / "target");
  const FolderLink link(folder.Path() / "target", folder.Path() / "junction");
  if (!link.Made()) {
    GTEST_SKIP() << "this system makes no folder links";
  }
  std::vector<FolderEntry> entries;
  ASSERT_TRUE(ListFolder(Utf8Path(folder.Path()), entries).Ok());
  // The target folder and the junction. The junction is looked up by name because the test does
  // not rely on the order of the listing.
  ASSERT_EQ(entries.size(), 2u);
  const auto junction = std::find_if(entries.begin(), entries.end(),
                                     [](const FolderEntry& e) { return e.name == "junction"; });
  // Must be an ASSERT: the next line dereferences the iterator.
  ASSERT_NE(junction, entries.end());
  EXPECT_EQ(junction->kind, EntryKind::kLink);
  // The listing describes the link itself, while KindBehindLink follows it to the folder it leads
  // to.
  EXPECT_EQ(KindBehindLink(Utf8Path(folder.Path() / "junction")), EntryKind::kFolder);
}

TEST(WindowsJunctions, AreNoOutputFolder) {
  const ScratchFolder folder;
  fs::create_directory(folder.Path() / "elsewhere");
  const FolderLink link(folder.Path() / "elsewhere", folder.Path() / "Tabrosa");
  if (!link.Made()) {
    GTEST_SKIP() << "this system makes no folder links";
  }
  SourceFolder source;
  ASSERT_TRUE(source.Open(Utf8Path(folder.Path())).Ok());
  OutputFolder output;
  IoResult why = IoResult::Success();
  // A link that already bears the wanted name is reported as kLink and not used as the folder; the
  // count below shows that nothing was put behind it.
  EXPECT_EQ(output.MakeIn(source, "Tabrosa", why), OutputFolderState::kLink);
  EXPECT_EQ(EntriesIn(folder.Path() / "elsewhere"), 0u);
}

TEST(WindowsOutputFolder, WritesFilesIntoAFolderItMade) {
  const ScratchFolder folder;
  SourceFolder source;
  ASSERT_TRUE(source.Open(Utf8Path(folder.Path())).Ok());
  OutputFolder output;
  IoResult why = IoResult::Success();
  ASSERT_EQ(output.MakeIn(source, "Tabrosa", why), OutputFolderState::kOpen) << why.Reason();
  ASSERT_TRUE(output.WriteFile("unit.pas", "first").Ok());
  // A second write under the same name replaces the first file's content instead of failing.
  ASSERT_TRUE(output.WriteFile("unit.pas", "second").Ok());
  EXPECT_FALSE(output.WriteFile("..\\escape.pas", "x").Ok());
  // On NTFS this name would mean a second stream of unit.pas. A stream is not listed as an entry,
  // so the counts below would not show it and the refusal itself has to be checked.
  EXPECT_FALSE(output.WriteFile("unit.pas:stream", "x").Ok());
  EXPECT_EQ(ReadBytes(folder.Path() / "Tabrosa" / "unit.pas"), "second");
  EXPECT_EQ(EntriesIn(folder.Path() / "Tabrosa"), 1u);
  // Only the output folder is here, so "..\escape.pas" did not land beside it.
  EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

}  // namespace
}  // namespace tabrosa
