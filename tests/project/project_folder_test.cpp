// Which files of a folder the Project window lists, and where their results go.
#include "project/project_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "fileio/folder_listing.h"
#include "tests/support/named_pipe.h"
#include "tests/support/scratch_folder.h"

namespace tabrosa {
namespace {

namespace fs = std::filesystem;
using cli::testing::MakeNamedPipe;
using cli::testing::ScratchFolder;
using cli::testing::WriteBytes;

// The names in `folder` in the order the system lists them.
std::vector<std::string> ListingOrder(const std::string& folder) {
  std::vector<FolderEntry> entries;
  // EXPECT, because ASSERT returns without a value and does not compile in a function that returns
  // one.
  EXPECT_TRUE(ListFolder(folder, entries).Ok());
  std::vector<std::string> names;
  for (const FolderEntry& entry : entries) names.push_back(entry.name);
  return names;
}

TEST(ScanFolder, ListsTheSourceFilesOfTheFolderItselfInListingOrder) {
  ScratchFolder folder;
  const fs::path& f = folder.Path();
  // The names the scan must give: the extension counts in any letter case, and a dot file or a
  // link to a regular file is a source too. The set serves only for lookup; its sorted order is
  // not the one expected.
  const std::set<std::string> sources = {"a.pas",         "B.PAS",    "c.Pas",       ".hidden.pas",
                                         "read-only.pas", "link.pas", "two.dots.pas"};
  // The first six names are sources. The other six are near misses, such as "pas" and "xpas"
  // without the dot, or "a.pass" with a letter too many.
  for (const std::string name :
       {"a.pas", "B.PAS", "c.Pas", ".hidden.pas", "read-only.pas", "two.dots.pas", "notes.txt",
        "pas", "xpas", "a.pas.bak", "a.pa", "a.pass"}) {
    WriteBytes(f / name, "begin end;");
  }
  fs::permissions(f / "read-only.pas", fs::perms(0444));
  // A relative target is resolved from the link's own folder, so this one leads to the a.pas
  // written above, while the next leads nowhere and must be left out.
  fs::create_symlink("a.pas", f / "link.pas");
  fs::create_symlink("nowhere.pas", f / "dangling.pas");
  // A device named like a source would never end a read: it is never listed.
  fs::create_symlink("/dev/zero", f / "zero.pas");
  // A folder is not a source even when its name ends in .pas, nor is a link that leads to one.
  fs::create_directory(f / "x.pas");
  fs::create_directory_symlink("x.pas", f / "folder-link.pas");
  MakeNamedPipe(f / "pipe.pas");
  fs::create_directory(f / "Tabrosa");
  // This file and sub/deep.pas have source names but lie one level down, so they would appear only
  // if the scan went into subfolders.
  WriteBytes(f / "Tabrosa" / "result.pas", "");
  fs::create_directory(f / "sub");
  WriteBytes(f / "sub" / "deep.pas", "");

  // The system's listing order is not known beforehand, so the expected list is built from a real
  // listing, keeping only the sources.
  std::vector<std::string> expected;
  for (const std::string& name : ListingOrder(f.string())) {
    if (sources.count(name)) expected.push_back(name);
  }
  // Without this, a source missing from the listing itself would shorten the expected list, and
  // the comparisons below could pass with a file lost.
  ASSERT_EQ(expected.size(), sources.size());

  EXPECT_EQ(ScanFolder(f.string()), expected);
  // A separator at the end of the folder must not change the names or their order.
  EXPECT_EQ(ScanFolder(f.string() + "/"), expected);
}

// A missing path, a plain file, an empty path and an empty folder all give the same empty list, so
// a caller cannot tell them apart by the result.
TEST(ScanFolder, GivesNothingForWhatIsNoFolder) {
  ScratchFolder folder;
  WriteBytes(folder.Path() / "unit.pas", "");
  EXPECT_TRUE(ScanFolder(folder.File("missing")).empty());
  EXPECT_TRUE(ScanFolder(folder.File("unit.pas")).empty());
  EXPECT_TRUE(ScanFolder("").empty());
  fs::create_directory(folder.Path() / "empty");
  EXPECT_TRUE(ScanFolder(folder.File("empty")).empty());
}

// What the root holds depends on the machine, so only the form and type of each name are checked;
// with no sources there, the loop does not run.
TEST(ScanFolder, ListsTheRootAsBareNames) {
  for (const std::string& name : ScanFolder("/")) {
    EXPECT_EQ(name.find('/'), std::string::npos) << name;
    EXPECT_TRUE(fs::is_regular_file("/" + name)) << name;
  }
}

// A folder as given, and the three paths expected from it for a file named a.pas.
struct PathCase {
  std::string folder;
  std::string outputFolder;
  std::string outputFile;
  std::string inputFile;
};

// A separator is added only where the folder does not end in one: "/" gives "/Tabrosa", not
// "//Tabrosa". Relative folders stay relative, so "." gives "./Tabrosa".
TEST(ProjectPaths, JoinTheFolderAndTheNameWithOneSeparator) {
  const std::vector<PathCase> cases = {
      {"/home/dev/src", "/home/dev/src/Tabrosa", "/home/dev/src/Tabrosa/a.pas",
       "/home/dev/src/a.pas"},
      {"/", "/Tabrosa", "/Tabrosa/a.pas", "/a.pas"},
      {"src/", "src/Tabrosa", "src/Tabrosa/a.pas", "src/a.pas"},
      {".", "./Tabrosa", "./Tabrosa/a.pas", "./a.pas"},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.folder);
    EXPECT_EQ(OutputFolderPath(c.folder), c.outputFolder);
    EXPECT_EQ(OutputFilePath(c.folder, "a.pas"), c.outputFile);
    EXPECT_EQ(InputFilePath(c.folder, "a.pas"), c.inputFile);
  }
}

}  // namespace
}  // namespace tabrosa
