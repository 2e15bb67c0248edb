// The server's logic without a process: what it holds, and that nothing a client sends makes
// it throw. The transcripts (transcript_test.cpp) check its answers through the program.
#include "tabrosa-lsp/language_server.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "formatting/file_text_format.h"
#include "tests/tabrosa-lsp/applied_edits.h"

namespace tabrosa::lsp {
namespace {

// Drives the language server in memory: JSON-RPC bodies go in through Receive, and Process hands
// back the answers. The fixture's Send does both and parses the answers, while the RecordingLog
// given to the server keeps its errors for the tests to look at. Tests on the fixture call
// Initialize first, then check the documents held, the log or the number of answers. The encoding
// test builds a new server for each row, because the encoding is settled by the initialize
// request.
class RecordingLog : public ServerLog {
 public:
  // Keeps errors and drops the other levels, so an empty list means that no error was logged, not
  // that nothing was.
  void Write(LogLevel level, std::string_view message) override {
    if (level == LogLevel::kError) errors.emplace_back(message);
  }
  std::vector<std::string> errors;
};

// Has no id, which in JSON-RPC marks a message that gets no response.
std::string Notification(const std::string& method, const Json& params) {
  return Json{{"jsonrpc", "2.0"}, {"method", method}, {"params", params}}.dump();
}

std::string Request(int id, const std::string& method, const Json& params) {
  return Json{{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}}.dump();
}

Json OpenParams(const std::string& uri, const std::string& text) {
  return {
      {"textDocument", {{"uri", uri}, {"languageId", "pascal"}, {"version", 1}, {"text", text}}}};
}

class LanguageServerTest : public ::testing::Test {
 protected:
  // Hands over all bodies before the one call to Process, so the answers are those to the whole
  // batch. An answer that isn't valid JSON makes Json::parse throw and the test fail.
  std::vector<Json> Send(const std::vector<std::string>& bodies) {
    for (const std::string& body : bodies) server.Receive(body);
    std::vector<Json> answers;
    for (const std::string& answer : server.Process()) answers.push_back(Json::parse(answer));
    return answers;
  }
  // The ASSERT leaves only this helper when it fails; the calling test goes on.
  void Initialize(const Json& capabilities = Json::object()) {
    ASSERT_EQ(Send({Request(0, "initialize", {{"capabilities", capabilities}})}).size(), 1u);
  }

  // Must be declared before the server, which is built with it: members are constructed in this
  // order and destroyed in reverse.
  RecordingLog log;
  LanguageServer server{log};
};

TEST_F(LanguageServerTest, DidCloseReleasesTheDocument) {
  Initialize();
  Send({Notification("textDocument/didOpen", OpenParams("file:///a.pas", "begin\nend;")),
        Notification("textDocument/didOpen", OpenParams("file:///b.pas", "x"))});
  EXPECT_EQ(server.Documents().Count(), 2u);
  Send({Notification("textDocument/didClose", {{"textDocument", {{"uri", "file:///a.pas"}}}})});
  EXPECT_EQ(server.Documents().Count(), 1u);
  Send({Notification("textDocument/didClose", {{"textDocument", {{"uri", "file:///b.pas"}}}})});
  EXPECT_EQ(server.Documents().Count(), 0u);
  EXPECT_TRUE(log.errors.empty());
}

// Documents opened and closed again and again leave nothing behind: each close releases its
// text and its lines.
TEST_F(LanguageServerTest, TenThousandOpensAndClosesLeaveNothing) {
  Initialize();
  std::string text;
  for (int i = 0; i < 100; ++i) text += "begin\nx;\nend;\n";
  for (int cycle = 0; cycle < 10000; ++cycle) {
    const std::string uri = "file:///cycle" + std::to_string(cycle % 7) + ".pas";
    server.Receive(Notification("textDocument/didOpen", OpenParams(uri, text)));
    server.Receive(Notification("textDocument/didClose", {{"textDocument", {{"uri", uri}}}}));
  }
  EXPECT_TRUE(server.Process().empty());
  EXPECT_EQ(server.Documents().Count(), 0u);
  EXPECT_TRUE(log.errors.empty());
}

TEST_F(LanguageServerTest, OpeningTwiceReplacesTheTextAndIsLogged) {
  Initialize();
  Send({Notification("textDocument/didOpen", OpenParams("file:///a.pas", "old")),
        Notification("textDocument/didOpen", OpenParams("file:///a.pas", "begin\nx;\nend;\n"))});
  EXPECT_EQ(server.Documents().Count(), 1u);
  ASSERT_EQ(log.errors.size(), 1u);
  const std::vector<Json> answers =
      Send({Request(1, "textDocument/formatting", {{"textDocument", {{"uri", "file:///a.pas"}}}})});
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0]["result"].size(), 1u);
}

