// A file's whole content formatted as the command writes it: the mark kept in front, the
// chosen line breaks, the file's own encoding.
#include "formatting/file_text_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/piece_log.h"
#include "textfile/utf16_text.h"

namespace tabrosa::cli {
namespace {

using namespace std::string_literals;

using cli::testing::PieceLog;

TEST(FormatFileText, KeepsTheMarkInFrontAndUsesTheChosenBreaks) {
  const std::string bom(kUtf8Mark);
  struct Case {
    std::string content;
    EolChoice eol;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"", EolChoice::Keep, ""},
      {"", EolChoice::Crlf, ""},
      {bom, EolChoice::Keep, bom},
      {"x", EolChoice::Keep, "x\r\n"},
      {"x", EolChoice::Lf, "x\n"},
      {"begin\nx;\nend;\n", EolChoice::Keep, "begin\n x;\nend;\n"},
      {"begin\r\nx;\r\nend;", EolChoice::Keep, "begin\r\n x;\r\nend;\r\n"},
      // A lone CR is the file's kind of break like any other.
      {"begin\rx;\rend;\r", EolChoice::Keep, "begin\r x;\rend;\r"},
      {"begin\rx;\r\nend;\n", EolChoice::Keep, "begin\r x;\rend;\r"},
      {"begin\rx;\rend;\r", EolChoice::Crlf, "begin\r\n x;\r\nend;\r\n"},
      {"begin\nx;\r\nend;\r", EolChoice::Crlf, "begin\r\n x;\r\nend;\r\n"},
      {"begin\r\nx;\nend;", EolChoice::Lf, "begin\n x;\nend;\n"},
      // The mark is taken off first: "begin" is still seen as the first word of its line,
      // the line's leading spaces are still replaced, and the mark is never indented.
      {bom + "begin\nx;\nend;\n", EolChoice::Keep, bom + "begin\n x;\nend;\n"},
      {bom + "  x;\n", EolChoice::Keep, bom + "x;\n"},
      {bom + "\nbegin\r\n", EolChoice::Keep, bom + "\nbegin\n"},
      // Also in front of text that is no UTF-8.
      {bom + "begin\r\nx := '\xE4';\r\nend;\r\n", EolChoice::Keep,
       bom + "begin\r\n x := '\xE4';\r\nend;\r\n"},
      // UTF-16: formatted as its text, the breaks are code units.
      {"\xFF\xFE"
       "b\0e\0g\0i\0n\0\r\0x\0;\0\r\0e\0n\0d\0;\0"s,
       EolChoice::Keep,
       "\xFF\xFE"
       "b\0e\0g\0i\0n\0\r\0 \0x\0;\0\r\0e\0n\0d\0;\0\r\0"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.content));
    std::string formatted;
    ASSERT_TRUE(FormatFileText(c.content, c.eol, FormatEngine::kFast, formatted).Ok());
    EXPECT_EQ(formatted, c.expected);
    DecodedFile file;
    ASSERT_TRUE(file.Decode(c.content).Ok());
    EXPECT_EQ(FormatDecodedFile(file, c.eol, FormatEngine::kFast), c.expected);
    PieceLog pieces;
    EXPECT_TRUE(FormatDecodedFileInto(file, c.eol, FormatEngine::kFast, {}, pieces));
    EXPECT_EQ(pieces.Joined(), c.expected);
  }
}

// Big enough that the engine hands on many pieces; in UTF-16 each of them is cut inside a
// character now and then.
std::string DeepUnit(std::string_view letter) {
  std::string text;
  for (int i = 0; i < 600; ++i) text += "begin s := '" + std::string(letter) + "';\r\n";
  for (int i = 0; i < 600; ++i) text += "end;\r\n";
  return text;
}

TEST(FormatDecodedFileInto, HandsOnTheWholeContentInPiecesAndStopsWhenTold) {
  const std::string text = DeepUnit("gr\xC3\xBC\xF0\x9F\x98\x80");
  const std::vector<std::pair<const char*, std::string>> contents = {
      {"UTF-8", text},
      {"UTF-8 with mark", std::string(kUtf8Mark) + text},
      {"UTF-16 LE", EncodeUtf16File(text, Utf16ByteOrder::kLittleEndian)},
      {"UTF-16 BE", EncodeUtf16File(text, Utf16ByteOrder::kBigEndian)},
  };
  for (const auto& [name, content] : contents) {
    for (const std::vector<LineRange>& lines : {std::vector<LineRange>{}, {{2, 700}, {900, 901}}}) {
      SCOPED_TRACE(std::string(name) + (lines.empty() ? "" : ", some lines"));
      DecodedFile file;
      ASSERT_TRUE(file.Decode(content).Ok());
      std::string whole;
      ASSERT_TRUE(FormatFileText(content, EolChoice::Lf, FormatEngine::kFast, whole, lines).Ok());
      PieceLog all;
      EXPECT_TRUE(FormatDecodedFileInto(file, EolChoice::Lf, FormatEngine::kFast, lines, all));
      EXPECT_GT(all.pieces.size(), 2u);
      EXPECT_EQ(all.Joined(), whole);
      PieceLog two(2);
      EXPECT_FALSE(FormatDecodedFileInto(file, EolChoice::Lf, FormatEngine::kFast, lines, two));
      EXPECT_EQ(two.pieces.size(), 2u);
    }
  }
}

TEST(FormatFileText, RefusesWhatCannotBeWrittenBack) {
  for (const auto& [content, reason] : std::vector<std::pair<std::string, std::string>>{
           {"\xFF\xFE\0\0x\0\0\0"s, "UTF-32 text is not supported; save it as UTF-8 or UTF-16"},
           {"\xFF\xFE"
            "b",
            "invalid UTF-16: an odd number of bytes"},
       }) {
    std::string formatted = "left over";
    const IoResult result =
        FormatFileText(content, EolChoice::Keep, FormatEngine::kFast, formatted);
    EXPECT_FALSE(result.Ok());
    EXPECT_EQ(result.Reason(), reason);
    EXPECT_EQ(formatted, "");
  }
}

}  // namespace
}  // namespace tabrosa::cli
