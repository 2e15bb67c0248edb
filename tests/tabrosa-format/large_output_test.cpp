// A formatted file can be far larger than its source: every line of a deep nesting gets its
// spaces. Printing, --check, --check --report, --diff, -i and -j N write it as it is made, so
// they work under a memory limit smaller than the result, and give the bytes they give for a
// small file.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/command_test_support.h"
#include "tests/support/run_program.h"
#include "tests/support/sanitizer_build.h"

namespace tabrosa::cli::testing {
namespace {

namespace fs = std::filesystem;

// Lines of "begin", then as many of "end;": some 260 KB whose result is some 550 MiB, more
// than the command may map.
constexpr std::uint64_t kDepth = 24000;
constexpr long long kMemoryLimit = 512ll << 20;

std::string DeepNesting() {
  std::string text;
  for (std::uint64_t i = 0; i < kDepth; ++i) text += "begin\n";
  for (std::uint64_t i = 0; i < kDepth; ++i) text += "end;\n";
  return text;
}

// Line k of the "begin" lines gets k spaces, and the "end;" lines the same on the way back.
constexpr std::uint64_t kFormattedSize = kDepth * 6 + kDepth * 5 + kDepth * (kDepth - 1);
static_assert(kFormattedSize > static_cast<std::uint64_t>(kMemoryLimit));

// `size` bytes of `file` from `offset`.
std::string BytesAt(const fs::path& file, std::uint64_t offset, std::size_t size) {
  std::ifstream in(file, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(offset));
  std::string bytes(size, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

class LargeOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    if (kUnderSanitizer) GTEST_SKIP() << "the sanitizer's shadow memory needs no limit";
    WriteBytes(deep_, DeepNesting());
  }

  // Runs the command under the memory limit, its standard output into `output_`.
  ProgramResult Run(std::vector<std::string> args) const {
    ProgramRun run;
    run.args = std::move(args);
    run.addressSpaceLimit = kMemoryLimit;
    run.standardOutputFile = output_.string();
    return RunFormatProgram(run);
  }

  ScratchFolder folder_;
  const fs::path deep_ = folder_.Path() / "deep.pas";
  const fs::path output_ = folder_.Path() / "output";
};

TEST_F(LargeOutput, IsPrinted) {
  const ProgramResult result = Run({deep_.string()});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(fs::file_size(output_), kFormattedSize);
  EXPECT_EQ(BytesAt(output_, 0, 18), "begin\n begin\n  beg");
  EXPECT_EQ(BytesAt(output_, kFormattedSize - 18, 18), "  end;\n end;\nend;\n");
}

TEST_F(LargeOutput, IsChecked) {
  const ProgramResult result = Run({"--check", deep_.string()});
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(ReadBytes(output_), deep_.string() + "\n");
}

// The number of times `part` occurs in `text`.
std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

struct ReportCase {
  const char* format;
  std::string first;  // in the report's first bytes
  std::string last;   // in its last bytes
  std::string eachFinding;
};

// Every line but the first and the last gets spaces: a finding each, found as the result is
// compared with the file's lines.
TEST_F(LargeOutput, IsCheckedLineByLineInEveryReport) {
  const std::string lastLine = std::to_string(2 * kDepth - 1);
  const std::string lastSpaces = "indentation 0 spaces, expected 1";
  const std::vector<ReportCase> cases = {
      {"gcc", ":2:1: warning: indentation 0 spaces, expected 1 [tabrosa]\n",
       ":" + lastLine + ":1: warning: " + lastSpaces + " [tabrosa]\n", ": warning: "},
      {"github", ",line=2::indentation 0 spaces, expected 1 [tabrosa]\n",
       ",line=" + lastLine + "::" + lastSpaces + " [tabrosa]\n", "::warning file="},
      {"sarif", "\"startLine\":2}",
       "\"startLine\":" + lastLine + "}}}],\"message\":{\"text\":\"" + lastSpaces +
           "\"},\"ruleId\":\"indentation\",\"ruleIndex\":0}\n]}]}\n",
       "\"ruleId\""},
  };
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.format);
    const ProgramResult result =
        Run({"--check", std::string("--report=") + c.format, deep_.string()});
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_EQ(result.err, "");
    const std::string report = ReadBytes(output_);
    ASSERT_GT(report.size(), 1000u);
    EXPECT_EQ(Occurrences(report, c.eachFinding), 2 * kDepth - 2);
    EXPECT_TRUE(Contains(report.substr(0, 1000), c.first)) << report.substr(0, 1000);
    EXPECT_TRUE(report.ends_with(c.last)) << report.substr(report.size() - 400);
  }
}

TEST_F(LargeOutput, IsDiffed) {
  const ProgramResult result = Run({"--diff", deep_.string()});
  EXPECT_EQ(result.exitCode, 1) << result.err;
  const std::string lines = std::to_string(2 * kDepth);
  const std::string start = "@@ -1," + lines + " +1," + lines + " @@\n begin\n-begin\n-begin\n";
  EXPECT_TRUE(Contains(BytesAt(output_, 0, 400), start));
  EXPECT_GT(fs::file_size(output_), kFormattedSize);
}

// The second file waits for the first, which writes straight through.
TEST_F(LargeOutput, KeepsTheOrderOfSeveralFilesOnSeveralThreads) {
  const ProgramResult result = Run({"-j", "2", deep_.string(), deep_.string()});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(fs::file_size(output_), 2 * kFormattedSize);
  EXPECT_EQ(BytesAt(output_, kFormattedSize - 5, 18), "end;\nbegin\n begin\n");
}

TEST_F(LargeOutput, IsWrittenInPlace) {
  const ProgramResult result = Run({"-i", deep_.string()});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(fs::file_size(deep_), kFormattedSize);
  EXPECT_EQ(BytesAt(deep_, kFormattedSize - 18, 18), "  end;\n end;\nend;\n");
  EXPECT_EQ(ListFolder(folder_.Path()), "deep.pas\noutput\n");
}

}  // namespace
}  // namespace tabrosa::cli::testing
