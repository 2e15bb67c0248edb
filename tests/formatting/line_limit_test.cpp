// Stopping the formatter after the lines wanted: the lines handed on, wherever the pieces cut
// them, and the engine's pass ending there.
#include "formatting/line_limit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/format.h"
#include "formatting/file_text_format.h"
#include "tests/support/piece_log.h"

namespace tabrosa {
namespace {

using cli::testing::PieceLog;

struct LimitCase {
  std::string text;
  std::size_t lineCount;
  std::string handedOn;
  bool reached;
};

TEST(LineLimitSink, HandsOnTheLinesWantedWhereverThePiecesCutThem) {
  const std::vector<LimitCase> cases = {
      {"a\nb\nc\n", 0, "", true},
      {"a\nb\nc\n", 1, "a\n", true},
      {"a\nb\nc\n", 2, "a\nb\n", true},
      {"a\nb\nc\n", 3, "a\nb\nc\n", true},
      {"a\nb\nc", 3, "a\nb\nc", false},
      {"a\nb\nc\n", 9, "a\nb\nc\n", false},
      // A CR LF is one break, a lone CR one too, an LF after a CR LF the next line's.
      {"a\r\nb\r\nc\r\n", 1, "a\r\n", true},
      {"a\rb\rc\r", 2, "a\rb\r", true},
      {"a\r\n\nc", 2, "a\r\n\n", true},
      {"a\r\rc", 1, "a\r", true},
      {"   \n      \n         \n", 2, "   \n      \n", true},
      {"\n\n\n", 2, "\n\n", true},
  };
  for (const LimitCase& c : cases) {
    for (std::size_t size = 1; size <= c.text.size(); ++size) {
      SCOPED_TRACE(::testing::PrintToString(c.text) + " " + std::to_string(c.lineCount) +
                   " lines, pieces of " + std::to_string(size));
      PieceLog next;
      LineLimitSink limit(c.lineCount, next);
      bool more = true;
      for (std::size_t at = 0; at < c.text.size() && more; at += size) {
        more = limit.Take(std::string_view(c.text).substr(at, size));
      }
      EXPECT_EQ(next.Joined(), c.handedOn);
      EXPECT_EQ(limit.Reached(), c.reached);
      EXPECT_EQ(more, !c.reached);
    }
  }
}

TEST(LineLimitSink, StopsWhenTheNextSinkDoes) {
  PieceLog next(1);
  LineLimitSink limit(5, next);
  EXPECT_FALSE(limit.Take("a\nb\n"));
  EXPECT_FALSE(limit.Reached());
}

// The engine stops with the lines wanted: those below, whose nesting makes them the most of
// the result, are never made.
TEST(LineLimitSink, StopsTheEngine) {
  std::string deep;
  for (int i = 0; i < 5000; ++i) deep += "begin\n";
  for (int i = 0; i < 5000; ++i) deep += "end;\n";
  for (const std::size_t lines : {1u, 10u, 4000u}) {
    FormatOptions options;
    options.lineBreak = "\n";
    PieceLog next;
    LineLimitSink limit(lines, next);
    EXPECT_FALSE(FormatTextInto(deep, StoredKeywordLists(), options, limit));
    EXPECT_TRUE(limit.Reached());
    std::string wanted;
    for (std::size_t i = 0; i < lines; ++i) wanted += std::string(i, ' ') + "begin\n";
    EXPECT_EQ(next.Joined(), wanted);
  }
}

}  // namespace
}  // namespace tabrosa
