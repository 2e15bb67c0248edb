// tabrosa-format on what only Windows has: each bad input gives a message that names the path
// and the system's reason, exit status 2, and changes nothing; names in any script and paths
// beyond MAX_PATH work like any other. Built only for Windows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/command_test_support.h"
#include "tests/support/tree_test_support.h"
#include "tests/support/windows_files.h"

namespace tabrosa::cli::testing {
namespace {

namespace fs = std::filesystem;

// Builds the path through std::u8string, because fs::path reads a plain std::string in the
// process's narrow encoding on Windows, which need not be UTF-8 and could turn these bytes into
// another name.
fs::path PathOfUtf8(std::string_view text) {
  return fs::path(std::u8string(text.begin(), text.end()));
}

// Japanese and Greek: outside every single-byte code page a console may have.
const std::string kFarName = "\xE6\x97\xA5\xE6\x9C\xAC-\xCE\xB1\xCE\xB2.pas";

class WindowsBadInput : public TreeTest {
 protected:
  // The run failed with status 2, and its one message names `path`.
  static void ExpectRefused(const ProgramResult& result, std::string_view verb,
                            std::string_view path) {
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    // The prefix runs through the closing quote and colon, so the whole path has to match:
    // 'missing.pas' would not pass for a message about 'missing.pas.bak'.
    const std::string named =
        "tabrosa-format: " + std::string(verb) + " '" + std::string(path) + "': ";
    EXPECT_TRUE(result.err.starts_with(named)) << result.err;
    // The system's reason follows, on the same line.
    EXPECT_GT(result.err.size(), named.size() + 1) << result.err;
    EXPECT_TRUE(result.err.ends_with("\n")) << result.err;
  }
  // Counts only what lies directly in the scratch folder, a subfolder as one entry. A temporary
  // file left beside a file there raises the count, which is how the tests below notice one.
  std::size_t Entries() const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder_.Path()), fs::directory_iterator()));
  }
};

TEST_F(WindowsBadInput, AMissingFile) {
  ExpectRefused(Run({"-i", "missing.pas"}), "cannot read", "missing.pas");
  EXPECT_EQ(Entries(), 0u);
}

TEST_F(WindowsBadInput, AFolderWhereAListOfFilesIsExpected) {
  // Put is called for its side effect on the tree: it makes `src` exist as a folder, so the run
  // fails on its kind and not on its absence.
  Put("src/a.pas", kUnformatted);
  ExpectRefused(Run({"--check", "--files0-from=src"}), "cannot read file list", "src");
}