struct EncodingCase {
  Json capabilities;
  PositionEncoding encoding;
};

TEST(LanguageServer, NegotiatesThePositionEncoding) {
  // UTF-8 is taken when a list offers it, even behind an entry that is no string, and also from
  // offsetEncoding. A bare "utf-8" instead of a list, a "general" that is a number, or
  // capabilities that are no object fall back to UTF-16.
  const std::vector<EncodingCase> cases = {
      {Json::object(), PositionEncoding::kUtf16},
      {{{"general", {{"positionEncodings", {"utf-16"}}}}}, PositionEncoding::kUtf16},
      {{{"general", {{"positionEncodings", {"utf-8", "utf-16"}}}}}, PositionEncoding::kUtf8},
      {{{"general", {{"positionEncodings", "utf-8"}}}}, PositionEncoding::kUtf16},
      {{{"general", {{"positionEncodings", {1, "utf-8"}}}}}, PositionEncoding::kUtf8},
      {{{"offsetEncoding", {"utf-8"}}}, PositionEncoding::kUtf8},
      {{{"general", 5}}, PositionEncoding::kUtf16},
      {"not an object", PositionEncoding::kUtf16},
  };
  for (const EncodingCase& c : cases) {
    SCOPED_TRACE(c.capabilities.dump());
    SilentLog log;
    LanguageServer server(log);
    server.Receive(Request(0, "initialize", {{"capabilities", c.capabilities}}));
    const std::vector<std::string> answers = server.Process();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(server.Encoding(), c.encoding);
    // The client must be told the same encoding that the server counts in; otherwise columns after
    // non-ASCII text would mean different places to each.
    EXPECT_EQ(Json::parse(answers[0])["result"]["capabilities"]["positionEncoding"],
              EncodingName(c.encoding));
  }
}

// Messages made of pieces of real ones, shuffled: every request is answered, and nothing
// throws.
TEST_F(LanguageServerTest, SurvivesMessagesOfTheWrongShape) {
  Initialize();
  const std::vector<Json> values = {
      nullptr,
      1,
      -1,
      1.5,
      "x",
      Json::array(),
      Json::object(),
      true,
      Json{{"uri", "file:///a.pas"}},
      Json{{"line", 0}, {"character", 0}},
      Json{{"start", {{"line", 0}, {"character", 0}}}, {"end", 3}},
  };
  const std::vector<std::string> methods = {"textDocument/didOpen",
                                            "textDocument/didChange",
                                            "textDocument/didClose",
                                            "textDocument/formatting",
                                            "textDocument/rangeFormatting",
                                            "textDocument/onTypeFormatting",
                                            "initialize",
                                            "$/cancelRequest"};
  const std::vector<std::string> keys = {"textDocument",   "range", "position", "ch",
                                         "contentChanges", "text",  "id",       "capabilities"};
  std::mt19937 random(42);
  const auto pick = [&](const auto& list) { return list[random() % list.size()]; };
  Send({Notification("textDocument/didOpen", OpenParams("file:///a.pas", "begin\nx;\nend;\n"))});
  for (int round = 0; round < 2000; ++round) {
    Json params = Json::object();
    for (int i = 0; i < 3; ++i) params[pick(keys)] = pick(values);
    if (random() % 2 == 0) params["textDocument"] = {{"uri", "file:///a.pas"}};
    const bool request = random() % 2 == 0;
    const std::string method = pick(methods);
    const std::vector<Json> answers =
        Send({request ? Request(round, method, params) : Notification(method, params)});
    ASSERT_EQ(answers.size(), request ? 1u : 0u) << method << " " << params.dump();
  }
}

// A cancellation noted while its request waits behind another, as the thread that reads the
// client's messages notes it: the request is answered "cancelled", the one before it is not.
TEST(LanguageServer, AnswersARequestCancelledWhileItWaitsAsCancelled) {
  RecordingLog log;
  const auto cancellation = std::make_shared<RequestCancellation>();
  LanguageServer server(log, cancellation);
  server.Receive(Request(0, "initialize", {{"capabilities", Json::object()}}));
  server.Receive(Notification("textDocument/didOpen", OpenParams("file:///a.pas", "begin\nx;\n")));
  const Json format = {{"textDocument", {{"uri", "file:///a.pas"}}}};
  server.Receive(Request(1, "textDocument/formatting", format));
  server.Receive(Request(2, "textDocument/formatting", format));
  // Only requests still waiting are cancelled: 7 was never made.
  for (const int id : {2, 7}) {
    cancellation->Noted(Json::parse(Notification("$/cancelRequest", {{"id", id}})));
  }
  const std::vector<std::string> answers = server.Process();
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_TRUE(Json::parse(answers[1]).contains("result"));
  EXPECT_EQ(Json::parse(answers[2])["error"]["code"], -32800);
  // Answered, the id is free again: the next request of that id is answered.
  server.Receive(Request(2, "textDocument/formatting", format));
  EXPECT_TRUE(Json::parse(server.Process().at(0)).contains("result"));
}

