// JSON-RPC 2.0 as the language server protocol uses it: what kind of message came in, and
// the responses that go out.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace tabrosa::lsp {

using Json = nlohmann::json;

// The error codes the server answers with.
enum class ErrorCode : int {
  kParseError = -32700,
  kInvalidRequest = -32600,
  kMethodNotFound = -32601,
  kInvalidParams = -32602,
  kInternalError = -32603,
  kServerNotInitialized = -32002,
  kRequestCancelled = -32800,
};

struct IncomingMessage {
  enum class Kind {
    kRequest,       // a method with an id: answered
    kNotification,  // a method without an id: never answered
    kResponse,      // an answer to a request of the server's; it sends none
    kInvalid,       // answered with kInvalidRequest
  };
  Kind kind = Kind::kInvalid;
  Json id;  // of a request; null when there is none or it is not an integer or a string
  std::string method;
  Json params;          // null when the message has none
  std::string problem;  // for kInvalid
};

// Tells what `message`, a parsed body, is; its params are moved, not copied, since they may
// hold a whole document.
IncomingMessage ReadIncomingMessage(Json message);

// The parsed body, or a discarded value when `body` is no JSON (UTF-8 that does not decode
// included).
Json ParseBody(std::string_view body);

Json ResultResponse(const Json& id, Json result);
// The same, with the result given as JSON text.
std::string ResultResponseText(const Json& id, std::string_view resultText);
// What stands before a result given as JSON text, and after it.
std::string ResultResponsePrefix(const Json& id);
inline constexpr std::string_view kResultResponseSuffix = "}";
Json ErrorResponse(const Json& id, ErrorCode code, std::string_view message);

}  // namespace tabrosa::lsp
