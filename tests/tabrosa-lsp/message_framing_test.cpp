// Framing: whole bodies out of bytes that come in pieces, and problems where they do not frame.
#include "tabrosa-lsp/message_framing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabrosa::lsp {
namespace {

// What the reader hands out: "body:..." or "problem:...".
std::vector<std::string> ReadAll(MessageReader& reader, const std::vector<std::string>& pieces) {
  std::vector<std::string> items;
  // The reader is emptied after each piece, before the next is fed. Problems and bodies thus share
  // one list in the order they were handed out, and a piece that completes nothing adds no item.
  for (const std::string& piece : pieces) {
    reader.Feed(piece);
    // One piece may hold several messages, so Next is called until it returns nothing, which means
    // that more bytes are needed and not that the stream has ended.
    while (auto item = reader.Next()) {
      items.push_back((item->kind == FramedItem::Kind::kBody ? "body:" : "problem:") + item->text);
    }
  }
  return items;
}

// The items are what ReadAll must return, prefixes included; insideMessage is the state left after
// the last piece, true where the input breaks off within a header, a body or a skipped body.
struct FramingCase {
  std::string name;
  std::vector<std::string> pieces;
  std::vector<std::string> items;
  bool insideMessage = false;
};

TEST(MessageReader, ReadsBodiesAndTellsProblems) {
  const std::vector<FramingCase> cases = {
      {"one message", {"Content-Length: 2\r\n\r\n{}"}, {"body:{}"}},
      {"two in one piece",
       {"Content-Length: 1\r\n\r\naContent-Length: 1\r\n\r\nb"},
       {"body:a", "body:b"}},
      {"byte by byte",
       {"C", "o", "ntent-Length: 3\r", "\n", "\r", "\n", "x", "y", "z"},
       {"body:xyz"}},
      {"a body not all there yet", {"Content-Length: 5\r\n\r\nab"}, {}, true},
      {"a header not all there yet", {"Content-Len"}, {}, true},
      {"the name in any letter case, other fields beside it",
       {"content-type: application/vscode-jsonrpc; charset=utf-8\r\nCONTENT-LENGTH:  2 \r\n\r\n[]"},
       {"body:[]"}},
      {"line feeds alone", {"Content-Length: 2\n\n{}"}, {"body:{}"}},
      {"blank lines between messages", {"\r\n\r\nContent-Length: 1\r\n\r\na\r\n"}, {"body:a"}},
      {"an empty body", {"Content-Length: 0\r\n\r\n"}, {"body:"}},
      {"no Content-Length",
       {"Content-Type: x\r\n\r\nContent-Length: 1\r\n\r\na"},
       {"problem:a message header without Content-Length", "body:a"}},
      {"a length that is no number",
       {"Content-Length: -4\r\n\r\nContent-Length: 1\r\n\r\na"},
       {"problem:a message header whose Content-Length is no number", "body:a"}},
      {"a length too large to hold",
       {"Content-Length: 99999999999999999999999\r\n\r\n"},
       {"problem:a message header whose Content-Length is no number"}},
      {"stray bytes before a header",
       {"x\"}}Content-Length: 1\r\n\r\na"},
       {"problem:bytes that are no message header, before a Content-Length: dropped", "body:a"}},
      {"a body over the limit is skipped, however it comes",
       {"Content-Length: 20\r\n\r\n0123456789", "0123456789Content-Length: 1\r\n\r\na"},
       {"problem:a message of 20 bytes, more than the 16 a message may have: skipped", "body:a"}},
      {"skipping that ends inside a later piece",
       {"Content-Length: 18\r\n\r\n01234", "56789012345", "67", "Content-Length: 1\r\n\r\nb"},
       {"problem:a message of 18 bytes, more than the 16 a message may have: skipped", "body:b"}},
      {"the stream ends while skipping",
       {"Content-Length: 30\r\n\r\n0123456789"},
       {"problem:a message of 30 bytes, more than the 16 a message may have: skipped"},
       true},
  };
  for (const FramingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The limit of 16 bytes keeps the oversized cases short. The body of 18 comes as 5, 11 and 2
    // bytes, so the skipping must end exactly there for the next header to be found; one byte more
    // or less would spoil "body:b".
    MessageReader reader(16);
    EXPECT_EQ(ReadAll(reader, c.pieces), c.items);
    // A skipped body still counts as inside a message: of the 30 bytes announced in the last case
    // only 10 came, so 20 are outstanding although its problem has already been told.
    EXPECT_EQ(reader.InsideMessage(), c.insideMessage);
  }
}

// Bytes that never end a header are dropped a piece at a time; a header after them is found.
TEST(MessageReader, DropsEndlessBytesWithoutAHeader) {
  MessageReader reader;
  // 204800 bytes without a line break, fed as one piece, so no header line can end within them.
  const std::string noise(200 << 10, 'x');
  const std::vector<std::string> items = ReadAll(reader, {noise, "\r\nContent-Length: 1\r\n\r\na"});
  // How many problems the noise gives is left open; only the first item and the last are checked.
  // The size is asserted first because front and back need a filled list.
  ASSERT_GE(items.size(), 2u);
  EXPECT_NE(items.front().find("bytes without a message header: dropped"), std::string::npos);
  EXPECT_EQ(items.back(), "body:a");
}

// Thousands of blank lines are no deep recursion.
TEST(MessageReader, ManyBlankLinesAreNoProblem) {
  MessageReader reader;
  std::string blank;
  // Each round adds two line feeds, 400000 in all, and they reach the reader in a single piece.
  // The one expected item also shows that blank lines give neither empty bodies nor problems.
  for (int i = 0; i < 200000; ++i) blank += "\n\n";
  EXPECT_EQ(ReadAll(reader, {blank + "Content-Length: 1\r\n\r\na"}),
            std::vector<std::string>{"body:a"});
}

TEST(FramedMessage, PutsTheLengthInFront) {
  EXPECT_EQ(FramedMessage("{}"), "Content-Length: 2\r\n\r\n{}");
  EXPECT_EQ(FramedMessage(""), "Content-Length: 0\r\n\r\n");
  // The length counts bytes, not characters: these two bytes are one character in UTF-8, and a
  // length of 1 would make the receiver cut it in half.
  EXPECT_EQ(FramedMessage("\xC3\xA4"), "Content-Length: 2\r\n\r\n\xC3\xA4");
}

}  // namespace
}  // namespace tabrosa::lsp
