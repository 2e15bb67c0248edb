// Reading the protocol's values from params, checked, and writing the edits as JSON text.
#include "tabrosa-lsp/protocol_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabrosa::lsp {
namespace {

// The expected text is JSON that is parsed before it is compared, so its layout and escapes need
// not match the output's.
struct EditsCase {
  std::string name;
  std::vector<LineFix> fixes;
  EditGrouping grouping;
  std::string expected;
};

TEST(TextEditsJsonText, IsTheProtocolsTextEdits) {
  // Line 0 behind a mark, two spaces too many; line 7 three too few; lines 8 and 9 one too
  // many, line 9 ends in a lone CR that becomes an LF; line 11 lacks its last break.
  const std::vector<LineFix> fixes = {{0, 1, 2, 0, "a;", "\n", "\n"},
                                      {7, 0, 0, 3, "\"\\\t", "\n", "\n"},
                                      {8, 0, 1, 0, "b", "\n", "\n"},
                                      {9, 0, 1, 0, "\xC3\xA4", "\r", "\n"},
                                      {11, 0, 0, 0, "\xF0\x9F\x98\x80", "", "\n"}};
  const std::vector<EditsCase> cases = {
      {"each line", fixes, EditGrouping::kEachLine, R"([
        {"range":{"start":{"line":0,"character":1},"end":{"line":0,"character":3}},"newText":""},
        {"range":{"start":{"line":7,"character":0},"end":{"line":7,"character":0}},"newText":"   "},
        {"range":{"start":{"line":8,"character":0},"end":{"line":8,"character":1}},"newText":""},
        {"range":{"start":{"line":9,"character":0},"end":{"line":10,"character":0}},"newText":"\u00e4\n"},
        {"range":{"start":{"line":11,"character":2},"end":{"line":11,"character":2}},"newText":"\n"}
      ])"},
      {"runs", fixes, EditGrouping::kRuns, R"([
        {"range":{"start":{"line":0,"character":1},"end":{"line":0,"character":3}},"newText":""},
        {"range":{"start":{"line":7,"character":0},"end":{"line":10,"character":0}},
         "newText":"   \"\\\t\nb\n\u00e4\n"},
        {"range":{"start":{"line":11,"character":2},"end":{"line":11,"character":2}},"newText":"\n"}
      ])"},
      {"nothing", {}, EditGrouping::kRuns, "[]"},
  };
  for (const EditsCase& c : cases) {
    EXPECT_EQ(Json::parse(TextEditsJsonText(c.fixes, PositionEncoding::kUtf16, c.grouping)),
              Json::parse(c.expected))
        << c.name;
  }
}

TEST(ResultResponseText, WrapsTheResult) {
  // The result is handed over as JSON text and must go in as it stands: "[]" has to arrive as an
  // array, not as a string.
  EXPECT_EQ(Json::parse(ResultResponseText(7, "[]")),
            Json::parse(R"({"jsonrpc":"2.0","id":7,"result":[]})"));
  // A string id is answered as a string, and the quote within it must be escaped or the response
  // would not parse.
  EXPECT_EQ(Json::parse(ResultResponseText("a\"b", "null")),
            Json::parse(R"({"jsonrpc":"2.0","id":"a\"b","result":null})"));
}

struct RefusedCase {
  std::string params;
  std::string message;
};

TEST(RangeMember, RefusesWhatIsNoRange) {
  // The messages name the innermost member that failed. A range of 5 is refused only when 'start'
  // is looked up in it, which is why that message speaks of 'start' and not of 'range'.
  const std::vector<RefusedCase> cases = {
      {R"({})", "'range' is missing"},
      {R"({"range":5})", "an object was expected around 'start'"},
      {R"({"range":{"start":{"line":0,"character":0}}})", "'end' is missing"},
      {R"({"range":{"start":{"line":-1,"character":0},"end":{"line":0,"character":0}}})",
       "'line' must be a whole number from 0"},
      {R"({"range":{"start":{"line":0,"character":"x"},"end":{"line":0,"character":0}}})",
       "'character' must be a whole number from 0"},
      {R"({"range":{"start":{"line":0,"character":0},"end":{"line":2.5,"character":0}}})",
       "'line' must be a whole number from 0"},
  };
  for (const RefusedCase& c : cases) {
    // A try block stands in for EXPECT_THROW because the message is compared as well. ADD_FAILURE
    // does not end the test, so the remaining cases still run.
    try {
      RangeMember(Json::parse(c.params), "range");
      ADD_FAILURE() << c.params << " was taken";
    } catch (const InvalidParams& problem) {
      EXPECT_EQ(std::string(problem.what()), c.message) << c.params;
    }
  }
}

TEST(RangeMember, ReadsARange) {
  // Four different numbers, so that a swap of line and character, or of start and end, would show.
  const Range range = RangeMember(
      Json::parse(R"({"range":{"start":{"line":1,"character":2},"end":{"line":3,"character":4}}})"),
      "range");
  EXPECT_EQ(range.start.line, 1u);
  EXPECT_EQ(range.start.character, 2u);
  EXPECT_EQ(range.end.line, 3u);
  EXPECT_EQ(range.end.character, 4u);
}

TEST(IntegerMember, TakesIntegersThatFit) {
  EXPECT_EQ(IntegerMember(Json::parse(R"({"v":-3})"), "v"), -3);
  // This is the largest signed 64-bit value. The next line's number fits only an unsigned one and
  // must be refused, not wrapped round to -1.
  EXPECT_EQ(IntegerMember(Json::parse(R"({"v":9223372036854775807})"), "v"), 9223372036854775807);
  EXPECT_THROW(IntegerMember(Json::parse(R"({"v":18446744073709551615})"), "v"), InvalidParams);
  EXPECT_THROW(IntegerMember(Json::parse(R"({"v":"1"})"), "v"), InvalidParams);
}

TEST(DocumentUri, IsTheTextDocumentsUri) {
  EXPECT_EQ(DocumentUri(Json::parse(R"({"textDocument":{"uri":"file:///u.pas"}})")),
            "file:///u.pas");
  EXPECT_THROW(DocumentUri(Json::parse(R"({"textDocument":{"uri":1}})")), InvalidParams);
  // Params that are no object at all must end in InvalidParams too, not in an exception of the
  // JSON library.
  EXPECT_THROW(DocumentUri(Json::parse(R"([])")), InvalidParams);
}

}  // namespace
}  // namespace tabrosa::lsp
