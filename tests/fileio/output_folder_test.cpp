// OutputFolder: a folder of its own made inside a source folder, and results written into it
// that replace whatever had their name, never writing through a link, keeping an earlier
// result's bits and attributes, and leaving alone what they may not replace.
#include "fileio/output_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/fileio/file_attribute_probe.h"
#include "tests/support/named_pipe.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/user_rights.h"

namespace tabrosa {
namespace {

namespace fs = std::filesystem;
using cli::testing::ListFolder;
using cli::testing::MakeNamedPipe;
using cli::testing::ReadBytes;
using cli::testing::RunningAsRoot;
using cli::testing::ScratchFolder;
using cli::testing::WithoutRootRights;
using cli::testing::WriteBytes;
using testing::Attribute;
using testing::ModeOf;
using testing::SetAttribute;

// Each case puts something in the place of "Out", then checks the state, the reason and whether
// the folder counts as open. A link is refused even when it leads to a real folder, as the one to
// "." does.
TEST(OutputFolderMaking, TellsWhyAFolderCannotBeWrittenInto) {
  struct Case {
    const char* name;
    void (*make)(const fs::path& source);  // what stands where the folder belongs
    // Root is not held back by permission bits, so a case that relies on them has to run without
    // root's rights.
    bool withoutRootRights;
    OutputFolderState state;
    const char* reason;  // for the states that have one
  };
  const std::vector<Case> cases = {
      {"missing", [](const fs::path&) {}, false, OutputFolderState::kOpen, ""},
      {"there", [](const fs::path& source) { fs::create_directory(source / "Out"); }, false,
       OutputFolderState::kOpen, ""},
      {"a link to the source folder",
       [](const fs::path& source) { fs::create_directory_symlink(".", source / "Out"); }, false,
       OutputFolderState::kLink, ""},
      {"a link to nowhere",
       [](const fs::path& source) { fs::create_directory_symlink("missing", source / "Out"); },
       false, OutputFolderState::kLink, ""},
      {"a file", [](const fs::path& source) { WriteBytes(source / "Out", "x"); }, false,
       OutputFolderState::kNotOpened, "Not a directory"},
      {"in a read-only folder",
       [](const fs::path& source) { fs::permissions(source, fs::perms(0555)); }, true,
       OutputFolderState::kNotCreated, "Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    // Has to run before the source folder is opened and MakeIn is called, as it sets up what they
    // will find.
    c.make(folder.Path());
    SourceFolder source;
    ASSERT_TRUE(source.Open(folder.Path().string()).Ok());
    OutputFolder output;
    IoResult why = IoResult::Success();
    OutputFolderState state = OutputFolderState::kOpen;
    // The rights are given up only for the MakeIn call, in a block of its own, so the checks and
    // the removal of the scratch folder happen outside it.
    if (c.withoutRootRights) {
      const WithoutRootRights nobody;
      state = output.MakeIn(source, "Out", why);
    } else {
      state = output.MakeIn(source, "Out", why);
    }
    EXPECT_EQ(state, c.state);
    // For the link states the reason stays empty: the state alone says why the folder was refused.
    EXPECT_EQ(why.Reason(), c.reason);
    EXPECT_EQ(output.IsOpen(), state == OutputFolderState::kOpen);
    if (state == OutputFolderState::kOpen) {
      EXPECT_TRUE(fs::is_directory(folder.Path() / "Out"));
    }
  }
}

// Gives each test a fresh source folder with an open, empty "Out" in it. The scratch folder is
// declared first and so destroyed last, after both objects that work inside it.
class OutputFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(source_.Open(folder_.Path().string()).Ok());
    IoResult why = IoResult::Success();
    ASSERT_EQ(output_.MakeIn(source_, "Out", why), OutputFolderState::kOpen) << why.Reason();
  }
  std::string Source(std::string_view name) const { return folder_.File(name); }
  // Names the result by its plain path, so the tests look at the disk themselves and do not depend
  // on OutputFolder for what they check.
  std::string Out(std::string_view name) const { return folder_.File("Out/" + std::string(name)); }

