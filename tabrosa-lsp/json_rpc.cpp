/*
 * Sorts a parsed message into request, notification, response or invalid, and builds the answers
 * that go back. ReadIncomingMessage starts from kInvalid and sets another kind only once the
 * checks for it have passed, so each early return for a bad message needs only a problem text. A
 * result goes out either as a Json value or as text between ResultResponsePrefix and
 * kResultResponseSuffix, which lets a large one be written in pieces.
 */
#include "tabrosa-lsp/json_rpc.h"

#include <utility>

namespace tabrosa::lsp {

IncomingMessage ReadIncomingMessage(Json message) {
  IncomingMessage incoming;
  if (!message.is_object()) {
    incoming.problem = "a message must be a JSON object";
    return incoming;
  }
  const auto id = message.find("id");
  const bool hasId = id != message.end();
  // Taken before the other checks, so that the error answer to a bad message can still carry its
  // id. An id of 1.5 or null leaves incoming.id null, which is refused below once a method is
  // found.
  if (hasId && (id->is_number_integer() || id->is_string())) incoming.id = *id;
  // A message that lacks the member is let through; only a different value is refused.
  if (const auto version = message.find("jsonrpc"); version != message.end() && *version != "2.0") {
    incoming.problem = "only JSON-RPC 2.0 is spoken";
    return incoming;
  }
  const auto method = message.find("method");
  if (method == message.end()) {
    if (hasId && (message.contains("result") || message.contains("error"))) {
      incoming.kind = IncomingMessage::Kind::kResponse;
    } else {
      incoming.problem = "a message without a method";
    }
    return incoming;
  }
  if (!method->is_string()) {
    incoming.problem = "the method must be a string";
    return incoming;
  }
  // Tests that the member is present, not just its value: an id of null must not pass for a
  // notification, which would go unanswered.
  if (hasId && incoming.id.is_null()) {
    incoming.problem = "the id must be an integer or a string";
    return incoming;
  }
  incoming.method = method->get<std::string>();
  if (const auto params = message.find("params"); params != message.end()) {
    incoming.params = std::move(*params);
  }
  incoming.kind = hasId ? IncomingMessage::Kind::kRequest : IncomingMessage::Kind::kNotification;
  return incoming;
}

Json ParseBody(std::string_view body) {
  return Json::parse(body, nullptr, /*allow_exceptions=*/false);
}

Json ResultResponse(const Json& id, Json result) {
  return Json{{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}};
}

std::string ResultResponsePrefix(const Json& id) {
  std::string before = R"({"jsonrpc":"2.0","id":)";
  before += id.dump();
  before += R"(,"result":)";
  return before;
}

// With id 7 and the text [] this gives {"jsonrpc":"2.0","id":7,"result":[]}. The text goes in
// unchecked, so it must be one complete JSON value.
std::string ResultResponseText(const Json& id, std::string_view resultText) {
  std::string response = ResultResponsePrefix(id);
  response += resultText;
  response += kResultResponseSuffix;
  return response;
}

Json ErrorResponse(const Json& id, ErrorCode code, std::string_view message) {
  return Json{{"jsonrpc", "2.0"},
              {"id", id},
              {"error", {{"code", static_cast<int>(code)}, {"message", message}}}};
}

}  // namespace tabrosa::lsp
