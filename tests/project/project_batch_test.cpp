// The project batch on real folders: what it writes, what it asks of the editor, where it
// stops and why, and that no link can make it change a source file or another folder's.
#include "project/project_batch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/format.h"
#include "project/project_folder.h"
#include "tests/project/fake_batch_editor.h"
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
using testing::CallsForFile;
using testing::FakeBatchEditor;

const std::string kUnitA = "begin\nx := 1;\nend;\n";
const std::string kUnitB = "unit B;\r\ninterface\r\nimplementation\r\nend.\r\n";
const std::string kUnitC = "procedure P;\rbegin\rif a then\rb;\rend;";

class ProjectBatch : public ::testing::Test {
 protected:
  void SetUp() override {
    Put("a.pas", kUnitA);
    Put("b.pas", kUnitB);
    Put("c.pas", kUnitC);
  }

  void Put(const std::string& name, const std::string& bytes) {
    WriteBytes(folder_.Path() / name, bytes);
  }
  std::string Folder() const { return folder_.Path().string(); }
  std::string Output(const std::string& name) const { return OutputFilePath(Folder(), name); }
  std::optional<BatchFailure> Run(const std::vector<BatchEntry>& entries) {
    return RunProjectBatch(Folder(), entries, editor_, &editor_,
                           [this](const std::string& path, const IoResult& outcome) {
                             written_.push_back(path);
                             lost_.push_back(outcome.Lost());
                           });
  }
  void ExpectSourcesUntouched() const {
    EXPECT_EQ(ReadBytes(folder_.Path() / "a.pas"), kUnitA);
    EXPECT_EQ(ReadBytes(folder_.Path() / "b.pas"), kUnitB);
    EXPECT_EQ(ReadBytes(folder_.Path() / "c.pas"), kUnitC);
  }

  ScratchFolder folder_;
  FakeBatchEditor editor_;
  std::vector<std::string> written_;
  std::vector<std::string> lost_;  // what each result could not keep of an earlier one
};

TEST_F(ProjectBatch, FormatsEachTickedFileInListOrderIntoTheOutputFolder) {
  const auto failure = Run({{"c.pas", true}, {"b.pas", false}, {"a.pas", true}});

  ASSERT_FALSE(failure) << failure->path << ": " << failure->reason;
  EXPECT_EQ(ReadBytes(Output("c.pas")), FormatText(kUnitC, StoredKeywordLists()));
  EXPECT_EQ(ReadBytes(Output("a.pas")), FormatText(kUnitA, StoredKeywordLists()));
  EXPECT_EQ(ListFolder(OutputFolderPath(Folder())), "a.pas\nc.pas\n") << "nothing else";
  EXPECT_EQ(written_, (std::vector<std::string>{Output("c.pas"), Output("a.pas")}));
  ExpectSourcesUntouched();

  std::vector<std::string> expectedCalls = CallsForFile("c.pas", 5);
  for (const std::string& call : CallsForFile("a.pas", 3)) expectedCalls.push_back(call);
  EXPECT_EQ(editor_.calls, expectedCalls);
  // The editor ends with the last ticked file, formatted; the panels describe it as loaded.
  EXPECT_EQ(editor_.text, FormatText(kUnitA, StoredKeywordLists()));
  EXPECT_EQ(editor_.panels, (std::map<int, std::string>{{1, "3"}, {2, "a.pas"}}));
}

TEST_F(ProjectBatch, RunAgainReplacesTheEarlierResults) {
  ASSERT_FALSE(Run({{"a.pas", true}}));
  Put("a.pas", kUnitB);
  ASSERT_FALSE(Run({{"a.pas", true}}));
  EXPECT_EQ(ReadBytes(Output("a.pas")), FormatText(kUnitB, StoredKeywordLists()));
}

// The output folder comes first, even when there is nothing to do.
TEST_F(ProjectBatch, WithNothingTickedCreatesOnlyTheOutputFolder) {
  for (const std::vector<BatchEntry>& entries :
       {std::vector<BatchEntry>{}, std::vector<BatchEntry>{{"a.pas", false}, {"b.pas", false}}}) {
    ASSERT_FALSE(Run(entries));
    EXPECT_TRUE(fs::is_directory(OutputFolderPath(Folder())));
    EXPECT_EQ(ListFolder(OutputFolderPath(Folder())), "");
    EXPECT_TRUE(editor_.calls.empty());
    EXPECT_EQ(editor_.text, FakeBatchEditor::kTextBefore);
  }
}

// A ticked file deleted after the list was filled: the batch stops at it.
TEST_F(ProjectBatch, StopsAtAFileThatCannotBeRead) {
  const auto failure = Run({{"a.pas", true}, {"gone.pas", true}, {"c.pas", true}});

  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind, BatchFailureKind::CannotRead);
  EXPECT_EQ(failure->path, InputFilePath(Folder(), "gone.pas"));
  EXPECT_EQ(failure->reason, "No such file or directory");
  EXPECT_EQ(ReadBytes(Output("a.pas")), FormatText(kUnitA, StoredKeywordLists()))
      << "written before: stays";
  EXPECT_FALSE(fs::exists(Output("c.pas"))) << "after: not processed";
  EXPECT_EQ(editor_.calls, CallsForFile("a.pas", 3));
  EXPECT_EQ(editor_.text, FormatText(kUnitA, StoredKeywordLists()));
}

