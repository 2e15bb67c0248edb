// The client's buffer as the server holds it: lines as the protocol counts them, and the
// edits of didChange.
#include "tabrosa-lsp/text_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabrosa::lsp {
namespace {

TEST(LineAt, SplitsAtEveryKindOfBreak) {
  const std::string text = "a\r\nbb\rc\n\nd";
  const std::vector<std::pair<std::size_t, std::optional<LineSpan>>> cases = {
      {0, LineSpan{0, 1}}, {1, LineSpan{3, 2}}, {2, LineSpan{6, 1}},
      {3, LineSpan{8, 0}}, {4, LineSpan{9, 1}}, {5, std::nullopt},
  };
  for (const auto& [line, span] : cases) {
    const auto found = LineAt(text, line);
    ASSERT_EQ(found.has_value(), span.has_value()) << line;
    if (span) {
      EXPECT_EQ(found->start, span->start) << line;
      EXPECT_EQ(found->length, span->length) << line;
    }
  }
}

TEST(LineCount, CountsTheLineAfterAFinalBreak) {
  const std::vector<std::pair<std::string, std::size_t>> cases = {
      {"", 1}, {"a", 1}, {"a\n", 2}, {"a\r\n", 2}, {"a\r", 2}, {"\n\r\n\r", 4}, {"a\r\nb", 2},
  };
  for (const auto& [text, count] : cases) EXPECT_EQ(LineCount(text), count) << text;
}

struct ReplaceCase {
  std::string name;
  std::string text;
  Range range;
  std::string newText;
  PositionEncoding encoding;
  std::string expected;
};

TEST(TextDocument, ReplacesARangeInTheNegotiatedUnits) {
  // Line 1 is "ä😀x": "ä" is one UTF-16 unit and two bytes, the emoji two units, four bytes.
  const std::string text = "begin\n\xC3\xA4\xF0\x9F\x98\x80x\r\nend;";
  const std::vector<ReplaceCase> cases = {
      {"insert at the start", "abc", {{0, 0}, {0, 0}}, "x", PositionEncoding::kUtf16, "xabc"},
      {"after the emoji, UTF-16",
       text,
       {{1, 3}, {1, 3}},
       "!",
       PositionEncoding::kUtf16,
       "begin\n\xC3\xA4\xF0\x9F\x98\x80!x\r\nend;"},
      {"after the emoji, UTF-8",
       text,
       {{1, 6}, {1, 6}},
       "!",
       PositionEncoding::kUtf8,
       "begin\n\xC3\xA4\xF0\x9F\x98\x80!x\r\nend;"},
      {"after the emoji, UTF-32",
       text,
       {{1, 2}, {1, 2}},
       "!",
       PositionEncoding::kUtf32,
       "begin\n\xC3\xA4\xF0\x9F\x98\x80!x\r\nend;"},
      {"remove the emoji",
       text,
       {{1, 1}, {1, 3}},
       "",
       PositionEncoding::kUtf16,
       "begin\n\xC3\xA4x\r\nend;"},
      {"across a CR LF",
       text,
       {{1, 4}, {2, 0}},
       " ",
       PositionEncoding::kUtf16,
       "begin\n\xC3\xA4\xF0\x9F\x98\x80x end;"},
      {"past the end of a line: its end",
       text,
       {{0, 50}, {0, 99}},
       ";",
       PositionEncoding::kUtf16,
       "begin;\n\xC3\xA4\xF0\x9F\x98\x80x\r\nend;"},
      {"past the last line: the end",
       "a\nb",
       {{7, 0}, {9, 3}},
       "c",
       PositionEncoding::kUtf16,
       "a\nbc"},
      {"the line after a final break",
       "a\n",
       {{1, 0}, {1, 0}},
       "b",
       PositionEncoding::kUtf16,
       "a\nb"},
      {"end before start: the other way round",
       "abcdef",
       {{0, 4}, {0, 1}},
       "",
       PositionEncoding::kUtf16,
       "aef"},
      {"everything", "a\nb\nc", {{0, 0}, {2, 1}}, "new", PositionEncoding::kUtf16, "new"},
  };
  for (const ReplaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    TextDocument document(c.text, 1);
    document.Replace(c.range, c.newText, c.encoding);
    EXPECT_EQ(document.Text(), c.expected);
  }
}

TEST(TextDocument, ReplaceAllTakesTheWholeText) {
  TextDocument document("old", 1);
  document.ReplaceAll("new\ntext");
  document.SetVersion(7);
  EXPECT_EQ(document.Text(), "new\ntext");
  EXPECT_EQ(document.Version(), 7);
}

}  // namespace
}  // namespace tabrosa::lsp
