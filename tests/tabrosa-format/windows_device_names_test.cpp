// tabrosa-format on Windows files whose names the Win32 path rules would take for a device
// ("aux.pas", "com1.pas") or cut short ("z.pas.", "sp.pas "), as a folder that came from
// another system holds them: every mode reads, lists, diffs, counts and rewrites each as the
// file it is, found in a folder or named on the command line, and never opens the device,
// whose reading would not end. Built only for Windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/command_test_support.h"
#include "tests/support/tree_test_support.h"
#include "tests/support/windows_files.h"

namespace tabrosa::cli::testing {
namespace {

namespace fs = std::filesystem;

fs::path PathOfUtf8(std::string_view text) {
  return fs::path(std::u8string(text.begin(), text.end()));
}

std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Source files under device names: any case, any source extension, and COM with the
// superscript digit newer Windows reserves too; and one in a folder whose name ends in a dot.
// The walk takes them all.
const std::vector<std::string> kWalked = {"aux.pas",  "Com1.pas",   "nul.inc",
                                          "LPT9.pas", "con.dpr",    "prn.lpr",
                                          "d./u.pas", "conin$.pas", "com\xC2\xB9.pas"};
// Names that end in a dot or a space, which are no source file's names for the walk.
const std::vector<std::string> kNamedOnly = {"z.pas.", "sp.pas "};

// Wine's GetFinalPathNameByHandle drops the trailing dot or space of a name, so that -i, which
// finds the file's folder by it, does not find such a file again; Windows keeps the name.
bool WineCannotRewrite(std::string_view name) {
  return RunningUnderWine() &&
         (name.ends_with('.') || name.ends_with(' ') || name.starts_with("d./"));
}

class WindowsDeviceNames : public TreeTest {
 protected:
  void SetUp() override {
    fs::create_directory(Literal("d."));
    for (const auto* names : {&kWalked, &kNamedOnly}) {
      for (const std::string& name : *names) WriteBytes(Literal(name), kUnformatted);
    }
  }
  // Plain paths would reach the devices, not these files: each is removed by its long form.
  void TearDown() override {
    for (const auto* names : {&kWalked, &kNamedOnly}) {
      for (const std::string& name : *names) fs::remove(Literal(name));
    }
    fs::remove(Literal("d."));
  }

  // The file `relative` in the scratch folder, in the long form, which takes every name as
  // it is.
  fs::path Literal(std::string_view relative) const {
    return fs::path(L"\\\\?\\" +
                    fs::absolute(folder_.Path() / PathOfUtf8(relative)).make_preferred().wstring());
  }