// "Tabrosa" is a file, so the output folder cannot be created: the first result fails, with
// the failing file's formatted text left in the editor.
TEST_F(ProjectBatch, StopsAtTheFirstResultWhenTheOutputFolderIsMissing) {
  Put("Tabrosa", "not a folder");

  const auto failure = Run({{"b.pas", true}, {"a.pas", true}});

  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind, BatchFailureKind::CannotWrite);
  EXPECT_EQ(failure->path, Output("b.pas"));
  EXPECT_EQ(failure->reason, "Not a directory");
  EXPECT_EQ(editor_.calls, CallsForFile("b.pas", 4));
  EXPECT_EQ(editor_.text, FormatText(kUnitB, StoredKeywordLists()));
  EXPECT_EQ(ReadBytes(folder_.Path() / "Tabrosa"), "not a folder");
  ExpectSourcesUntouched();
}

TEST_F(ProjectBatch, StopsWhenTheEditorCannotSaveItsText) {
  editor_.saveFailure = "Line 2 holds a character the file's encoding cannot hold";
  const auto failure = Run({{"a.pas", true}, {"b.pas", true}});
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind, BatchFailureKind::CannotWrite);
  EXPECT_EQ(failure->path, Output("a.pas"));
  EXPECT_EQ(failure->reason, *editor_.saveFailure);
  EXPECT_EQ(ListFolder(OutputFolderPath(Folder())), "");
}

// The file is loaded but not formatted: it is named as the one that stops the batch, and no
// result is written for it or after it.
TEST_F(ProjectBatch, StopsWhenTheEditorCannotFormatItsText) {
  editor_.formatFailure = "the text holds what the formatter cannot take";
  const auto failure = Run({{"a.pas", true}, {"b.pas", true}, {"c.pas", true}});
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind, BatchFailureKind::CannotFormat);
  EXPECT_EQ(failure->path, InputFilePath(Folder(), "a.pas"));
  EXPECT_EQ(failure->reason, *editor_.formatFailure);
  EXPECT_EQ(ListFolder(OutputFolderPath(Folder())), "");
  std::vector<std::string> expectedCalls = CallsForFile("a.pas", 3);
  expectedCalls.pop_back();  // no save
  EXPECT_EQ(editor_.calls, expectedCalls);
  EXPECT_TRUE(written_.empty());
  ExpectSourcesUntouched();
}

// A result named by a link to a source: the link is replaced, the source stays as it was.
TEST_F(ProjectBatch, ReplacesLinksNamedLikeAResultWithoutWritingThroughThem) {
  const fs::path output = OutputFolderPath(Folder());
  fs::create_directory(output);
  fs::create_symlink(folder_.Path() / "a.pas", output / "a.pas");
  fs::create_symlink("../b.pas", output / "b.pas");
  fs::create_hard_link(folder_.Path() / "c.pas", output / "c.pas");

  const auto failure = Run({{"a.pas", true}, {"b.pas", true}, {"c.pas", true}});

  ASSERT_FALSE(failure) << failure->path << ": " << failure->reason;
  ExpectSourcesUntouched();
  EXPECT_EQ(fs::hard_link_count(folder_.Path() / "c.pas"), 1u);
  for (const auto& [name, source] :
       {std::pair{"a.pas", kUnitA}, std::pair{"b.pas", kUnitB}, std::pair{"c.pas", kUnitC}}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Output(name))));
    EXPECT_EQ(ReadBytes(Output(name)), FormatText(source, StoredKeywordLists()));
  }
  EXPECT_EQ(ListFolder(output), "a.pas\nb.pas\nc.pas\n") << "no temporary file left";
}

// "Tabrosa" as a link, wherever it leads, could carry the results over the sources or over
// another folder's files: refused before anything is read or written.
TEST_F(ProjectBatch, RefusesAnOutputFolderThatIsALink) {
  ScratchFolder elsewhere;
  WriteBytes(elsewhere.Path() / "a.pas", "someone else's");
  fs::create_directory(folder_.Path() / "other");
  WriteBytes(folder_.Path() / "other" / "a.pas", "someone else's");
  const std::string detour = "../" + folder_.Path().filename().string();
  for (const fs::path& target : {fs::path("."), folder_.Path(), fs::path(detour), fs::path(".."),
                                 fs::path("other"), elsewhere.Path(), fs::path("missing")}) {
    SCOPED_TRACE(target.string());
    const fs::path link = OutputFolderPath(Folder());
    fs::remove(link);
    fs::create_directory_symlink(target, link);

    const auto failure = Run({{"a.pas", true}, {"b.pas", true}});

    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, BatchFailureKind::OutputFolderRefused);
    EXPECT_EQ(failure->path, link.string());
    EXPECT_EQ(failure->reason, "It is a symbolic link, not a folder of its own");
    EXPECT_TRUE(editor_.calls.empty());
    ExpectSourcesUntouched();
    EXPECT_EQ(ListFolder(folder_.Path()), "Tabrosa\na.pas\nb.pas\nc.pas\nother\n");
    for (const fs::path& other : {elsewhere.Path(), folder_.Path() / "other"}) {
      EXPECT_EQ(ListFolder(other), "a.pas\n");
      EXPECT_EQ(ReadBytes(other / "a.pas"), "someone else's");
    }
  }
}

