// What main's POSIX tests ask of FileReplacement, FileContent and PathFromCurrentFolder, on
// Windows: pieces replace the file only at Commit and keep its attributes; a file changed or
// locked while the pieces came is left as it is, without a temporary file; a diff's path is
// spelled with "/" and found through absolute paths, "..", junctions and either separator. Built
// only for Windows.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fileio/atomic_file_write.h"
#include "fileio/file_io.h"
#include "fileio/folder_listing.h"
#include "fileio/path_from_here.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/time_put_back.h"
#include "tests/support/windows_files.h"

namespace tabrosa {
namespace {

namespace fs = std::filesystem;
using cli::testing::AddFileAttribute;
using cli::testing::FileAttribute;
using cli::testing::FolderLink;
using cli::testing::InFolder;
using cli::testing::LockedFile;
using cli::testing::ReadBytes;
using cli::testing::ScratchFolder;
using cli::testing::Utf8Path;
using cli::testing::WriteAndPutTimeBack;
using cli::testing::WriteBytes;

std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(Utf8Path(entry.path().filename()));
  }
  return names;
}

// A file read whole through `rewrite`, ready for its replacement to begin.
void Open(const fs::path& file, FileRewrite& rewrite) {
  ASSERT_TRUE(rewrite.Locate(Utf8Path(file)).Ok());
  FileContent content;
  ASSERT_TRUE(rewrite.Read(content).Ok());
}

TEST(WindowsFileReplacement, PiecesReplaceTheFileOnlyAtCommitAndKeepItsAttributes) {
  const ScratchFolder folder;
  const fs::path file = folder.Path() / "unit.pas";
  WriteBytes(file, "old");
  ASSERT_TRUE(AddFileAttribute(file, FileAttribute::kHidden));
  FileRewrite rewrite;
  Open(file, rewrite);

  FileReplacement replacement;
  ASSERT_TRUE(rewrite.BeginReplacement(replacement).Ok());
  EXPECT_TRUE(replacement.Started());
  for (const std::string_view piece : {"new ", "", "content"}) {
    ASSERT_TRUE(replacement.Write(piece).Ok());
  }
  EXPECT_EQ(ReadBytes(file), "old") << "not before Commit";
  const IoResult committed = replacement.Commit();
  ASSERT_TRUE(committed.Ok()) << committed.Reason();
  EXPECT_FALSE(replacement.Started());
  EXPECT_EQ(ReadBytes(file), "new content");
  EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"unit.pas"});
  std::vector<FolderEntry> entries;
  ASSERT_TRUE(ListFolder(Utf8Path(folder.Path()), entries).Ok());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_TRUE(entries[0].hidden);
}

TEST(WindowsFileReplacement, GivenUpItLeavesTheFileAndNoTemporaryFile) {
  const ScratchFolder folder;
  const fs::path file = folder.Path() / "unit.pas";
  WriteBytes(file, "old");
  FileRewrite rewrite;
  Open(file, rewrite);
  {
    FileReplacement replacement;
    ASSERT_TRUE(rewrite.BeginReplacement(replacement).Ok());
    ASSERT_TRUE(replacement.Write("half").Ok());
    EXPECT_EQ(NamesIn(folder.Path()).size(), 2u) << "the temporary file beside it";
  }
  EXPECT_EQ(ReadBytes(file), "old");
  EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"unit.pas"});
}

// What happens to the file between the replacement's beginning and its Commit.
struct Interference {
  const char* name;
  bool lock;                 // another program holds it locked at Commit
  const char* writtenBy;     // another program writes this to it, or nullptr
  const char* expected;      // the file's content afterwards
  bool timePutBack = false;  // and gives the file back its time of last writing
};

class WindowsFileReplacementMeanwhile : public ::testing::TestWithParam<Interference> {};

