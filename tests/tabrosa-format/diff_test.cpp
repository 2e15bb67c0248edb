// --diff: a patch that git apply and patch -p1 turn into what --in-place writes, UTF-16 files
// included (git apply only), and headers that name each file as seen from the current folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/command_test_support.h"
#include "tests/support/tree_test_support.h"
#include "textfile/utf16_text.h"

namespace tabrosa::cli::testing {
namespace {

namespace fs = std::filesystem;

// Files whose diffs are easy to get wrong, beside plain ones.
void MakeTree(const fs::path& root) {
  const std::vector<std::pair<std::string, std::string>> files = {
      {"tree/lf.pas", kUnformatted},
      {"tree/crlf.pas", WithBreaks(kUnformatted, "\r\n")},
      {"tree/lone-cr.pas", WithBreaks(kUnformatted, "\r")},
      {"tree/no-last-break.pas", kUnformatted.substr(0, kUnformatted.size() - 1)},
      {"tree/bom.pas", kBom + "  " + kUnformatted},
      {"tree/done.pas", kFormatted},
      {"tree/my unit.pas", kUnformatted},
      {"tree/tab\tname.pas", kUnformatted},
      {"tree/sub/sample.pas", SampleUnit()},
  };
  for (const auto& [name, bytes] : files) {
    fs::create_directories((root / name).parent_path());
    WriteBytes(root / name, bytes);
  }
}

struct ToolRun {
  std::string name;
  std::vector<std::string> command;  // the diff comes on standard input
};

const ToolRun kGitApply{"git apply", {"git", "apply", "-"}};
const ToolRun kPatch{"patch -p1", {"patch", "-p1", "--quiet", "--batch"}};

// Runs `tool` in `folder` on `diff`.
ProgramResult Apply(const ToolRun& tool, const std::string& diff, const fs::path& folder) {
  ProgramRun apply;
  apply.program = tool.command.front();
  apply.args.assign(tool.command.begin() + 1, tool.command.end());
  apply.standardInput = diff;
  apply.workingDirectory = folder.string();
  return RunFormatProgram(apply);
}

// Runs tabrosa-format in `folder`.
ProgramResult RunIn(const fs::path& folder, std::vector<std::string> args) {
  ProgramRun run;
  run.args = std::move(args);
  run.workingDirectory = folder.string();
  return RunFormatProgram(run);
}

// A diff of the file `path` as an editor asks for it: its content on standard input, named
// by --assume-filename.
ProgramResult RunOnStandardInputIn(const fs::path& folder, const std::string& path,
                                   const fs::path& content) {
  ProgramRun run;
  run.args = {"--diff", "--assume-filename=" + path};
  run.standardInput = ReadBytes(content);
  run.workingDirectory = folder.string();
  return RunFormatProgram(run);
}

std::string Read(const fs::path& file) {
  return ReadBytes(file);
}

std::string Utf16(std::string_view utf8, Utf16ByteOrder order) {
  return EncodeUtf16File(utf8, order);
}

// UTF-16 units of both byte orders beside UTF-8 ones, changed and unchanged.
void MakeUtf16Tree(const fs::path& root) {
  const std::string unit =
      WithBreaks(kUnformatted, "\r\n") + "s := 'gr\xC3\xBC\xF0\x9F\x98\x80';\r\n";
  const std::vector<std::pair<std::string, std::string>> files = {
      {"tree/le.pas", Utf16(unit, Utf16ByteOrder::kLittleEndian)},
      {"tree/be.pas", Utf16(unit, Utf16ByteOrder::kBigEndian)},
      {"tree/le-done.pas", Utf16(kFormatted, Utf16ByteOrder::kLittleEndian)},
      {"tree/sub/my unit.pas", Utf16(SampleUnit(), Utf16ByteOrder::kLittleEndian)},
      {"tree/utf8.pas", kUnformatted},
  };
  for (const auto& [name, bytes] : files) {
    fs::create_directories((root / name).parent_path());
    WriteBytes(root / name, bytes);
  }
}

// A UTF-16 file's change is a git binary patch: git apply makes exactly what -i writes, and
// patch refuses it aloud rather than apply nothing.
TEST(Diff, OfUtf16FilesAppliesWithGitApplyToWhatInPlaceWrites) {
  ScratchFolder expected;
  MakeUtf16Tree(expected.Path());
  ASSERT_EQ(RunIn(expected.Path(), {"-i", "tree"}).exitCode, 0);

  ScratchFolder folder;
  MakeUtf16Tree(folder.Path());
  const auto before = TreeContent(folder.Path() / "tree");
  const ProgramResult diff = RunIn(folder.Path(), {"--diff", "tree"});
  ASSERT_EQ(diff.exitCode, 1) << diff.err;
  EXPECT_EQ(diff.err, "");
  EXPECT_TRUE(Contains(diff.out, "diff --git a/tree/le.pas b/tree/le.pas\n")) << diff.out;
  EXPECT_TRUE(Contains(diff.out, "GIT binary patch\n"));
  EXPECT_FALSE(Contains(diff.out, "le-done.pas"));

  const ProgramResult applied = Apply(kGitApply, diff.out, folder.Path());
  if (applied.exitCode == 127) GTEST_SKIP() << "git is not installed";
  ASSERT_EQ(applied.exitCode, 0) << applied.err << diff.out;
  EXPECT_TRUE(TreeContent(folder.Path() / "tree") == TreeContent(expected.Path() / "tree"));
  // And back again.
  ProgramRun reverse;
  reverse.program = "git";
  reverse.args = {"apply", "-R", "-"};
  reverse.standardInput = diff.out;
  reverse.workingDirectory = folder.Path().string();
  ASSERT_EQ(RunFormatProgram(reverse).exitCode, 0);
  EXPECT_TRUE(TreeContent(folder.Path() / "tree") == before);

  // patch applies the text diffs and refuses the binary patches, with a failing status.
  const ProgramResult patched = Apply(kPatch, diff.out, folder.Path());
  if (patched.exitCode == 127) return;
  EXPECT_NE(patched.exitCode, 0);
  EXPECT_TRUE(Contains(patched.out + patched.err, "binary")) << patched.out << patched.err;
  for (const char* name : {"le.pas", "be.pas", "sub/my unit.pas"})
    EXPECT_EQ(Read(folder.Path() / "tree" / name), before.at(name)) << name;
}

// The current folder is "work" in a scratch folder; "sub/x.pas" lies in it, "out.pas" beside it.
class DiffHeaders : public ::testing::Test {
 protected:
  DiffHeaders() : work_(fs::canonical(scratch_.Path()) / "work") {
    fs::create_directories(work_ / "sub");
    WriteBytes(work_ / "sub/x.pas", kUnformatted);
    WriteBytes(scratch_.Path() / "out.pas", kUnformatted);
  }