// A source replaced by a pipe or a device after the list was filled: refused before it is
// read, so the batch can neither block nor read forever.
TEST_F(ProjectBatch, RefusesASourceThatIsNotARegularFile) {
  MakeNamedPipe(folder_.Path() / "pipe.pas");
  fs::create_symlink("/dev/zero", folder_.Path() / "zero.pas");
  for (const char* name : {"pipe.pas", "zero.pas"}) {
    SCOPED_TRACE(name);
    editor_.calls.clear();
    const auto failure = Run({{"a.pas", true}, {name, true}, {"c.pas", true}});
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, BatchFailureKind::CannotRead);
    EXPECT_EQ(failure->path, InputFilePath(Folder(), name));
    EXPECT_EQ(failure->reason, "not a regular file");
    EXPECT_EQ(editor_.calls, CallsForFile("a.pas", 3));
  }
}

// The output folder cannot be made in a read-only folder: the failure names it with the
// system's reason for that, when the first result is due.
TEST_F(ProjectBatch, NamesTheRealReasonWhenTheOutputFolderCannotBeMade) {
  fs::permissions(folder_.Path(), fs::perms(0555));
  std::optional<BatchFailure> failure;
  {
    const WithoutRootRights nobody;
    failure = Run({{"b.pas", true}, {"a.pas", true}});
  }
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind, BatchFailureKind::CannotCreateOutputFolder);
  EXPECT_EQ(failure->path, OutputFolderPath(Folder()));
  EXPECT_EQ(failure->reason, "Permission denied");
  EXPECT_EQ(editor_.calls, CallsForFile("b.pas", 4));
  EXPECT_FALSE(fs::exists(OutputFolderPath(Folder())));
}

// A result the batch may not replace stops it there with the system's reason, and is left as
// it was; the results before it stay, the files after it are not processed.
TEST_F(ProjectBatch, StopsAtAResultItMayNotReplaceAndLeavesIt) {
  struct Case {
    const char* name;
    void (*make)(const fs::path& result);  // what has the name of b.pas's result
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"a read-only result",
       [](const fs::path& result) {
         WriteBytes(result, "earlier result");
         fs::permissions(result, fs::perms(0444));
       },
       "Permission denied"},
      {"a folder", [](const fs::path& result) { fs::create_directory(result); }, "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path output = OutputFolderPath(Folder());
    fs::remove_all(output);
    fs::create_directory(output);
    // Anyone may write into the output folder: only the entry itself can stop the write.
    fs::permissions(output, fs::perms(0777));
    c.make(Output("b.pas"));
    editor_.calls.clear();

    std::optional<BatchFailure> failure;
    {
      const WithoutRootRights nobody;
      failure = Run({{"a.pas", true}, {"b.pas", true}, {"c.pas", true}});
    }

    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, BatchFailureKind::CannotWrite);
    EXPECT_EQ(failure->path, Output("b.pas"));
    EXPECT_EQ(failure->reason, c.reason);
    EXPECT_EQ(ReadBytes(Output("a.pas")), FormatText(kUnitA, StoredKeywordLists()));
    EXPECT_FALSE(fs::exists(Output("c.pas")));
    EXPECT_EQ(ListFolder(output), "a.pas\nb.pas\n") << "no temporary file left";
    if (!fs::is_directory(Output("b.pas"))) {
      EXPECT_EQ(ReadBytes(Output("b.pas")), "earlier result");
    }
    ExpectSourcesUntouched();
  }
}

// An earlier result that belonged to someone else is still replaced; what it could not keep
// is passed on with the result, for the front end to warn about.
TEST_F(ProjectBatch, PassesOnWhatAResultCouldNotKeep) {
  if (!RunningAsRoot()) GTEST_SKIP() << "needs root to make a file that belongs to someone else";
  const fs::path output = OutputFolderPath(Folder());
  fs::create_directory(output);
  fs::permissions(output, fs::perms(0777));
  WriteBytes(Output("a.pas"), "earlier result");
  fs::permissions(Output("a.pas"), fs::perms(0666));

  std::optional<BatchFailure> failure;
  {
    const WithoutRootRights nobody;
    failure = Run({{"a.pas", true}, {"b.pas", true}});
  }

  ASSERT_FALSE(failure) << failure->path << ": " << failure->reason;
  EXPECT_EQ(written_, (std::vector<std::string>{Output("a.pas"), Output("b.pas")}));
  EXPECT_EQ(lost_, (std::vector<std::string>{"the owner and the group", ""}));
  EXPECT_EQ(ReadBytes(Output("a.pas")), FormatText(kUnitA, StoredKeywordLists()));
}

}  // namespace
}  // namespace tabrosa