TEST_F(WindowsBadInput, AFileWhereAFolderIsExpected) {
  Put("a.pas", kUnformatted);
  ExpectRefused(Run({"--project=a.pas"}), "cannot read folder", "a.pas");
  EXPECT_EQ(Read("a.pas"), kUnformatted);
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(WindowsBadInput, AReadOnlyFile) {
  Put("a.pas", kUnformatted);
  ASSERT_TRUE(AddFileAttribute(folder_.Path() / "a.pas", FileAttribute::kReadOnly));
  ExpectRefused(Run({"-i", "a.pas"}), "cannot write", "a.pas");
  EXPECT_EQ(Read("a.pas"), kUnformatted);
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(WindowsBadInput, AFileLockedByAnotherProgram) {
  Put("a.pas", kUnformatted);
  // Declared outside the block so that it outlives the lock: the run happens while `locked`
  // exists, and the file is read back only after its destructor has run.
  ProgramResult result;
  {
    const LockedFile locked(folder_.Path() / "a.pas");
    ASSERT_TRUE(locked.IsLocked());
    result = Run({"-i", "a.pas"});
  }
  EXPECT_EQ(result.exitCode, 2);
  // Looser than ExpectRefused: the lock may stop the run at reading or at writing, so only the
  // quoted path is required, not the verb before it.
  EXPECT_NE(result.err.find("'a.pas': "), std::string::npos) << result.err;
  EXPECT_EQ(Read("a.pas"), kUnformatted);
  EXPECT_EQ(Entries(), 1u);
}

// What a run ended by force (TerminateProcess) left beside the file: each is named in a
// warning, and left for the user to remove.
TEST_F(WindowsBadInput, WhatARunEndedByForceLeftBesideAFileIsNamedAndKept) {
  Put("src/a.pas", kUnformatted);
  Put("src/.a.pas.tabrosa-Ab12Cd", "half");
  Put("src/.a.pas.tabrosa-Ef34Gh-old-Ij56Kl", kUnformatted);
  const ProgramResult result = Run({"-i", "src\\a.pas"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // Compared whole, so the order of the two warnings counts and no third message may appear. The
  // path shows the backslash as it was given, while the status stays 0.
  EXPECT_EQ(result.err,
            "tabrosa-format: warning: the folder of 'src\\a.pas' holds '.a.pas.tabrosa-Ab12Cd', "
            "the unfinished new text of an earlier rewrite that was ended by force, which left "
            "the file as it was; it can be removed\n"
            "tabrosa-format: warning: the folder of 'src\\a.pas' holds "
            "'.a.pas.tabrosa-Ef34Gh-old-Ij56Kl', the old text kept by an earlier rewrite that was "
            "ended by force after it gave the file its new text; it can be removed\n");
  EXPECT_EQ(Read("src/a.pas"), kFormatted);
  EXPECT_EQ(Read("src/.a.pas.tabrosa-Ab12Cd"), "half");
  EXPECT_EQ(Read("src/.a.pas.tabrosa-Ef34Gh-old-Ij56Kl"), kUnformatted);
}

TEST_F(WindowsBadInput, AMissingFileWithANameBeyondTheCodePage) {
  ExpectRefused(Run({"-i", kFarName}), "cannot read", kFarName);
}

TEST_F(WindowsBadInput, NamesBeyondTheCodePageAreFormattedAndPrintedAsUtf8) {
  WriteBytes(folder_.Path() / PathOfUtf8(kFarName), kUnformatted);
  const ProgramResult checked = Run({"--check", "."});
  EXPECT_EQ(checked.exitCode, 1) << checked.err;
  // The walk of "." puts "./" before the name, and the name must come out as the same UTF-8 bytes
  // that PathOfUtf8 took in.
  EXPECT_EQ(checked.out, "./" + kFarName + "\n");
  const ProgramResult rewritten = Run({"-i", kFarName});
  EXPECT_EQ(rewritten.exitCode, 0) << rewritten.err;
  EXPECT_EQ(ReadBytes(folder_.Path() / PathOfUtf8(kFarName)), kFormatted);
}

TEST_F(WindowsBadInput, APathBeyondMaxPathIsRewritten) {
  std::string relative;
  fs::path deep = folder_.Path();
  for (int level = 0; level < 12; ++level) {
    relative += "a-folder-name-of-some-length\\";
    deep /= "a-folder-name-of-some-length";
  }
  relative += "unit.pas";
  // The `\\?\` prefix lifts the MAX_PATH limit for the test's own file calls. It needs an absolute
  // path with backslashes only, since Windows then no longer normalizes the path.
  const fs::path file = L"\\\\?\\" + fs::absolute(deep / "unit.pas").wstring();
  // Each level adds 29 characters, so twelve levels and "unit.pas" make 12 * 29 + 8 = 356, over
  // 260 wherever the scratch folder lies.
  ASSERT_GT(file.wstring().size(), 260u);
  fs::create_directories(file.parent_path());
  WriteBytes(file, kUnformatted);
  // The program gets the relative path without the prefix, so coping with the length is left to
  // it.
  const ProgramResult rewritten = Run({"-i", relative});
  EXPECT_EQ(rewritten.exitCode, 0) << rewritten.err;
  EXPECT_EQ(ReadBytes(file), kFormatted);
  const ProgramResult missing = Run({"-i", relative + ".missing"});
  ExpectRefused(missing, "cannot read", relative + ".missing");
}

TEST_F(WindowsBadInput, ATabrosaJunctionIsRefused) {
  Put("src/a.pas", kUnformatted);
  fs::create_directory(folder_.Path() / "elsewhere");
  const FolderLink link(folder_.Path() / "elsewhere", folder_.Path() / "src" / "Tabrosa");
  if (!link.Made()) GTEST_SKIP() << "this system makes no junctions";
  const ProgramResult result = Run({"--project=src"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("Tabrosa"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("nothing was written"), std::string::npos) << result.err;
  EXPECT_EQ(Read("src/a.pas"), kUnformatted);
  // The junction leads here, so a file written through `src/Tabrosa` would show up in this folder
  // even though `src/a.pas` is unchanged.
  EXPECT_TRUE(fs::is_empty(folder_.Path() / "elsewhere"));
}

TEST_F(WindowsBadInput, FileListsAndFoldersTakeBackslashesAsSeparators) {
  using namespace std::string_literals;
  Put("src/sub/a.pas", kUnformatted);
  Put("src/b.pas", kFormatted);
  // The `s` suffix keeps the NUL bytes that end each name; as a plain C string the list would stop
  // after the first one.
  const ProgramResult listed = Run({"--check", "--files0-from=-"}, "src\\sub\\a.pas\0src/b.pas\0"s);
  EXPECT_EQ(listed.exitCode, 1) << listed.err;
  EXPECT_EQ(listed.out, "src\\sub\\a.pas\n");
  const ProgramResult walked = Run({"--check", "src\\"});
  EXPECT_EQ(walked.exitCode, 1) << walked.err;
  // The folder stays as typed, with its backslash, and the walk joins what it finds below with
  // "/". `src/b.pas` is missing because it is formatted already.
  EXPECT_EQ(walked.out, "src\\sub/a.pas\n");
}

TEST_F(WindowsBadInput, StandardStreamsCarryCarriageReturnsAsTheyAre) {
  // In text mode, CR LF would come in as LF and LF go out as CR LF.
  for (const char* eol : {"\r\n", "\n"}) {
    // Both breaks are needed: if input and output were both in text mode, CR LF would be changed
    // twice and come out right, and only the LF round would fail.
    const ProgramResult printed = Run({"--eol=keep", "-"}, WithBreaks(kUnformatted, eol));
    EXPECT_EQ(printed.exitCode, 0) << printed.err;
    EXPECT_EQ(printed.out, WithBreaks(kFormatted, eol));
  }
}

}  // namespace
}  // namespace tabrosa::cli::testing
