// UTF-16 files with a byte-order mark: formatted as the same text in UTF-8 would be and
// written back in UTF-16 with the mark, by -i, printing, --check, --stats and --project; bytes
// that are no UTF-16 are refused and the file is left as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/command_test_support.h"
#include "tests/support/run_program.h"
#include "textfile/utf16_text.h"

namespace tabrosa::cli::testing {
namespace {

// Builds UTF-16 files from UTF-8 constants with the encoder of the text file library, runs the
// command on them and compares the resulting bytes with the expected text encoded the same way.
// Broken input cannot come from that encoder, so those cases spell out their bytes by hand, and
// each is run through every mode tested here to see that the file survives.
std::string Utf16Le(std::string_view utf8) {
  return EncodeUtf16File(utf8, Utf16ByteOrder::kLittleEndian);
}
std::string Utf16Be(std::string_view utf8) {
  return EncodeUtf16File(utf8, Utf16ByteOrder::kBigEndian);
}

// Letters beyond ASCII and one beyond the Basic Multilingual Plane (a surrogate pair).
const std::string kUnit = "begin\r\n  s := 'gr\xC3\xBC\xC3\x9F \xF0\x9F\x98\x80';\r\nend;\r\n";
// One leading space instead of two is the only difference from kUnit. The CR LF breaks stay, so
// this is also what --project gives without --eol.
const std::string kUnitFormatted =
    "begin\r\n s := 'gr\xC3\xBC\xC3\x9F \xF0\x9F\x98\x80';\r\nend;\r\n";

TEST(Utf16, InPlaceKeepsTheEncodingAndTheMark) {
  ScratchFolder folder;
  // The file of the report: its line break is a code unit, not two bytes.
  const std::string reported = folder.File("u.pas");
  // The length 10 counts the mark and four code units, with NUL bytes that would end a C string.
  // The literal is split after \xFE because a hex escape takes every hex digit that follows, and
  // the b would become part of it.
  WriteBytes(reported, std::string("\xFF\xFE"
                                   "b\0e\0\r\0\n\0",
                                   10));
  const std::string little = folder.File("le.pas");
  WriteBytes(little, Utf16Le(kUnit));
  const std::string big = folder.File("be.pas");
  WriteBytes(big, Utf16Be(kUnit));

  const ProgramResult result = RunFormatProgram({"-i", reported, little, big});

  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(ReadBytes(reported), Utf16Le("be\r\n"));
  EXPECT_EQ(ReadBytes(little), Utf16Le(kUnitFormatted));
  EXPECT_EQ(ReadBytes(big), Utf16Be(kUnitFormatted));
}

TEST(Utf16, PrintCheckAndLineBreaksWorkOnTheText) {
  ScratchFolder folder;
  const std::string file = folder.File("le.pas");
  WriteBytes(file, Utf16Le(kUnit));

  EXPECT_EQ(RunFormatProgram({file}).out, Utf16Le(kUnitFormatted));
  // The carriage returns are taken out before encoding, so each goes as a whole two-byte code
  // unit.
  EXPECT_EQ(RunFormatProgram({"--eol=lf", file}).out,
            Utf16Le(WithoutCarriageReturns(kUnitFormatted)));
  const ProgramResult checked = RunFormatProgram({"--check", file});
  EXPECT_EQ(checked.exitCode, 1);
  EXPECT_EQ(checked.out, file + "\n");
  WriteBytes(file, Utf16Le(kUnitFormatted));
  EXPECT_EQ(RunFormatProgram({"--check", file}).exitCode, 0);
}

// Counted as the text: "Characters" counts its UTF-8 bytes, as for a UTF-8 file.
TEST(Utf16, StatisticsCountTheDecodedText) {
  ScratchFolder folder;
  WriteBytes(folder.File("le.pas"), Utf16Le(kUnit));
  WriteBytes(folder.File("utf8.pas"), kUnit);
  const ProgramResult utf16 = RunFormatProgram({"--stats", folder.File("le.pas")});
  const ProgramResult utf8 = RunFormatProgram({"--stats", folder.File("utf8.pas")});
  EXPECT_EQ(utf16.exitCode, 0) << utf16.err;
  // The two files have different names and sizes on disk, so equal output means that neither shows
  // in the statistics.
  EXPECT_EQ(utf16.out, utf8.out);
}

TEST(Utf16, TheProjectBatchWritesUtf16Results) {
  ScratchFolder folder;
  WriteBytes(folder.File("be.pas"), Utf16Be(kUnit));
  // No --eol is needed: the batch writes CR LF by default, and kUnit has such breaks already.
  const ProgramResult result = RunFormatProgram({"--project", folder.Path().string()});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(ReadBytes(folder.File("Tabrosa/be.pas")), Utf16Be(kUnitFormatted));
}

struct BrokenCase {
  const char* name;
  // A std::string and not a const char*, since the bytes contain NULs.
  std::string bytes;
  const char* reason;
};

// GoogleTest finds this by the argument's type and shows the case by its name instead of dumping
// its bytes.
void PrintTo(const BrokenCase& c, std::ostream* out) {
  *out << c.name;
}

class BrokenUtf16 : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenUtf16, IsRefusedAndLeftAsItWas) {
  const BrokenCase& c = GetParam();
  ScratchFolder folder;
  const std::string file = folder.File("bad.pas");
  WriteBytes(file, c.bytes);
  const std::string message = "tabrosa-format: cannot read '" + file + "': " + c.reason + "\n";

