// Files that are not regular files, and inputs too big for memory: -i refuses the first with
// a message (FileRewrite's refusal itself is tested in tests/fileio/), printing and --check
// still read pipes, and running out of memory is an error for that file, never an abort.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/command_test_support.h"
#include "tests/support/named_pipe.h"
#include "tests/support/run_program.h"
#include "tests/support/sanitizer_build.h"

namespace tabrosa::cli::testing {
namespace {

namespace fs = std::filesystem;

// Gives the command inputs that have no usable size or no end, and checks the message, the exit
// status and what is left in the folder. Pipes are fed by a writer made before the command starts
// and finished after it ends. The memory tests pair a huge input with a small limit on address
// space, so reading it must fail, and then look at how the failure is reported.
TEST(SpecialFiles, InPlaceRefusesANamedPipeWithAMessage) {
  ScratchFolder folder;
  const std::string file = folder.File("x.pas");
  MakeNamedPipe(file);

  const ProgramResult result = RunFormatProgram({"-i", file});

  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.err, "tabrosa-format: cannot rewrite '" + file + "': not a regular file\n");
  // The pipe is still there, and no temporary file lies beside it.
  EXPECT_EQ(ListFolder(folder.Path()), "x.pas\n");
}

// As in `diff <(git show HEAD:u.pas) u.pas`.
TEST(SpecialFiles, PrintingAndCheckReadANamedPipe) {
  ScratchFolder folder;
  const std::string fifo = folder.File("unit.pas");
  MakeNamedPipe(fifo);

  NamedPipeWriter printedInput(fifo, kUnformatted);
  const ProgramResult printed = RunFormatProgram({"--eol=lf", fifo});
  EXPECT_TRUE(printedInput.Finish());
  EXPECT_EQ(printed.exitCode, 0) << printed.err;
  EXPECT_EQ(printed.out, kFormatted);

  // A pipe gives its bytes only once, so the second run needs a writer of its own.
  NamedPipeWriter checkedInput(fifo, kUnformatted);
  const ProgramResult checked = RunFormatProgram({"--check", fifo});
  EXPECT_TRUE(checkedInput.Finish());
  EXPECT_EQ(checked.exitCode, 1) << checked.err;
  EXPECT_EQ(checked.out, fifo + "\n");
}

struct MemoryCase {
  const char* name;
  std::vector<std::string> args;  // the input follows
  const char* what;
};

void PrintTo(const MemoryCase& c, std::ostream* out) {
  *out << c.name;
}

class OutOfMemory : public ::testing::TestWithParam<MemoryCase> {};

// A file of 4 GiB that takes no room on disk, read under a limit of 512 MiB.
TEST_P(OutOfMemory, IsAnErrorForThatFileAndTheOthersAreStillDone) {
  // A sanitizer reserves far more address space for its shadow memory than the limit set below
  // would allow.
  if (kUnderSanitizer) GTEST_SKIP() << "the sanitizer's shadow memory needs no limit";
  const MemoryCase& c = GetParam();
  ScratchFolder folder;
  const std::string huge = folder.File("huge.pas");
  WriteBytes(huge, "");
  // Growing an empty file leaves a hole that reads as zeros. The ull matters: 4 << 30 is
  // 4294967296, too big for a 32-bit int.
  fs::resize_file(huge, 4ull << 30);
  const std::string small = folder.File("small.pas");
  WriteBytes(small, kUnformatted);

  ProgramRun run;
  run.args = c.args;
  // The name is a const char*, so it is wrapped in a string to compare the text and not the
  // pointers. /dev/zero never ends, so its length cannot be known before reading.
  run.args.push_back(std::string(c.name) == "PrintDevZero" ? "/dev/zero" : huge);
  run.args.push_back(small);
  run.addressSpaceLimit = 512ll << 20;
  const ProgramResult result = RunFormatProgram(run);

  EXPECT_EQ(result.exitCode, 2);
  // Zero means that no signal ended the program; an uncaught std::bad_alloc would end it with
  // SIGABRT.
  EXPECT_EQ(result.signal, 0);
  // The small file was added last, so the huge input is the last argument but one: index 1 of
  // {"-i", huge, small}.
  EXPECT_TRUE(Contains(result.err, std::string("tabrosa-format: ") + c.what + " '" +
                                       run.args[run.args.size() - 2] + "': out of memory\n"))
      << result.err;
  EXPECT_EQ(fs::file_size(huge), 4ull << 30);
  if (run.args[0] == "-i") {
    EXPECT_EQ(ReadBytes(small), kFormatted) << "the next file is still rewritten";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, OutOfMemory,
                         ::testing::Values(MemoryCase{"PrintDevZero", {"--eol=lf"}, "cannot read"},
                                           MemoryCase{"Print", {"--eol=lf"}, "cannot read"},
                                           MemoryCase{"Check", {"--check"}, "cannot read"},
                                           MemoryCase{"Stats", {"--stats"}, "cannot read"},
                                           MemoryCase{"InPlace", {"-i"}, "cannot rewrite"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OutOfMemoryInTheProject, StopsTheBatchWithAnError) {
  if (kUnderSanitizer) GTEST_SKIP() << "the sanitizer's shadow memory needs no limit";
  ScratchFolder folder;
  const std::string huge = folder.File("huge.pas");
  WriteBytes(huge, "");
  fs::resize_file(huge, 4ull << 30);

  ProgramRun run;
  run.args = {"--project", folder.Path().string()};
  run.addressSpaceLimit = 512ll << 20;
  const ProgramResult result = RunFormatProgram(run);

  EXPECT_EQ(result.exitCode, 2);
  // Unlike the runs above, this one compares all of standard error, so a second message would fail
  // it. The output folder is made before the failure and stays, empty.
  EXPECT_EQ(result.err, "tabrosa-format: cannot format '" + huge + "': out of memory\n");
  EXPECT_EQ(ListFolder(folder.Path() / "Tabrosa"), "");
}

}  // namespace
}  // namespace tabrosa::cli::testing