  // What `args` give for an ordinary "u.pas" of the same content, named `given`.
  static ProgramResult Twin(std::vector<std::string> args, const std::string& given) {
    const ScratchFolder twin;
    WriteBytes(twin.Path() / "u.pas", kUnformatted);
    args.push_back(given);
    ProgramRun run;
    run.args = std::move(args);
    run.workingDirectory = twin.Path().string();
    return RunFormatProgram(run);
  }
};

struct ModeCase {
  const char* name;
  std::vector<std::string> args;
};

void PrintTo(const ModeCase& c, std::ostream* out) {
  *out << c.name;
}

class WindowsDeviceNamesInEachMode : public WindowsDeviceNames,
                                     public ::testing::WithParamInterface<ModeCase> {};

// A folder's files come out as an ordinary file's would, under their own names, in the order
// of the walk.
TEST_P(WindowsDeviceNamesInEachMode, AreReadAsTheFilesInTheFolder) {
  const ModeCase& c = GetParam();
  const ProgramResult twin = Twin(c.args, "./u.pas");
  ASSERT_EQ(twin.err, "");
  std::vector<std::string> walked = kWalked;
  std::sort(walked.begin(), walked.end());
  std::string expected;
  for (const std::string& name : walked) expected += Replaced(twin.out, "u.pas", name);

  std::vector<std::string> args = c.args;
  args.push_back(".");
  const ProgramResult result = Run(args);

  EXPECT_EQ(result.exitCode, twin.exitCode) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, WindowsDeviceNamesInEachMode,
    ::testing::Values(ModeCase{"Print", {}}, ModeCase{"Check", {"--check"}},
                      ModeCase{"Diff", {"--diff"}}, ModeCase{"Stats", {"--stats"}},
                      ModeCase{"GccReport", {"--check", "--report=gcc"}},
                      ModeCase{"GithubReport", {"--check", "--report=github"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Named on the command line, such a name means the file in the folder, as it does in any other
// program's listing of it: --check lists it, -i rewrites it.
TEST_F(WindowsDeviceNames, NamedOnTheCommandLineAreTheFilesOfThatName) {
  for (const auto* names : {&kWalked, &kNamedOnly}) {
    for (const std::string& name : *names) {
      SCOPED_TRACE(name);
      const ProgramResult checked = Run({"--check", name});
      EXPECT_EQ(checked.exitCode, 1) << checked.err;
      EXPECT_EQ(checked.out, name + "\n");
      if (WineCannotRewrite(name)) continue;
      const ProgramResult rewritten = Run({"-i", name});
      EXPECT_EQ(rewritten.exitCode, 0) << rewritten.err;
      EXPECT_EQ(ReadBytes(Literal(name)), kFormatted);
    }
  }
}

// The path leads to the file however it is written: "." and ".." taken away, absolute, on
// the current drive, with either separator.
TEST_F(WindowsDeviceNames, AreReachedByAnyPathToThem) {
  const std::string absolute = fs::absolute(folder_.Path()).make_preferred().string();
  ASSERT_EQ(absolute[1], ':');
  std::string slashed = absolute;
  for (char& c : slashed) {
    if (c == '\\') c = '/';
  }
  for (const std::string& path :
       {std::string(".\\aux.pas"), std::string("d.\\..\\aux.pas"), std::string("d./u.pas"),
        absolute + "\\aux.pas", slashed + "/Com1.pas", absolute.substr(2) + "\\d.\\u.pas",
        absolute + "\\d.\\.\\..\\nul.inc"}) {
    const ProgramResult checked = Run({"--check", path});
    EXPECT_EQ(checked.exitCode, 1) << path << ": " << checked.err;
    EXPECT_EQ(checked.out, path + "\n");
  }
}

TEST_F(WindowsDeviceNames, InPlaceRewritesTheFilesOfAFolder) {
  std::vector<std::string> rewritten;
  for (const std::string& name : kWalked) {
    if (WineCannotRewrite(name)) {
      fs::remove(Literal(name));
    } else {
      rewritten.push_back(name);
    }
  }
  const ProgramResult result = Run({"-i", "."});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  for (const std::string& name : rewritten) {
    EXPECT_EQ(ReadBytes(Literal(name)), kFormatted) << name;
  }
  for (const std::string& name : kNamedOnly) {
    EXPECT_EQ(ReadBytes(Literal(name)), kUnformatted) << name << ": no source file's name";
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.Path()), fs::directory_iterator()),
            static_cast<std::ptrdiff_t>(kWalked.size() + kNamedOnly.size()))
      << "a temporary file left";
}

// A device name that no file of the folder has is a missing file; the device is not read.
TEST_F(WindowsDeviceNames, ThatNoFileHasAreMissingFiles) {
  for (const char* name : {"lpt1.pas", "COM2", "aux.inc", "missing.pas."}) {
    const ProgramResult result = Run({"--check", name});
    EXPECT_EQ(result.exitCode, 2) << name;
    EXPECT_TRUE(result.err.starts_with("tabrosa-format: cannot read '" + std::string(name) + "': "))
        << result.err;
    EXPECT_EQ(result.out, "");
  }
}

}  // namespace
}  // namespace tabrosa::cli::testing
