// Files rewritten and written under names in any script, on real temporary folders, through the
// portable headers: the content arrives whole, nothing is left beside it, and what cannot be
// rewritten is refused before anything changes. Runs on every system.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fileio/atomic_file_write.h"
#include "fileio/file_io.h"
#include "fileio/folder_listing.h"
#include "tests/support/scratch_folder.h"

namespace tabrosa {
namespace {

namespace fs = std::filesystem;
using cli::testing::ReadBytes;
using cli::testing::ScratchFolder;
using cli::testing::Utf8Path;
using cli::testing::WriteBytes;

// Going through char8_t makes the path read the bytes as UTF-8 on every system. A path built from
// a plain char string uses the system's narrow encoding, which on Windows need not be UTF-8.
fs::path PathOfUtf8(std::string_view text) {
  return fs::path(std::u8string(text.begin(), text.end()));
}

// The names in `folder`, sorted, in UTF-8.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(Utf8Path(entry.path().filename()));
  }
  // A directory iterator gives entries in no specified order, so the names are sorted before they
  // are compared.
  std::sort(names.begin(), names.end());
  return names;
}

struct NameCase {
  // Becomes the last part of the test's name, where GoogleTest takes only ASCII letters, digits
  // and underscores; the file name itself could not serve there.
  const char* label;
  const char* name;  // UTF-8
};

void PrintTo(const NameCase& name, std::ostream* out) {
  *out << name.label;
}

class FileRewriteNames : public ::testing::TestWithParam<NameCase> {};

// Runs the steps of a rewrite in order on one object: locate, check the kind, read, replace. The
// "\r\n" in both contents shows that line breaks pass through untranslated.
TEST_P(FileRewriteNames, GivesTheFileItsNewContentAndLeavesNothingBeside) {
  const ScratchFolder folder;
  const fs::path file = folder.Path() / PathOfUtf8(GetParam().name);
  WriteBytes(file, "old\r\n");

  FileRewrite rewrite;
  ASSERT_TRUE(rewrite.Locate(Utf8Path(file)).Ok());
  ASSERT_TRUE(rewrite.CheckRegularFile().Ok());
  std::string content;
  ASSERT_TRUE(rewrite.Read(content).Ok());
  EXPECT_EQ(content, "old\r\n");
  const IoResult replaced = rewrite.Replace("new\r\n");
  ASSERT_TRUE(replaced.Ok()) << replaced.Reason();

  EXPECT_EQ(ReadBytes(file), "new\r\n");
  // Comparing the whole folder catches two things at once: a temporary file left behind, and a
  // file that came back under a differently encoded name.
  EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{GetParam().name});
}

// The first call finds no file and must create it; the second finds one and must replace its
// content instead of adding to it.
TEST_P(FileRewriteNames, WriteFileContentCreatesAndReplaces) {
  const ScratchFolder folder;
  const fs::path file = folder.Path() / PathOfUtf8(GetParam().name);
  ASSERT_TRUE(WriteFileContent(Utf8Path(file), "first").Ok());
  EXPECT_EQ(ReadBytes(file), "first");
  ASSERT_TRUE(WriteFileContent(Utf8Path(file), "second").Ok());
  EXPECT_EQ(ReadBytes(file), "second");
  EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{GetParam().name});
}

TEST_P(FileRewriteNames, ListFolderNamesTheFileAsItIs) {
  const ScratchFolder folder;
  WriteBytes(folder.Path() / PathOfUtf8(GetParam().name), "x");
  std::vector<FolderEntry> entries;
  ASSERT_TRUE(ListFolder(Utf8Path(folder.Path()), entries).Ok());
  // A count of one also shows that "." and ".." are not listed. It is an ASSERT because the next
  // lines read entries[0].
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, GetParam().name);
  EXPECT_EQ(entries[0].kind, EntryKind::kFile);
}

// The accented name is split after "\xBC" because a hex escape takes in every hex digit that
// follows, and the "be" of "ber" would be read as part of it. The other escapes end at a
// backslash, a full stop or the closing quote.
INSTANTIATE_TEST_SUITE_P(Names, FileRewriteNames,
                         ::testing::Values(NameCase{"Plain", "unit.pas"},
                                           NameCase{"Space", "my unit.pas"},
                                           NameCase{"Accents",
                                                    "\xC3\xBC"
                                                    "ber_caf\xC3\xA9.pas"},
                                           NameCase{"Cjk", "\xE6\x97\xA5\xE6\x9C\xAC.pas"},
                                           NameCase{"Greek", "\xCE\xB1\xCE\xB2\xCE\xB3.pas"}),
                         [](const auto& info) { return std::string(info.param.label); });

// Locate itself fails here, before any content is offered. The reason is only required to be
// non-empty, as its wording differs between systems.
TEST(FileRewrite, AMissingFileIsNotFoundAndNotMade) {
  const ScratchFolder folder;
  FileRewrite rewrite;
  const IoResult located = rewrite.Locate(Utf8Path(folder.Path() / "missing.pas"));
  EXPECT_FALSE(located.Ok());
  EXPECT_FALSE(located.Reason().empty());
  EXPECT_TRUE(Names(folder.Path()).empty());
}

// Locate accepts a folder, since the name exists; it is CheckRegularFile that refuses it. A caller
// that needs this refusal early must make that second call.
TEST(FileRewrite, AFolderIsNoRegularFile) {
  const ScratchFolder folder;
  fs::create_directory(folder.Path() / "unit.pas");
  FileRewrite rewrite;
  ASSERT_TRUE(rewrite.Locate(Utf8Path(folder.Path() / "unit.pas")).Ok());
  const IoResult regular = rewrite.CheckRegularFile();
  EXPECT_FALSE(regular.Ok());
  EXPECT_EQ(regular.Reason(), kNotARegularFile);
}

TEST(ReadWholeFile, ReadsBytesAsTheyAre) {
  const ScratchFolder folder;
  // The length is given because the bytes contain a zero, at which a plain C string would end.
  // "\x1A" and the mixed line breaks are bytes that reading in text mode on Windows would alter or
  // stop at.
  const std::string bytes("a\r\nb\rc\n\x1A\0d", 10);
  WriteBytes(folder.Path() / "bytes.pas", bytes);
  std::string content;
  ASSERT_TRUE(ReadWholeFile(Utf8Path(folder.Path() / "bytes.pas"), content).Ok());
  EXPECT_EQ(content, bytes);
}

TEST(ListFolder, MarksNamesStartingWithADotHidden) {
  const ScratchFolder folder;
  WriteBytes(folder.Path() / ".hidden.pas", "x");
  WriteBytes(folder.Path() / "shown.pas", "x");
  fs::create_directory(folder.Path() / "sub");
  std::vector<FolderEntry> entries;
  ASSERT_TRUE(ListFolder(Utf8Path(folder.Path()), entries).Ok());
  // After sorting, "." comes before the letters and "shown.pas" before "sub", which fixes the
  // indexes used below.
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_TRUE(entries[0].hidden);
  EXPECT_FALSE(entries[1].hidden);
  EXPECT_EQ(entries[2].kind, EntryKind::kFolder);
}

}  // namespace
}  // namespace tabrosa