  // The first element has to name its type: the list's element type is deduced from it, and the
  // bare braces after it give nothing to deduce from. For the printing run args[0] is the path
  // itself, so that is what the trace shows.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"-i", file}, {file}, {"--check", file}, {"--stats", file}}) {
    SCOPED_TRACE(args[0]);
    const ProgramResult result = RunFormatProgram(args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, message);
  }
  // The batch names its files by the folder and "/", on every system.
  const ProgramResult project = RunFormatProgram({"--project", folder.Path().string()});
  EXPECT_EQ(project.exitCode, 2);
  EXPECT_EQ(project.err, "tabrosa-format: cannot read '" + folder.Path().string() +
                             "/bad.pas': " + c.reason + "\n");
  EXPECT_EQ(ReadBytes(file), c.bytes);
  // The batch makes its output folder before it reads the bad file, so the folder is left behind,
  // but with no result in it.
  EXPECT_EQ(ListFolder(folder.Path()), "Tabrosa\nbad.pas\n");
  EXPECT_EQ(ListFolder(folder.Path() / "Tabrosa"), "");
}

// Offsets in the messages count from the start of the file, mark included: two bytes of mark and
// two for the b put the high surrogate at byte 4, while the low one right after the mark is at
// byte 2. The UTF-32 mark begins with the same two bytes as the little-endian UTF-16 mark, so the
// two zero bytes after them must be looked at before the file is taken for UTF-16.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenUtf16,
    ::testing::Values(BrokenCase{"OddByteCount",
                                 std::string("\xFF\xFE"
                                             "b\0e\0\r\0\n",
                                             9),
                                 "invalid UTF-16: an odd number of bytes"},
                      BrokenCase{"LoneHighSurrogate",
                                 std::string("\xFF\xFE"
                                             "b\0\x3D\xD8"
                                             "e\0",
                                             8),
                                 "invalid UTF-16: an unpaired surrogate at byte 4"},
                      BrokenCase{"LoneLowSurrogateBigEndian", std::string("\xFE\xFF\xDC\x00\0b", 6),
                                 "invalid UTF-16: an unpaired surrogate at byte 2"},
                      BrokenCase{"HighSurrogateAtTheEnd",
                                 std::string("\xFF\xFE"
                                             "b\0\x3D\xD8",
                                             6),
                                 "invalid UTF-16: an unpaired surrogate at byte 4"},
                      BrokenCase{"Utf32", std::string("\xFF\xFE\0\0b\0\0\0", 8),
                                 "UTF-32 text is not supported; save it as UTF-8 or UTF-16"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tabrosa::cli::testing