TEST_P(WindowsFileReplacementMeanwhile, LeavesTheFileAsItIsAndNoTemporaryFile) {
  const Interference& c = GetParam();
  const ScratchFolder folder;
  const fs::path file = folder.Path() / "unit.pas";
  WriteBytes(file, "old");
  FileRewrite rewrite;
  Open(file, rewrite);
  FileReplacement replacement;
  ASSERT_TRUE(rewrite.BeginReplacement(replacement).Ok());
  ASSERT_TRUE(replacement.Write("new").Ok());
  if (c.writtenBy != nullptr && c.timePutBack) {
    ASSERT_TRUE(WriteAndPutTimeBack(file, c.writtenBy)) << "the change time never moved";
  } else if (c.writtenBy != nullptr) {
    WriteBytes(file, c.writtenBy);
  }
  std::optional<LockedFile> locked;
  if (c.lock) {
    locked.emplace(file);
    ASSERT_TRUE(locked->IsLocked());
  }
  const IoResult committed = replacement.Commit();
  EXPECT_FALSE(committed.Ok());
  EXPECT_FALSE(committed.Reason().empty());
  locked.reset();
  EXPECT_EQ(ReadBytes(file), c.expected);
  EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"unit.pas"});
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowsFileReplacementMeanwhile,
                         ::testing::Values(Interference{"Locked", true, nullptr, "old"},
                                           Interference{"Written", false, "theirs", "theirs"},
                                           Interference{"SameSizeItsTimePutBack", false, "NEW",
                                                        "NEW", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WindowsFileReplacement, IsRefusedForAReadOnlyFile) {
  const ScratchFolder folder;
  const fs::path file = folder.Path() / "unit.pas";
  WriteBytes(file, "old");
  ASSERT_TRUE(AddFileAttribute(file, FileAttribute::kReadOnly));
  FileRewrite rewrite;
  Open(file, rewrite);
  FileReplacement replacement;
  EXPECT_FALSE(rewrite.BeginReplacement(replacement).Ok());
  EXPECT_FALSE(replacement.Started());
  EXPECT_EQ(ReadBytes(file), "old");
  EXPECT_EQ(NamesIn(folder.Path()).size(), 1u);
}

TEST(WindowsFileContent, HoldsWhatWasReadOfFilesOfAnySize) {
  const ScratchFolder folder;
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{200'000}}) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7);
    const fs::path file = folder.Path() / ("f" + std::to_string(size));
    WriteBytes(file, bytes);
    FileContent content;
    ASSERT_TRUE(ReadWholeFile(Utf8Path(file), content).Ok());
    EXPECT_EQ(content.View(), bytes) << size;
    FileRewrite rewrite;
    ASSERT_TRUE(rewrite.Locate(Utf8Path(file)).Ok());
    FileContent again;
    ASSERT_TRUE(rewrite.Read(again).Ok());
    EXPECT_EQ(again.View(), bytes) << size;
  }
}

// A scratch folder "work" holding sub\, a junction "in" to work\sub, and "out" a junction to
// the scratch folder's other folder "elsewhere"; the tests run in work.
TEST(WindowsPathFromCurrentFolder, NamesTheFileWithSlashesAsSeenFromHere) {
  const ScratchFolder scratch;
  const fs::path work = scratch.Path() / "work";
  fs::create_directories(work / "sub");
  fs::create_directories(scratch.Path() / "elsewhere");
  const FolderLink in(work / "sub", work / "in");
  const FolderLink out(scratch.Path() / "elsewhere", work / "out");
  const InFolder here(work);
  const std::string absolute = Utf8Path(fs::current_path());
  struct Case {
    std::string given;
    std::optional<std::string> expected;
  };
  std::vector<Case> cases = {
      {"a.pas", "a.pas"},
      {"sub\\a.pas", "sub/a.pas"},
      {".\\sub//a.pas", "sub/a.pas"},
      {"sub\\..\\a.pas", "a.pas"},
      {absolute + "\\sub\\a.pas", "sub/a.pas"},
      {absolute + "/a.pas", "a.pas"},
      {"..\\work\\sub\\a.pas", "sub/a.pas"},
      {"..\\a.pas", std::nullopt},
      // Windows takes ".." by its name, before any junction is followed.
      {"out\\..\\a.pas", "a.pas"},
  };
  // A junction leads where it leads: the file is named from there.
  if (in.Made()) cases.push_back({absolute + "\\in\\a.pas", "sub/a.pas"});
  if (out.Made()) cases.push_back({absolute + "\\out\\a.pas", std::nullopt});
  for (const Case& c : cases) {
    EXPECT_EQ(PathFromCurrentFolder(c.given), c.expected) << c.given;
  }
}

}  // namespace
}  // namespace tabrosa
