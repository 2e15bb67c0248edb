// Character offsets in UTF-8, UTF-16 and UTF-32 units turned into bytes of a UTF-8 line.
#include "tabrosa-lsp/position_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabrosa::lsp {
namespace {

// " ä😀x": a space (1 byte), "ä" (2 bytes, one UTF-16 unit), the emoji (4 bytes, two UTF-16
// units, one UTF-32 unit), "x".
const std::string kLine = " \xC3\xA4\xF0\x9F\x98\x80x";

struct ColumnCase {
  PositionEncoding encoding;
  std::size_t character;
  std::size_t byte;
};

TEST(ByteColumn, CountsInTheEncodingsUnits) {
  const std::vector<ColumnCase> cases = {
      {PositionEncoding::kUtf16, 0, 0},
      {PositionEncoding::kUtf16, 1, 1},
      {PositionEncoding::kUtf16, 2, 3},
      {PositionEncoding::kUtf16, 4, 7},
      {PositionEncoding::kUtf16, 5, 8},
      {PositionEncoding::kUtf16, 99, 8},
      // Between the two halves of the emoji: its start.
      {PositionEncoding::kUtf16, 3, 3},
      {PositionEncoding::kUtf8, 0, 0},
      {PositionEncoding::kUtf8, 3, 3},
      {PositionEncoding::kUtf8, 7, 7},
      {PositionEncoding::kUtf8, 8, 8},
      {PositionEncoding::kUtf8, 100, 8},
      // Inside a character: its start, so that no edit splits it.
      {PositionEncoding::kUtf8, 2, 1},
      {PositionEncoding::kUtf8, 5, 3},
      {PositionEncoding::kUtf32, 2, 3},
      {PositionEncoding::kUtf32, 3, 7},
      {PositionEncoding::kUtf32, 4, 8},
  };
  for (const ColumnCase& c : cases) {
    EXPECT_EQ(ByteColumn(kLine, c.character, c.encoding), c.byte)
        << EncodingName(c.encoding) << " " << c.character;
  }
}

TEST(ByteColumn, BytesThatAreNoUtf8CountOneEach) {
  const std::string line = "\xFF\x80\xC3";  // a stray byte, a lone continuation, a cut lead
  EXPECT_EQ(ByteColumn(line, 1, PositionEncoding::kUtf16), 1u);
  EXPECT_EQ(ByteColumn(line, 2, PositionEncoding::kUtf16), 2u);
  EXPECT_EQ(ByteColumn(line, 9, PositionEncoding::kUtf16), 3u);
  EXPECT_EQ(CharacterCount(line, PositionEncoding::kUtf16), 3u);
}

TEST(CharacterCount, CountsTheEncodingsUnits) {
  EXPECT_EQ(CharacterCount(kLine, PositionEncoding::kUtf8), 8u);
  EXPECT_EQ(CharacterCount(kLine, PositionEncoding::kUtf16), 5u);
  EXPECT_EQ(CharacterCount(kLine, PositionEncoding::kUtf32), 4u);
  EXPECT_EQ(CharacterCount("\xEF\xBB\xBF", PositionEncoding::kUtf16), 1u);
  EXPECT_EQ(CharacterCount("", PositionEncoding::kUtf16), 0u);
}

TEST(ChooseEncoding, TakesUtf8WhenOfferedElseUtf16) {
  const std::vector<std::pair<std::vector<std::string_view>, PositionEncoding>> cases = {
      {{}, PositionEncoding::kUtf16},         {{"utf-16"}, PositionEncoding::kUtf16},
      {{"utf-8"}, PositionEncoding::kUtf8},   {{"utf-16", "utf-8"}, PositionEncoding::kUtf8},
      {{"utf-32"}, PositionEncoding::kUtf16}, {{"UTF-8"}, PositionEncoding::kUtf16},
  };
  for (const auto& [offered, chosen] : cases) EXPECT_EQ(ChooseEncoding(offered), chosen);
}

}  // namespace
}  // namespace tabrosa::lsp
