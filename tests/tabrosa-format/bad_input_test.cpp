// Whatever bytes a file holds, the command formats it without crashing and passes every byte
// through: only leading spaces and line breaks may differ from the input.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/format.h"
#include "tests/support/command_test_support.h"
#include "tests/support/run_program.h"

namespace tabrosa::cli::testing {
namespace {

// Drops spaces, CR and LF wherever they stand, so two texts compare equal only when the other
// bytes are the same and in the same order. Tabs are kept and so must survive.
std::string WithoutSpacesAndBreaks(std::string_view text) {
  std::string kept;
  for (char c : text) {
    if (c != ' ' && c != '\r' && c != '\n') kept += c;
  }
  return kept;
}

// The fixed seed gives the same bytes on each run with one standard library, so a failure can be
// repeated.
std::string RandomBytes(std::size_t size) {
  std::mt19937 generator(20240611);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(byte(generator));
  return bytes;
}

// Repeating the 256 values also puts 0xFF right before 0x00, at the seams between rounds.
std::string AllByteValues() {
  std::string bytes;
  for (int round = 0; round < 4; ++round) {
    for (int value = 0; value < 256; ++value) bytes += static_cast<char>(value);
  }
  return bytes;
}

struct BadInput {
  std::string name;
  std::string bytes;
};

std::vector<BadInput> BadInputs() {
  using namespace std::string_literals;
  const std::string megabyte(1 << 20, 'x');
  std::string literals;
  // Each round adds 8 bytes, so this makes a single line of 1,600,000 bytes, with a keyword inside
  // every literal.
  for (int i = 0; i < 200000; ++i) literals += "'begin' ";
  // The NUL row needs its s suffix: a plain literal would convert as a C string and end at the
  // first NUL, leaving just "begin".
  return {
      {"empty", ""},
      {"only breaks", "\r\n\n\r\r"},
      {"all byte values", AllByteValues()},
      {"random binary", RandomBytes(256 * 1024)},
      {"NUL bytes", "begin\0\nx\0:= 1;\n\0end;\0"s},
      {"high bytes",
       "begin\n\x80\xFF := '\xC3\xA9\x80';\n\xEF\xBB\xBF"
       "end;\n"},
      {"megabyte lines", "begin\n" + megabyte + "\n  if x then " + megabyte + "\nend;\n"},
      {"line of literals", "begin\n" + literals + "\nend;\n"},
      {"unbalanced", "end;\nend;\nuntil x;\nbegin\nbegin\ntry\n"},
      {"comment never closes", "begin\n{ open\nbegin\nx;\n"},
      {"keyword on last line", "begin\nx;\nvar"},
      {"declaration keyword last", "type\nT = record\nvar\n"},
  };
}

TEST(BadInput, IsFormattedByteExactWithoutCrash) {
  ScratchFolder folder;
  for (const BadInput& input : BadInputs()) {
    SCOPED_TRACE(input.name);
    const std::string file = folder.File("input.pas");
    WriteBytes(file, input.bytes);

    const ProgramResult printed = RunFormatProgram({"--eol=crlf", file});
    ASSERT_EQ(printed.exitCode, 0) << printed.err;
    EXPECT_EQ(printed.err, "");
    // Comparing inside EXPECT_TRUE keeps megabytes of binary data out of a failure message, which
    // EXPECT_EQ would print.
    EXPECT_TRUE(printed.out == FormatText(input.bytes, StoredKeywordLists()));
    EXPECT_TRUE(WithoutSpacesAndBreaks(printed.out) == WithoutSpacesAndBreaks(input.bytes));

    // This run comes last because it overwrites the input file, which the printing run has to read
    // unchanged.
    const ProgramResult rewritten = RunFormatProgram({"-i", "--eol=crlf", file});
    ASSERT_EQ(rewritten.exitCode, 0) << rewritten.err;
    EXPECT_TRUE(ReadBytes(file) == printed.out);
  }
}

}  // namespace
}  // namespace tabrosa::cli::testing
