// Which files a run takes, in which order: folder walks (the one walker of the command line,
// --project and the Project window), file lists, and what cannot be read.
#include "selection/file_selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "selection/folder_walk.h"
#include "selection/path_list_reader.h"
#include "tests/support/deep_folder.h"
#include "tests/support/named_pipe.h"
#include "tests/support/read_descriptor.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/user_rights.h"

namespace tabrosa::cli {
namespace {

namespace fs = std::filesystem;
using testing::DeepFolder;
using testing::MakeNamedPipe;
using testing::ReadDescriptor;
using testing::ScratchFolder;
using testing::WithoutRootRights;
using testing::WriteBytes;

// Every step as one line: the path of a file ("-" marked "<stdin>"), or "! " and the message.
template <typename Source>
std::vector<std::string> Steps(Source& source) {
  // Turns a walk or a selection into text, so a test can compare results, failures and their order
  // in one equality check. Files and problems stay interleaved as the source gave them.
  std::vector<std::string> steps;
  // An empty optional ends the loop. A problem is a step like any other, so the steps after it are
  // still collected.
  while (auto step = source.Next()) {
    if (const auto* problem = std::get_if<InputProblem>(&*step)) {
      steps.push_back("! " + problem->message);
    } else {
      // Throws std::bad_variant_access if a step holds neither a problem nor a file, so a new kind
      // of step fails the test that meets it instead of being dropped.
      const InputFile& file = std::get<InputFile>(*step);
      steps.push_back(file.isStandardInput ? "<stdin>" : file.path);
    }
  }
  return steps;
}

// GoogleTest builds a new fixture for each test, so each one works with its own ScratchFolder.
class Selection : public ::testing::Test {
 protected:
  // Makes the file `name` (with its folders) under the scratch folder.
  void Put(const std::string& name) {
    // For a plain name such as "a.pas" the parent is the scratch folder itself. create_directories
    // accepts folders that already exist, so several files can share one.
    fs::create_directories((folder_.Path() / name).parent_path());
    WriteBytes(folder_.Path() / name, "x;\n");
  }
  std::string Root() const { return folder_.Path().string(); }