  ScratchFolder folder_;
  SourceFolder source_;
  OutputFolder output_;
};

TEST_F(OutputFolderTest, WritesANewFile) {
  const IoResult written = output_.WriteFile("a.pas", "result");
  ASSERT_TRUE(written.Ok()) << written.Reason();
  // With no earlier file of that name there are no bits, attributes or owner to lose.
  EXPECT_EQ(written.Lost(), "");
  EXPECT_EQ(ReadBytes(Out("a.pas")), "result");
  EXPECT_EQ(ListFolder(folder_.Path() / "Out"), "a.pas\n") << "no temporary file left";
}

// An earlier result keeps what FileRewrite keeps of a file.
TEST_F(OutputFolderTest, AnEarlierResultKeepsItsBitsAndAttributes) {
  WriteBytes(Out("a.pas"), "earlier");
  ASSERT_EQ(chmod(Out("a.pas").c_str(), 0640), 0);
  SetAttribute(Out("a.pas"), "user.origin", "generated");

  const IoResult written = output_.WriteFile("a.pas", "result");

  ASSERT_TRUE(written.Ok()) << written.Reason();
  EXPECT_EQ(ReadBytes(Out("a.pas")), "result");
  EXPECT_EQ(ModeOf(Out("a.pas")), 0640u);
  EXPECT_EQ(Attribute(Out("a.pas"), "user.origin"), "generated");
}

// A link of the result's name, symbolic or hard, is replaced: the file it led to stays as it
// was.
TEST_F(OutputFolderTest, ReplacesLinksWithoutWritingThroughThem) {
  for (const char* name : {"absolute.pas", "relative.pas", "hard.pas"}) {
    WriteBytes(Source(name), "source");
  }
  fs::create_symlink(Source("absolute.pas"), Out("absolute.pas"));
  // A relative link is resolved from the folder it is in, so from Out this leads to the source
  // folder's relative.pas.
  fs::create_symlink("../relative.pas", Out("relative.pas"));
  fs::create_hard_link(Source("hard.pas"), Out("hard.pas"));

  for (const char* name : {"absolute.pas", "relative.pas", "hard.pas"}) {
    SCOPED_TRACE(name);
    const IoResult written = output_.WriteFile(name, "result");
    ASSERT_TRUE(written.Ok()) << written.Reason();
    EXPECT_EQ(ReadBytes(Source(name)), "source");
    // symlink_status looks at the name itself. A plain is_regular_file on the path would follow a
    // link that was still there and pass.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Out(name))));
    EXPECT_EQ(ReadBytes(Out(name)), "result");
  }
  // The count was 2 while Out/hard.pas shared the file. Back at 1, it shows that the result is a
  // separate file and the shared one was not rewritten in place.
  EXPECT_EQ(fs::hard_link_count(Source("hard.pas")), 1u);
  EXPECT_EQ(ListFolder(folder_.Path() / "Out"), "absolute.pas\nhard.pas\nrelative.pas\n");
}

// What may not be replaced by a file stays as it is, and the write fails with the reason.
TEST_F(OutputFolderTest, LeavesWhatItMayNotReplace) {
  struct Case {
    const char* name;
    std::string file;
    // Gets the full path inside Out. The cases with invalid names make nothing, since the name
    // itself is what gets refused.
    void (*make)(const std::string& path);
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"a folder", "folder.pas", [](const std::string& path) { fs::create_directory(path); },
       "Is a directory"},
      {"a named pipe", "pipe.pas", [](const std::string& path) { MakeNamedPipe(path); },
       "not a regular file"},
      // Anyone may write into the folder: only the file's own permission stops the write.
      {"a read-only result", "read-only.pas",
       [](const std::string& path) {
         WriteBytes(path, "earlier");
         fs::permissions(path, fs::perms(0444));
       },
       "Permission denied"},
      {"an empty name", "", [](const std::string&) {}, "Invalid file name"},
      {"the folder itself", ".", [](const std::string&) {}, "Invalid file name"},
      {"the folder above", "..", [](const std::string&) {}, "Invalid file name"},
      {"a name with a folder", "sub/x.pas", [](const std::string&) {}, "Invalid file name"},
  };
  // When the tests run as root, Out belongs to root, and without its rights a write could be
  // stopped at the folder. That would hide the reason each case is meant to give.
  fs::permissions(folder_.Path() / "Out", fs::perms(0777));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make(Out(c.file));
    // Taken after the case's own obstacle is made, so that is part of the expected listing. What
    // earlier cases made is there too, as they all share one Out.
    const std::string before = ListFolder(folder_.Path() / "Out");

    // Declared outside the block so the outcome outlives it; only the write itself runs without
    // root's rights.
    IoResult written = IoResult::Success();
    {
      const WithoutRootRights nobody;
      written = output_.WriteFile(c.file, "result");
    }

    EXPECT_FALSE(written.Ok());
    EXPECT_EQ(written.Reason(), c.reason);
    EXPECT_EQ(ListFolder(folder_.Path() / "Out"), before) << "no temporary file left";
  }
  // The listings compare names only, so the content of the refused file is checked separately.
  EXPECT_EQ(ReadBytes(Out("read-only.pas")), "earlier");
  EXPECT_TRUE(fs::is_directory(Out("folder.pas")));
}

// A result that belonged to someone else is still replaced; the outcome names what it lost.
TEST_F(OutputFolderTest, NamesWhatAnEarlierResultCouldNotKeep) {
  if (!RunningAsRoot()) GTEST_SKIP() << "needs root to make a file that belongs to someone else";
  fs::permissions(folder_.Path() / "Out", fs::perms(0777));
  WriteBytes(Out("a.pas"), "earlier");
  // The file must be writable by others as well as the folder: a result whose own permission
  // forbids writing is refused, as the read-only case shows.
  fs::permissions(Out("a.pas"), fs::perms(0666));

  IoResult written = IoResult::Success();
  {
    // The earlier file was made as root and is now replaced by a user who may not give files away,
    // so the new one cannot get root as its owner.
    const WithoutRootRights nobody;
    written = output_.WriteFile("a.pas", "result");
  }

  // A write can succeed and still carry a reason: Ok says the result is in place, Lost names what
  // was not carried over, and Reason tells why.
  ASSERT_TRUE(written.Ok()) << written.Reason();
  EXPECT_EQ(written.Lost(), "the owner and the group");
  EXPECT_EQ(written.Reason(), "Operation not permitted");
  EXPECT_EQ(ReadBytes(Out("a.pas")), "result");
}

}  // namespace
}  // namespace tabrosa
