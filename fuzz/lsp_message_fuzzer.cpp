// libFuzzer target: the language server's message handling, from the bytes a client sends
// to the answers. Whatever comes, nothing may crash or hang; every answer must be a JSON-RPC
// response; and for the document that is open at the end, the formatting edits applied to it
// must give every line the indentation that formatting the whole text gives it, and change
// nothing else of it.
//
// Before the input, the server is initialized (positions in UTF-8 or UTF-16, as the first
// byte says) and has a small unit open, so that the input can go straight to changing and
// formatting it. The first byte also cuts the input into reads of different sizes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/format.h"
#include "formatting/line_changes.h"
#include "tabrosa-lsp/document_formatting.h"
#include "tabrosa-lsp/json_rpc.h"
#include "tabrosa-lsp/language_server.h"
#include "tabrosa-lsp/message_framing.h"
#include "tabrosa-lsp/text_document.h"

namespace tabrosa::lsp {
namespace {

constexpr const char* kUri = "file:///fuzz.pas";

[[noreturn]] void Fail(const char* what, std::string_view detail) {
  std::fprintf(stderr, "lsp_message_fuzzer: %s: %.*s\n", what, static_cast<int>(detail.size()),
               detail.data());
  std::abort();
}

// A unit with lines to re-indent, a declaration section and a comment.
constexpr std::string_view kUnit =
    "unit U;\r\ninterface\r\nprocedure P;\r\nimplementation\r\nprocedure P;\r\nvar\r\n"
    "x: Integer;\r\nbegin\r\n{ a\r\n  comment }\r\nif x > 0 then\r\nbegin\r\nx := 1;\r\n"
    "   end;\r\nend;\r\nend.\r\n";

std::string Prelude(bool utf8) {
  Json initialize = {{"jsonrpc", "2.0"}, {"id", "prelude"}, {"method", "initialize"}};
  initialize["params"]["capabilities"]["general"]["positionEncodings"] =
      Json::array({utf8 ? "utf-8" : "utf-16"});
  Json open = {{"jsonrpc", "2.0"}, {"method", "textDocument/didOpen"}};
  open["params"]["textDocument"] = {
      {"uri", kUri}, {"languageId", "pascal"}, {"version", 1}, {"text", kUnit}};
  return FramedMessage(initialize.dump()) + FramedMessage(open.dump());
}

void CheckAnswer(const std::string& body) {
  const Json answer = ParseBody(body);
  if (!answer.is_object() || answer.value("jsonrpc", "") != "2.0" || !answer.contains("id") ||
      answer.contains("result") == answer.contains("error")) {
    Fail("an answer that is no JSON-RPC response", body);
  }
}

// Applies `edits` to `text` (UTF-8) as a client would.
std::string Applied(std::string text, const std::vector<IndentationEdit>& edits,
                    PositionEncoding encoding) {
  // From the last edit back, so that earlier offsets stay valid.
  for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit) {
    const std::size_t start = OffsetOf(text, {edit->line, edit->character}, encoding);
    const std::size_t end = OffsetOf(text, {edit->line, edit->character + edit->removed}, encoding);
    if (text.find_first_not_of(' ', start) < end) Fail("an edit removes more than spaces", text);
    text.replace(start, end - start, std::string(edit->inserted, ' '));
  }
  return text;
}

// `text` with the leading spaces of every line taken away, breaks kept.
std::string WithoutIndentation(std::string_view text) {
  std::string rest;
  bool lineStart = true;
  for (const char c : text) {
    if (lineStart && c == ' ') continue;
    lineStart = c == '\r' || c == '\n';
    rest += c;
  }
  return rest;
}

void CheckEdits(const std::string& text, PositionEncoding encoding) {
  const EditsOrProblem edits = FormatDocument(text, encoding);
  if (std::holds_alternative<std::string>(edits)) return;  // no UTF-8 text: refused, fine
  const std::string applied =
      Applied(text, std::get<std::vector<IndentationEdit>>(edits), encoding);
  // A byte-order mark stays in front, never indented: the lines are compared behind it.
  const std::size_t mark = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  if (applied.compare(0, mark, text, 0, mark) != 0) Fail("the mark moved", text);
  FormatOptions options;
  options.lineBreak = "\n";
  const std::string formatted =
      FormatText(std::string_view(text).substr(mark), StoredKeywordLists(), options);
  for (const LineChange& change : ChangedLines(std::string_view(applied).substr(mark), formatted)) {
    if (change.IndentationChanges()) Fail("an edited line lacks its indentation", text);
  }
  if (WithoutIndentation(std::string_view(applied).substr(mark)) !=
      WithoutIndentation(std::string_view(text).substr(mark))) {
    Fail("the edits change more than leading spaces", text);
  }
}

void CheckOne(std::uint8_t choice, std::string_view input) {
  SilentLog log;
  LanguageServer server(log);
  MessageReader reader;
  const std::size_t readSize = 1 + (choice >> 1) % 64;
  const std::string prelude = Prelude((choice & 1) != 0);
  std::string stream = prelude;
  stream.append(input);
  for (std::size_t at = 0; at < stream.size() && !server.ExitRequested(); at += readSize) {
    reader.Feed(std::string_view(stream).substr(at, readSize));
    while (std::optional<FramedItem> item = reader.Next()) {
      if (item->kind == FramedItem::Kind::kBody) server.Receive(item->text);
    }
    for (const std::string& answer : server.Process()) CheckAnswer(answer);
  }
  if (const TextDocument* document = server.Documents().Find(kUri)) {
    CheckEdits(document->Text(), server.Encoding());
  }
}

}  // namespace
}  // namespace tabrosa::lsp

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  tabrosa::lsp::CheckOne(data[0],
                         std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  return 0;
}
