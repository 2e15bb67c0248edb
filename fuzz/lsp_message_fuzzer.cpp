// libFuzzer target: the language server's message handling, from the bytes a client sends
// to the answers. Whatever comes, nothing may crash or hang; every answer must be a JSON-RPC
// response; and for the document that is open at the end, the formatting edits applied to it
// must give what tabrosa-format writes for it.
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
#include "formatting/file_text_format.h"
#include "tabrosa-lsp/document_formatting.h"
#include "tabrosa-lsp/json_rpc.h"
#include "tabrosa-lsp/language_server.h"
#include "tabrosa-lsp/message_framing.h"
#include "tabrosa-lsp/protocol_values.h"
#include "tabrosa-lsp/text_document.h"
#include "tests/tabrosa-lsp/applied_edits.h"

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

// The whole document's edits, in either grouping, applied as a client applies them: in
// order, not overlapping, and giving what tabrosa-format writes for the text.
void CheckEdits(const std::string& text, PositionEncoding encoding) {
  const FixesOrProblem fixes = FormatDocument(text, encoding);
  if (std::holds_alternative<std::string>(fixes)) return;  // no UTF-8 text: refused, fine
  std::string formatted;
  if (!FormatFileText(text, EolChoice::Keep, FormatEngine::kFast, formatted).Ok()) {
    Fail("tabrosa-format refuses a text the server formats", text);
  }
  for (const EditGrouping grouping : {EditGrouping::kEachLine, EditGrouping::kRuns}) {
    const std::string edits =
        TextEditsJsonText(std::get<std::vector<LineFix>>(fixes), encoding, grouping);
    std::string applied;
    try {
      applied = testing::AppliedEdits(text, edits, encoding);
    } catch (const std::exception& problem) {
      Fail(problem.what(), text);
    }
    if (applied != formatted) Fail("the edits do not give what tabrosa-format writes", text);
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
    CheckEdits(std::string(document->Text()), server.Encoding());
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