  ScratchFolder folder_;
};

TEST_F(Selection, WalkTakesSourcesOfEveryFolderInBytewiseOrder) {
  // One name for each range of bytes: capitals (0x41 on), "_" (0x5F), small letters (0x61 on) and
  // a UTF-8 name starting with 0xC3. Only c/readme.txt is left out of the result, for its
  // extension; capitals in an extension make no difference.
  for (const char* name : {"b.pas", "B.pas", "a.pas", "a-b.pas", "a/z.pas", "a/sub/y.inc", "A.PP",
                           "c/readme.txt", "c/x.DPR", "z.lpr", "\xC3\xA4.pas", "_.dpk"}) {
    Put(name);
  }
  FolderWalk walk(Root(), WalkRules{});
  // Sorting whole paths would give another order: "/" is 0x2F, after "-" (0x2D) and "." (0x2E), so
  // "a/z.pas" would follow "a.pas". Names are compared within their folder instead, where "a" is a
  // prefix of both others and comes first.
  const std::string r = Root() + "/";
  // A folder's files come where its name sorts: "a" before "a-b.pas".
  EXPECT_EQ(Steps(walk),
            (std::vector<std::string>{r + "A.PP", r + "B.pas", r + "_.dpk", r + "a/sub/y.inc",
                                      r + "a/z.pas", r + "a-b.pas", r + "a.pas", r + "b.pas",
                                      r + "c/x.DPR", r + "z.lpr", r + "\xC3\xA4.pas"}));
}

TEST_F(Selection, WalkSkipsHiddenNamesLinksAndSpecialFiles) {
  Put("unit.pas");
  Put(".hidden/inside.pas");
  Put(".dot.pas");
  Put("real/inner.pas");
  // A relative link target is resolved from the folder that holds the link, so "real" here means
  // the scratch folder's own subfolder.
  fs::create_directory_symlink("real", folder_.Path() / "folder-link");
  fs::create_symlink("unit.pas", folder_.Path() / "file-link.pas");
  fs::create_directory_symlink(".", folder_.Path() / "real" / "loop");
  fs::create_symlink("nowhere.pas", folder_.Path() / "broken.pas");
  // The pipe, like the broken link, has a source extension, so the extension filter alone would
  // not keep it out.
  MakeNamedPipe(folder_.Path() / "pipe.pas");

  FolderWalk walk(Root(), WalkRules{});
  EXPECT_EQ(Steps(walk),
            (std::vector<std::string>{Root() + "/real/inner.pas", Root() + "/unit.pas"}));
}

// The rules on hidden names and links apply to what is found below the root. The root was asked
// for by name, so neither rule excludes it.
TEST_F(Selection, RootIsWalkedWhateverItsNameAndFollowedIfALink) {
  Put(".hidden/inside.pas");
  fs::create_directory_symlink(".hidden", folder_.Path() / "link");
  for (const std::string& root : {Root() + "/.hidden", Root() + "/link", Root() + "/link/"}) {
    FolderWalk walk(root, WalkRules{});
    // A root already ending in a slash gets no second one in the paths.
    const std::string separator = root.ends_with('/') ? "" : "/";
    EXPECT_EQ(Steps(walk), std::vector<std::string>{root + separator + "inside.pas"});
  }
}

// Paths are the root as given joined to the names below it, as a user named the folder.
TEST_F(Selection, WalkJoinsNamesToTheRootAsGiven) {
  Put("src/b.pas");
  Put("src/A.PAS");
  Put("src/sub/c.inc");
  // The working folder belongs to the whole process, so it is saved here and put back at the end.
  // The checks between are EXPECT, not ASSERT, which would return early and leave later tests in
  // this folder.
  const fs::path start = fs::current_path();
  fs::current_path(folder_.Path());
  for (const std::string root : {"src", "src/", "./src"}) {
    SCOPED_TRACE(root);
    const std::string r = root.ends_with('/') ? root : root + "/";
    FolderWalk walk(root, WalkRules{});
    EXPECT_EQ(Steps(walk), (std::vector<std::string>{r + "A.PAS", r + "b.pas", r + "sub/c.inc"}));
  }
  fs::current_path(start);
}

TEST_F(Selection, WalkRulesChooseHiddenNamesLinksDepthAndOrder) {
  Put("b.pas");
  Put("a.pas");
  Put(".hidden.pas");
  Put("sub/deep.pas");
  Put("notes.txt");
  fs::create_symlink("a.pas", folder_.Path() / "link.pas");
  fs::create_symlink("nowhere.pas", folder_.Path() / "broken.pas");
  fs::create_directory_symlink("sub", folder_.Path() / "sub-link");
  // Leads to "sub" itself. With links followed, deep.pas is still expected once under "sub" and
  // once under "sub-link", so a folder reached by two names is walked twice; only a link back into
  // the folder being walked is passed over.
  fs::create_directory_symlink(".", folder_.Path() / "sub" / "loop");
  MakeNamedPipe(folder_.Path() / "pipe.pas");
  const std::string r = Root() + "/";
  struct Case {
    const char* name;
    WalkRules rules;
    std::vector<std::string> files;  // sorted when the walk keeps the listing order
    bool listingOrder = false;
  };
  const std::vector<Case> cases = {
      {"Default", WalkRules{}, {r + "a.pas", r + "b.pas", r + "sub/deep.pas"}},
      {"HiddenNames",
       WalkRules{.hiddenNames = true},
       {r + ".hidden.pas", r + "a.pas", r + "b.pas", r + "sub/deep.pas"}},
      {"NotRecursive", WalkRules{.recursive = false}, {r + "a.pas", r + "b.pas"}},
      // The loop back to the top is met once and passed over.
      {"FollowingLinks",
       WalkRules{.followLinks = true},
       {r + "a.pas", r + "b.pas", r + "link.pas", r + "sub/deep.pas", r + "sub-link/deep.pas"}},
      {"ProjectFolder",
       WalkRules{
           .recursive = false, .hiddenNames = true, .followLinks = true, .bytewiseOrder = false},
       {r + ".hidden.pas", r + "a.pas", r + "b.pas", r + "link.pas"},
       true},
  };
  for (const Case& c : cases) {
    FolderWalk walk(Root(), c.rules);
    std::vector<std::string> steps = Steps(walk);
    // The system lists a folder in no promised order. Only this case is sorted; the others are
    // compared as they come, which checks the walk's own order too.
    if (c.listingOrder) std::sort(steps.begin(), steps.end());
    EXPECT_EQ(steps, c.files) << c.name;
  }
}

TEST_F(Selection, WalkReportsAFolderItCannotReadAndGoesOn) {
  FolderWalk missing(Root() + "/missing", WalkRules{});
  EXPECT_EQ(Steps(missing), std::vector<std::string>{"! cannot read folder '" + Root() +
                                                     "/missing': No such file or directory"});
  Put("a/locked/x.pas");
  Put("a/z.pas");
  Put("a.pas");
  // Comes after the files are made, since nothing could be put into the folder once its rights are
  // gone.
  fs::permissions(folder_.Path() / "a" / "locked", fs::perms::none);
  // Root may read a folder whatever its mode, so the failure would not occur. The rights are
  // dropped after the mode is set, and return when the test body ends, before the fixture's folder
  // is destroyed.
  const WithoutRootRights nobody;
  // The failure is reported where the folder's name sorts: "locked" before "z.pas", inside "a",
  // which precedes "a.pas".
  FolderWalk walk(Root(), WalkRules{});
  EXPECT_EQ(Steps(walk), (std::vector<std::string>{
                             "! cannot read folder '" + Root() + "/a/locked': Permission denied",
                             Root() + "/a/z.pas", Root() + "/a.pas"}));
}

// Each folder is entered from its parent, so a tree deeper than any path the system takes is
// walked in the same order by the same rules; its files are named by their whole path.
TEST(FolderWalkDeep, WalksATreeDeeperThanPathMax) {
  DeepFolder deep;
  deep.Put("b.pas", "x");
  deep.Put("a.pas", "x");
  deep.Put(".hidden.pas", "x");
  deep.MakeFolder("sub");
  deep.Put("sub/c.inc", "x");
  deep.MakeLink("a.pas", "link.pas");
  const std::string root = deep.Scratch().Path().string();
  // File names are appended straight to this prefix, so the relative path has to end in a slash.
  const std::string d = root + "/" + deep.RelativePath();
  FolderWalk walk(root, WalkRules{});
  EXPECT_EQ(Steps(walk), (std::vector<std::string>{d + "a.pas", d + "b.pas", d + "sub/c.inc"}));
  FolderWalk following(root, WalkRules{.followLinks = true});
  EXPECT_EQ(Steps(following),
            (std::vector<std::string>{d + "a.pas", d + "b.pas", d + "link.pas", d + "sub/c.inc"}));
  // The long path is now the root itself, where the two walks above began at a short one. Handing
  // it to the system in one piece would exceed its path limit.
  FolderWalk project(
      d, WalkRules{
             .recursive = false, .hiddenNames = true, .followLinks = true, .bytewiseOrder = false});
  std::vector<std::string> steps = Steps(project);
  std::sort(steps.begin(), steps.end());
  EXPECT_EQ(steps, (std::vector<std::string>{d + ".hidden.pas", d + "a.pas", d + "b.pas",
                                             d + "link.pas"}));
}

TEST(PathListReader, ReadsEntriesAsTheyAre) {
  using namespace std::string_literals;
  struct Case {
    std::string list;
    char separator;
    std::vector<std::string> paths;
  };
  // Empty entries are dropped, the last entry needs no separator, and a carriage return stays part
  // of the name. The s suffix keeps the NUL bytes: "a.pas\0\0b.pas"s is 12 bytes long, while the
  // bare literal would become just "a.pas".
  const std::vector<Case> cases = {
      {"a.pas\nb c.pas\n", kNewlineSeparated, {"a.pas", "b c.pas"}},
      {"a.pas\nlast.pas", kNewlineSeparated, {"a.pas", "last.pas"}},
      {"\n\na.pas\n\n", kNewlineSeparated, {"a.pas"}},
      {"win.pas\r\n", kNewlineSeparated, {"win.pas\r"}},
      {"a\nb.pas\0c.pas\0"s, kNulSeparated, {"a\nb.pas", "c.pas"}},
      {"a.pas\0\0b.pas"s, kNulSeparated, {"a.pas", "b.pas"}},
      {"", kNulSeparated, {}},
  };
  for (const Case& c : cases) {
    // Declared before the stream and the reader, so it is destroyed after both.
    const ReadDescriptor list = ReadDescriptor::PipeHolding(c.list);
    InputStream stream;
    stream.Borrow(list.Get());
    PathListReader reader(stream, c.separator);
    std::vector<std::string> paths;
    while (auto path = reader.Next()) paths.push_back(*path);
    EXPECT_EQ(paths, c.paths) << ::testing::PrintToString(c.list);
    // Next() also comes back empty after a failed read, so only this tells a finished list from a
    // broken one.
    EXPECT_TRUE(reader.Failure().Ok());
  }
}

TEST(PathListReader, ReadsAListLongerThanOnePiece) {
  ScratchFolder folder;
  std::string list;
  std::vector<std::string> expected;
  // Entries take 17 to 21 bytes with their NUL, 408890 bytes in all, so the pieces read need not
  // end where an entry does.
  for (int i = 0; i < 20000; ++i) {
    expected.push_back("folder/unit" + std::to_string(i) + ".pas");
    // Adding the character appends a real NUL; the string literal "\0" would append nothing.
    list += expected.back() + '\0';
  }
  WriteBytes(folder.Path() / "list", list);
  InputStream stream;
  ASSERT_TRUE(stream.Open((folder.Path() / "list").string()).Ok());
  PathListReader reader(stream, kNulSeparated);
  std::vector<std::string> paths;
  while (auto path = reader.Next()) paths.push_back(*path);
  EXPECT_EQ(paths, expected);
}

TEST(PathListReader, StopsAtAReadFailure) {
  ScratchFolder folder;
  InputStream stream;  // reading a folder fails
  // Opening a folder for reading succeeds and the read then fails, which puts the failure inside
  // the reader. Were the open to fail, the test would prove nothing, hence ASSERT.
  ASSERT_TRUE(stream.Open(folder.Path().string()).Ok());
  PathListReader reader(stream, kNewlineSeparated);
  EXPECT_FALSE(reader.Next());
  EXPECT_EQ(reader.Failure().Reason(), "Is a directory");
}

TEST_F(Selection, TakesFilesThenListsInOrderAndWalksFoldersInEither) {
  Put("src/b.pas");
  Put("src/a.pas");
  Put("src/.hidden.pas");
  Put("other/c.inc");
  Put("notes.txt");
  WriteBytes(folder_.Path() / "list", Root() + "/other\n" + Root() + "/notes.txt\nmissing.pas\n");
  // Standard input is named twice below, as a file and as a list. As a file it is only marked in
  // the steps, not read, so its content is still there for the list.
  const ReadDescriptor standardInput = ReadDescriptor::PipeHolding(Root() + "/src/a.pas");

  FileSelection selection(
      {Root() + "/notes.txt", "-", Root() + "/src", Root() + "/src/.hidden.pas"},
      {{Root() + "/list", kNewlineSeparated},
       {Root() + "/no-list", kNulSeparated},
       {"-", kNulSeparated}},
      SourceExtensions::Default(), standardInput.Get());
  const std::vector<std::string> steps = Steps(selection);

  EXPECT_EQ(steps,
            (std::vector<std::string>{
                Root() + "/notes.txt",  // named: taken whatever its extension
                "<stdin>",
                Root() + "/src/a.pas",
                Root() + "/src/b.pas",
                Root() + "/src/.hidden.pas",  // named: taken whatever its name
                Root() + "/other/c.inc",
                Root() + "/notes.txt",
                "missing.pas",  // reading it will tell
                "! cannot read file list '" + Root() + "/no-list': No such file or directory",
                Root() + "/src/a.pas",
            }));
}

TEST_F(Selection, ListFromStandardInputIsNamedSo) {
  ScratchFolder other;
  // A folder stands in for standard input, so the read fails and the message has to name the list.
  const ReadDescriptor folder = ReadDescriptor::Opened(other.Path());
  FileSelection selection({}, {{"-", kNewlineSeparated}}, SourceExtensions::Default(),
                          folder.Get());
  EXPECT_EQ(Steps(selection),
            std::vector<std::string>{"! cannot read file list '<stdin>': Is a directory"});
}

TEST_F(Selection, ADashInAListIsAFileOfThatName) {
  // The dash means standard input only as an argument or as a list's own name. As an entry it
  // comes out as the path "-", not as "<stdin>".
  const ReadDescriptor standardInput = ReadDescriptor::PipeHolding("-\n");
  FileSelection selection({}, {{"-", kNewlineSeparated}}, SourceExtensions::Default(),
                          standardInput.Get());
  EXPECT_EQ(Steps(selection), std::vector<std::string>{"-"});
}

}  // namespace
}  // namespace tabrosa::cli