  ScratchFolder scratch_;
  const fs::path work_;
};

// However the path names a file inside the current folder, the headers name it from there, and
// both tools apply the diff there to what -i writes; standard input named by
// --assume-filename too.
TEST_F(DiffHeaders, NameAFileInsideTheCurrentFolderFromThere) {
  const std::vector<std::string> paths = {
      "sub/x.pas",
      "./sub/./x.pas",
      "sub//x.pas",
      (work_ / "sub/x.pas").string(),
      "sub/../sub/x.pas",
      "../work/sub/x.pas",
      (work_ / "../work/sub/x.pas").string(),
  };
  for (const bool piped : {false, true}) {
    for (const ToolRun& tool : {kGitApply, kPatch}) {
      for (const std::string& path : paths) {
        SCOPED_TRACE(tool.name + " of the diff of " + path + (piped ? " on standard input" : ""));
        WriteBytes(work_ / "sub/x.pas", kUnformatted);
        const ProgramResult diff = piped ? RunOnStandardInputIn(work_, path, work_ / "sub/x.pas")
                                         : RunIn(work_, {"--diff", path});
        ASSERT_EQ(diff.exitCode, 1) << diff.err;
        EXPECT_EQ(diff.err, "");
        EXPECT_TRUE(diff.out.starts_with("--- a/sub/x.pas\n+++ b/sub/x.pas\n")) << diff.out;
        const ProgramResult applied = Apply(tool, diff.out, work_);
        if (applied.exitCode == 127) GTEST_SKIP() << tool.name << " is not installed";
        ASSERT_EQ(applied.exitCode, 0) << applied.out << applied.err;
        EXPECT_EQ(ReadBytes(work_ / "sub/x.pas"), kFormatted);
      }
    }
  }
}

// A file outside the current folder has no name there: the diff names it as given, a warning
// says so, and both tools refuse the diff aloud rather than patch another file; standard input
// named by --assume-filename too.
TEST_F(DiffHeaders, NameAFileOutsideAsGivenWithAWarning) {
  const std::vector<std::string> paths = {
      "../out.pas",
      (scratch_.Path() / "out.pas").string(),
      "sub/../../out.pas",
  };
  for (const bool piped : {false, true}) {
    for (const std::string& path : paths) {
      SCOPED_TRACE(path + (piped ? " on standard input" : ""));
      const ProgramResult diff =
          piped ? RunOnStandardInputIn(work_, path, scratch_.Path() / "out.pas")
                : RunIn(work_, {"--diff", path});
      EXPECT_EQ(diff.exitCode, 1);
      std::string shown = path;
      while (shown.starts_with("./")) shown.erase(0, 2);
      EXPECT_TRUE(diff.out.starts_with("--- a/" + shown + "\n+++ b/" + shown + "\n")) << diff.out;
      EXPECT_EQ(diff.err, "tabrosa-format: warning: the diff cannot be applied from here to '" +
                              path +
                              "': it lies outside the current folder, and git apply and patch -p1 "
                              "refuse such a name; run the command from a folder that holds it\n");
      for (const ToolRun& tool : {kGitApply, kPatch}) {
        const ProgramResult applied = Apply(tool, diff.out, work_);
        if (applied.exitCode == 127) continue;
        EXPECT_NE(applied.exitCode, 0) << tool.name;
      }
      EXPECT_EQ(ReadBytes(scratch_.Path() / "out.pas"), kUnformatted);
    }
  }
  // No change, no diff and no warning.
  WriteBytes(scratch_.Path() / "out.pas", kFormatted);
  const ProgramResult clean = RunIn(work_, {"--diff", "../out.pas"});
  EXPECT_EQ(clean.exitCode, 0);
  EXPECT_EQ(clean.out, "");
  EXPECT_EQ(clean.err, "");
}

TEST(Diff, AppliesWithGitApplyAndPatchToWhatInPlaceWrites) {
  ScratchFolder expected;
  MakeTree(expected.Path());
  ProgramRun inPlace;
  inPlace.args = {"-i", "tree"};
  inPlace.workingDirectory = expected.Path().string();
  ASSERT_EQ(RunFormatProgram(inPlace).exitCode, 0);

  for (const ToolRun& tool : {kGitApply, kPatch}) {
    SCOPED_TRACE(tool.name);
    ScratchFolder folder;
    MakeTree(folder.Path());
    ProgramRun diffRun;
    diffRun.args = {"--diff", "tree"};
    diffRun.workingDirectory = folder.Path().string();
    const ProgramResult diff = RunFormatProgram(diffRun);
    ASSERT_EQ(diff.exitCode, 1) << diff.err;
    EXPECT_EQ(diff.err, "");

    ProgramRun apply;
    apply.program = tool.command.front();
    apply.args.assign(tool.command.begin() + 1, tool.command.end());
    apply.standardInput = diff.out;
    apply.workingDirectory = folder.Path().string();
    const ProgramResult applied = RunFormatProgram(apply);
    if (applied.exitCode == 127) GTEST_SKIP() << tool.name << " is not installed";
    ASSERT_EQ(applied.exitCode, 0) << applied.out << applied.err << diff.out;
    EXPECT_TRUE(TreeContent(folder.Path() / "tree") == TreeContent(expected.Path() / "tree"));
  }
}

class DiffCommand : public TreeTest {};

TEST_F(DiffCommand, WritesNothingAndExitsWithOneOnlyForAChange) {
  Put("todo.pas", kUnformatted);
  Put("done.pas", kFormatted);

  const ProgramResult changed = Run({"--diff", "done.pas", "todo.pas"});
  EXPECT_EQ(changed.exitCode, 1);
  EXPECT_EQ(changed.out,
            "--- a/todo.pas\n+++ b/todo.pas\n@@ -1,5 +1,5 @@\n begin\n-x := 1;\n-   if x > 0 "
            "then\n-y := 2;\n+ x := 1;\n+ if x > 0 then\n+  y := 2;\n end;\n");
  EXPECT_EQ(Read("todo.pas"), kUnformatted);

  const ProgramResult clean = Run({"--diff", "done.pas"});
  EXPECT_EQ(clean.exitCode, 0);
  EXPECT_EQ(clean.out, "");

  const ProgramResult standardInput = Run({"--diff"}, "begin\nx;\nend;\n");
  EXPECT_EQ(standardInput.exitCode, 1);
  EXPECT_EQ(standardInput.out,
            "--- a/<stdin>\n+++ b/<stdin>\n@@ -1,3 +1,3 @@\n begin\n-x;\n+ x;\n end;\n");
}

}  // namespace
}  // namespace tabrosa::cli::testing
