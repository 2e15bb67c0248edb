// The client's buffer as the server holds it: lines as the protocol counts them, and the
// edits of didChange.
#include "tabrosa-lsp/text_document.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tabrosa::lsp {
namespace {

// A line of a text: where it starts, and its length without its break.
struct LineSpan {
  std::size_t start = 0;
  std::size_t length = 0;
};

TEST(TextDocumentLine, SplitsAtEveryKindOfBreak) {
  const std::string text = "a\r\nbb\rc\n\nd";
  const TextDocument document(text, 1);
  const std::vector<std::pair<std::size_t, std::optional<LineSpan>>> cases = {
      {0, LineSpan{0, 1}}, {1, LineSpan{3, 2}}, {2, LineSpan{6, 1}},
      {3, LineSpan{8, 0}}, {4, LineSpan{9, 1}}, {5, std::nullopt},
  };
  for (const auto& [line, span] : cases) {
    const auto found = document.Line(line);
    ASSERT_EQ(found.has_value(), span.has_value()) << line;
    if (span) {
      EXPECT_EQ(*found, text.substr(span->start, span->length)) << line;
      EXPECT_EQ(document.OffsetOf({line, 0}, PositionEncoding::kUtf8), span->start) << line;
    }
  }
}

TEST(TextDocumentLineCount, CountsTheLineAfterAFinalBreak) {
  const std::vector<std::pair<std::string, std::size_t>> cases = {
      {"", 1}, {"a", 1}, {"a\n", 2}, {"a\r\n", 2}, {"a\r", 2}, {"\n\r\n\r", 4}, {"a\r\nb", 2},
  };
  for (const auto& [text, count] : cases) {
    EXPECT_EQ(TextDocument(text, 1).LineCount(), count) << text;
  }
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
  // The place after the emoji is character 3 in UTF-16 (1 + 2), 6 in UTF-8 (2 + 4) and 2 in
  // UTF-32. Characters 50 and 99 on "begin" both become its end, so the text is inserted there. A
  // range from 4 back to 1 is turned round and removes "bcd" from "abcdef".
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
    // A new document for each row, because Replace changes the text in place.
    TextDocument document(c.text, 1);
    document.Replace(c.range, c.newText, c.encoding);
    EXPECT_EQ(document.Text(), c.expected);
  }
}

TEST(TextDocument, ReplaceAllTakesTheWholeText) {
  TextDocument document("old", 1);
  document.ReplaceAll("new\ntext");
  // The version is set by a call of its own, apart from the change of text.
  document.SetVersion(7);
  EXPECT_EQ(document.Text(), "new\ntext");
  EXPECT_EQ(document.Version(), 7);
}

// The plain way to the same: the text as one string, every position found by walking its
// lines from the first.
struct PlainDocument {
  std::string text;

  std::vector<LineSpan> Lines() const {
    std::vector<LineSpan> lines;
    std::size_t start = 0;
    for (std::size_t at = 0;; ++at) {
      if (at == text.size()) {
        lines.push_back({start, at - start});
        return lines;
      }
      if (text[at] == '\n' || text[at] == '\r') {
        lines.push_back({start, at - start});
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
        start = at + 1;
      }
    }
  }
  std::size_t OffsetOf(Position position, PositionEncoding encoding) const {
    const std::vector<LineSpan> lines = Lines();
    if (position.line >= lines.size()) return text.size();
    const LineSpan line = lines[position.line];
    return line.start + ByteColumn(std::string_view(text).substr(line.start, line.length),
                                   position.character, encoding);
  }
  void Replace(const Range& range, std::string_view newText, PositionEncoding encoding) {
    std::size_t from = OffsetOf(range.start, encoding);
    std::size_t to = OffsetOf(range.end, encoding);
    if (to < from) std::swap(from, to);
    text.replace(from, to - from, newText);
  }
};

// Changes anywhere, of any size, that make and part CR LFs, cut into characters of two and
// four bytes, and name lines and characters past the end: the document stays the plain
// one's, line for line.
TEST(TextDocument, ChangesGiveWhatThePlainWayGives) {
  const std::vector<std::string> pieces = {"",        "\r",          "\n",
                                           "\r\n",    "x",           "  ",
                                           "begin\n", "\xC3\xA4",    "\xF0\x9F\x98\x80",
                                           "\n\r",    "end;\r\nx\r", "ab\ncd\ref"};
  for (const PositionEncoding encoding :
       {PositionEncoding::kUtf8, PositionEncoding::kUtf16, PositionEncoding::kUtf32}) {
    std::mt19937 random(7);
    PlainDocument plain{"begin\r\n x;\n\rend;"};
    TextDocument document(plain.text, 1);
    for (int step = 0; step < 3000; ++step) {
      const auto pick = [&](std::size_t below) {
        return std::uniform_int_distribution<std::size_t>(0, below)(random);
      };
      const std::size_t lines = plain.Lines().size();
      const Range range{{pick(lines), pick(6)}, {pick(lines), pick(6)}};
      std::string newText = pieces[pick(pieces.size() - 1)];
      if (pick(3) == 0) newText += pieces[pick(pieces.size() - 1)];
      // Now and then text is only taken away, so that the document does not only grow.
      if (pick(2) == 0) newText.clear();
      plain.Replace(range, newText, encoding);
      document.Replace(range, newText, encoding);
      ASSERT_EQ(document.Text(), plain.text) << "step " << step;
      const std::vector<LineSpan> expected = plain.Lines();
      ASSERT_EQ(document.LineCount(), expected.size()) << "step " << step;
      for (std::size_t line = 0; line < expected.size(); ++line) {
        ASSERT_EQ(*document.Line(line),
                  std::string_view(plain.text).substr(expected[line].start, expected[line].length))
            << "step " << step << ", line " << line;
      }
    }
  }
}

// A client's echo of a whole-buffer format: one change for each line, from the first line
// down or from the last one up, each taking the line's spaces away.
TEST(TextDocument, TakesChangesInEitherOrder) {
  std::string text;
  for (int i = 0; i < 500; ++i) text += "  line\r\n";
  for (const bool upwards : {false, true}) {
    TextDocument document(text, 1);
    for (std::size_t i = 0; i < 500; ++i) {
      const std::size_t line = upwards ? 499 - i : i;
      document.Replace({{line, 0}, {line, 2}}, "", PositionEncoding::kUtf16);
    }
    std::string expected;
    for (int i = 0; i < 500; ++i) expected += "line\r\n";
    EXPECT_EQ(document.Text(), expected) << upwards;
    EXPECT_EQ(document.LineCount(), 501u);
  }
}

}  // namespace
}  // namespace tabrosa::lsp