// A few lines get an edit each; many an edit for each run of lines that follow each other,
// which clients apply several times faster. Either way the buffer ends up formatted.
TEST_F(LanguageServerTest, AnswersManyLinesWithAnEditForEachRun) {
  Initialize();
  struct Case {
    int lines;
    std::size_t edits;
  };
  for (const Case c : {Case{3, 6}, Case{200, 2}}) {
    // Two blocks of `lines` lines to indent, with a line already right between them.
    std::string text = "begin\n";
    for (int i = 0; i < c.lines; ++i) text += "x;\n";
    text += "end;\nbegin\n";
    for (int i = 0; i < c.lines; ++i) text += "y;\n";
    text += "end;\n";
    Send({Notification("textDocument/didOpen", OpenParams("file:///runs.pas", text))});
    const std::vector<Json> answers = Send(
        {Request(1, "textDocument/formatting", {{"textDocument", {{"uri", "file:///runs.pas"}}}})});
    ASSERT_EQ(answers.size(), 1u);
    const Json& edits = answers[0]["result"];
    EXPECT_EQ(edits.size(), c.edits) << c.lines;
    std::string formatted;
    ASSERT_TRUE(FormatFileText(text, EolChoice::Keep, FormatEngine::kFast, formatted).Ok());
    EXPECT_EQ(testing::AppliedEdits(text, edits.dump(), PositionEncoding::kUtf16), formatted);
    Send(
        {Notification("textDocument/didClose", {{"textDocument", {{"uri", "file:///runs.pas"}}}})});
  }
}

// Keeps each body as it is written: whole, or in pieces behind the size announced.
class PiecesWriter final : public MessageWriter {
 public:
  explicit PiecesWriter(bool reachable = true) : reachable_(reachable) {}
  bool Write(std::string_view body) override {
    bodies.emplace_back(body);
    announced.push_back(body.size());
    pieces.push_back(1);
    return reachable_;
  }
  bool WriteInPieces(std::size_t size,
                     const std::function<void(const TextPieces& take)>& make) override {
    std::string body;
    std::size_t count = 0;
    make([&](std::string_view piece) {
      body += piece;
      ++count;
    });
    bodies.push_back(std::move(body));
    announced.push_back(size);
    pieces.push_back(count);
    return reachable_;
  }
  std::vector<std::string> bodies;
  std::vector<std::size_t> announced;
  std::vector<std::size_t> pieces;

 private:
  bool reachable_;
};

// The edits of a deep nesting are written as they are made, in pieces, never held whole;
// the size announced first is the size written.
TEST(LanguageServer, WritesALargeAnswerInPiecesOfTheSizeAnnounced) {
  RecordingLog log;
  LanguageServer server(log);
  std::string deep;
  for (int i = 0; i < 2000; ++i) deep += "begin\n";
  for (int i = 0; i < 2000; ++i) deep += "end;\n";
  server.Receive(Request(0, "initialize", {{"capabilities", Json::object()}}));
  server.Receive(Notification("textDocument/didOpen", OpenParams("file:///deep.pas", deep)));
  const Json format = {{"textDocument", {{"uri", "file:///deep.pas"}}}};
  server.Receive(Request(1, "textDocument/formatting", format));
  PiecesWriter writer;
  ASSERT_TRUE(server.ProcessInto(writer));
  ASSERT_EQ(writer.bodies.size(), 2u);
  EXPECT_EQ(writer.announced[1], writer.bodies[1].size());
  EXPECT_GT(writer.pieces[1], 10u);
  std::string formatted;
  ASSERT_TRUE(FormatFileText(deep, EolChoice::Keep, FormatEngine::kFast, formatted).Ok());
  const Json answer = Json::parse(writer.bodies[1]);
  EXPECT_EQ(testing::AppliedEdits(deep, answer["result"].dump(), PositionEncoding::kUtf16),
            formatted);
  // A client that cannot be reached stops the processing.
  server.Receive(Request(2, "textDocument/formatting", format));
  server.Receive(Request(3, "textDocument/formatting", format));
  PiecesWriter gone(false);
  EXPECT_FALSE(server.ProcessInto(gone));
  EXPECT_EQ(gone.bodies.size(), 1u);
}

}  // namespace
}  // namespace tabrosa::lsp
