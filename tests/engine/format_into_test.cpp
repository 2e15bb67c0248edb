// FormatTextInto: the result of FormatText handed on in pieces, and nothing more made once the
// sink says stop; deep nestings, whose lines outgrow a piece, included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fast/indentation_pass.h"
#include "tests/engine/engine_test_support.h"
#include "tests/support/piece_log.h"

namespace tabrosa::testing_util {
namespace {

using cli::testing::PieceLog;

// `depth` lines of "begin", then as many of "end;".
std::string DeepNesting(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "begin\n";
  for (int i = 0; i < depth; ++i) text += "end;\n";
  return text;
}

struct TextCase {
  const char* name;
  std::string text;
};

const std::vector<TextCase>& Texts() {
  static const std::vector<TextCase> texts = {
      {"empty", ""},
      {"one line without a break", "x"},
      {"blank lines", "\n\r\n\r"},
      {"nesting", "begin\nif a then\nx := 1;\nend;\n"},
      {"deeper than a piece is long", DeepNesting(400)},
  };
  return texts;
}

TEST(FormatTextInto, HandsOnWhatFormatTextGives) {
  for (const FormatEngine engine : kEngines) {
    for (const TextCase& c : Texts()) {
      SCOPED_TRACE(EngineName(engine) + ", " + c.name);
      FormatOptions options;
      options.engine = engine;
      options.lineBreak = "\n";
      PieceLog log;
      EXPECT_TRUE(FormatTextInto(c.text, StoredKeywordLists(), options, log));
      EXPECT_EQ(log.Joined(), FormatText(c.text, StoredKeywordLists(), options));
    }
  }
}

// The fast path fills pieces in steps past their ends: pieces of every small size, and lines
// longer than a piece, must still give the bytes of the whole.
TEST(FormatTextInto, PiecesOfAnySizeJoinToTheWhole) {
  for (const TextCase& c : Texts()) {
    for (const std::string_view lineBreak : {"\n", "\r\n", "<break longer than a step>"}) {
      FormatOptions options;
      options.lineBreak = lineBreak;
      const std::string whole = FormatText(c.text, StoredKeywordLists(), options);
      for (const std::size_t pieceSize : {1, 2, 3, 16, 17, 100, 1000}) {
        SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(pieceSize));
        PieceLog log;
        EXPECT_TRUE(fast::FormatFastInto(c.text, StoredKeywordLists(), options, log, pieceSize));
        EXPECT_EQ(log.Joined(), whole);
        for (const std::string& piece : log.pieces) {
          EXPECT_LE(piece.size(), pieceSize);
          EXPECT_FALSE(piece.empty());
        }
      }
    }
  }
}

TEST(FormatTextInto, StopsWhenTheSinkSaysSo) {
  const std::string text = DeepNesting(1000);  // some 500 KB formatted: several pieces
  for (const FormatEngine engine : kEngines) {
    SCOPED_TRACE(EngineName(engine));
    FormatOptions options;
    options.engine = engine;
    PieceLog all;
    ASSERT_TRUE(FormatTextInto(text, StoredKeywordLists(), options, all));
    ASSERT_GT(all.pieces.size(), 3u);
    PieceLog stopping(3);
    EXPECT_FALSE(FormatTextInto(text, StoredKeywordLists(), options, stopping));
    ASSERT_EQ(stopping.pieces.size(), 3u);
    EXPECT_EQ(all.Joined().substr(0, stopping.Joined().size()), stopping.Joined());
  }
}

}  // namespace
}  // namespace tabrosa::testing_util
