#include "tabrosa-lsp/language_server.h"

#include <algorithm>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "tabrosa-lsp/document_formatting.h"
#include "tabrosa-lsp/protocol_values.h"

namespace tabrosa::lsp {

namespace {

// Typed after a line break (the current line and the new one are indented) and after a
// semicolon, which ends the statement on its line, "end;" among them.
constexpr std::string_view kLineBreakTrigger = "\n";
constexpr std::string_view kSemicolonTrigger = ";";

// Initialize sends the number itself to the client, so the values must stay those of the protocol.
enum class SyncKind { kNone = 0, kFull = 1, kIncremental = 2 };

// An answer for more lines than this has an edit for each run of lines that follow each
// other rather than one for each line: clients take each edit on its own, with a walk
// through the buffer, and apply a whole-buffer format of a unit of 30,000 lines several
// times faster so (eglot 82 s against 10 s, Neovim 1.8 s against 0.3 s). A few lines keep
// an edit each, touching only their spaces, which leaves the cursor exactly where it is.
constexpr std::size_t kMostLinesEditedOneByOne = 100;

// The encodings the client offers: the protocol's positionEncodings, or the older
// offsetEncoding that clients of clangd send.
std::vector<std::string_view> OfferedEncodings(const Json& capabilities) {
  // Views into the strings of `capabilities`, not copies: they may be used only while that JSON
  // lives. Names from positionEncodings come before those from offsetEncoding.
  std::vector<std::string_view> offered;
  const auto addFrom = [&](const Json* list) {
    if (list == nullptr || !list->is_array()) return;
    for (const Json& name : *list) {
      if (name.is_string()) offered.push_back(name.get_ref<const std::string&>());
    }
  };
  if (!capabilities.is_object()) return offered;
  if (const auto general = capabilities.find("general");
      general != capabilities.end() && general->is_object()) {
    if (const auto list = general->find("positionEncodings"); list != general->end()) {
      addFrom(&*list);
    }
  }
  if (const auto list = capabilities.find("offsetEncoding"); list != capabilities.end()) {
    addFrom(&*list);
  }
  return offered;
}

// The last line a position may name in `document`.
std::size_t LastLine(const TextDocument& document) {
  return document.LineCount() - 1;
}

// What a request whose handler failed is answered with.
struct HandlerFailure {
  ErrorCode code;
  std::string message;
};

// Runs `handle`, the handling of the message `method`. What it throws of a message it cannot
// handle (params it cannot use, JSON of another type, memory run out) is logged and returned,
// for a request to be answered with; the server goes on with the next message.
template <typename Handle>
std::optional<HandlerFailure> RunHandler(ServerLog& log, const std::string& method,
                                         Handle&& handle) {
  try {
    handle();
  } catch (const InvalidParams& problem) {
    log.Write(LogLevel::kError, method + ": " + problem.what());
    return HandlerFailure{ErrorCode::kInvalidParams, problem.what()};
  } catch (const Json::exception& problem) {
    log.Write(LogLevel::kError, method + ": " + problem.what());
    return HandlerFailure{ErrorCode::kInvalidParams, problem.what()};
  } catch (const std::bad_alloc&) {
    log.Write(LogLevel::kError, method + ": out of memory");
    return HandlerFailure{ErrorCode::kInternalError, "out of memory"};
  } catch (const RequestCancelled&) {
    log.Write(LogLevel::kVerbose, method + ": cancelled");
    return HandlerFailure{ErrorCode::kRequestCancelled, "the request was cancelled"};
  }
  return std::nullopt;
}

}  // namespace

void LanguageServer::Receive(std::string_view body) {
  Json message = ParseBody(body);
  cancellation_->Noted(message);
  ReceiveNoted(std::move(message));
}

void LanguageServer::ReceiveNoted(Json message) {
  const bool parsed = !message.is_discarded();
  received_.push_back({parsed ? std::move(message) : Json(), parsed});
}

bool LanguageServer::ProcessInto(MessageWriter& writer) {
  writer_ = &writer;
  writeFailed_ = false;
  while (!received_.empty() && !exitRequested_ && !writeFailed_) {
    Received received = std::move(received_.front());
    received_.pop_front();
    Handle(std::move(received));
  }
  writer_ = nullptr;
  return !writeFailed_;
}

std::vector<std::string> LanguageServer::Process() {
  // Each body whole.
  class Collected final : public MessageWriter {
   public:
    bool Write(std::string_view body) override {
      bodies.emplace_back(body);
      return true;
    }
    bool WriteInPieces(std::size_t size,
                       const std::function<void(const TextPieces& take)>& make) override {
      std::string body;
      body.reserve(size);
      make([&body](std::string_view piece) { body += piece; });
      bodies.push_back(std::move(body));
      return true;
    }
    std::vector<std::string> bodies;
  } collected;
  ProcessInto(collected);
  received_.clear();
  return std::move(collected.bodies);
}

void LanguageServer::Handle(Received received) {
  if (!received.parsed) {
    log_.Write(LogLevel::kError, "a message that is no JSON");
    Send(ErrorResponse(nullptr, ErrorCode::kParseError, "the message is no JSON"));
    return;
  }
  IncomingMessage incoming = ReadIncomingMessage(std::move(received.message));
  switch (incoming.kind) {
    case IncomingMessage::Kind::kInvalid:
      log_.Write(LogLevel::kError, "an invalid message: " + incoming.problem);
      Send(ErrorResponse(incoming.id, ErrorCode::kInvalidRequest, incoming.problem));
      return;
    case IncomingMessage::Kind::kResponse:
      log_.Write(LogLevel::kVerbose, "a response, though the server asked nothing");
      return;
    case IncomingMessage::Kind::kNotification:
      HandleNotification(incoming);
      return;
    case IncomingMessage::Kind::kRequest:
      break;
  }
  log_.Write(LogLevel::kVerbose, "request " + incoming.method + " " + incoming.id.dump());
  if (cancellation_->Cancelled(incoming.id)) {
    Send(ErrorResponse(incoming.id, ErrorCode::kRequestCancelled, "the request was cancelled"));
  } else {
    HandleRequest(incoming);
  }
  cancellation_->Answered(incoming.id);
}

void LanguageServer::HandleRequest(const IncomingMessage& request) {
  if (request.method == "initialize") {
    if (initialized_) {
      Send(ErrorResponse(request.id, ErrorCode::kInvalidRequest, "initialize came already"));
      return;
    }
  } else if (!initialized_) {
    Send(ErrorResponse(request.id, ErrorCode::kServerNotInitialized,
                       "the server is not initialized: initialize comes first"));
    return;
  }
  if (shutdownRequested_) {
    Send(ErrorResponse(request.id, ErrorCode::kInvalidRequest,
                       "the server is shutting down: only exit may follow"));
    return;
  }
  answering_ = &request.id;
  const std::optional<HandlerFailure> failure = RunHandler(log_, request.method, [&] {
    Answer answer = AnswerTo(request.method, request.params);
    if (answer.fixes) {
      WriteEdits(request.id, *answer.fixes);
    } else if (answer.value.is_discarded()) {
      Send(ErrorResponse(request.id, ErrorCode::kMethodNotFound,
                         "no method '" + request.method + "'"));
    } else {
      Send(ResultResponse(request.id, std::move(answer.value)));
    }
  });
  answering_ = nullptr;
  if (failure) Send(ErrorResponse(request.id, failure->code, failure->message));
}

bool LanguageServer::StopAnswering() const {
  return answering_ != nullptr && cancellation_->Cancelled(*answering_);
}

// The result of a request; a discarded value for a method the server does not have.
LanguageServer::Answer LanguageServer::AnswerTo(const std::string& method, const Json& params) {
  // HandleRequest lets this through only while the server is uninitialized.
  if (method == "initialize") return {Initialize(params), std::nullopt};
  if (method == "shutdown") {
    shutdownRequested_ = true;
    log_.Write(LogLevel::kInfo, "shutting down");
    // Null is a proper result here and is sent as such; it is not the discarded value that stands
    // for an unknown method.
    return {nullptr, std::nullopt};
  }
  // The text decides in these three; the null value beside it is not looked at.
  if (method == "textDocument/formatting") return {Json(), Formatting(params)};
  if (method == "textDocument/rangeFormatting") return {Json(), RangeFormatting(params)};
  if (method == "textDocument/onTypeFormatting") return {Json(), OnTypeFormatting(params)};
  return {Json(Json::value_t::discarded), std::nullopt};
}

void LanguageServer::HandleNotification(IncomingMessage& notification) {
  const std::string& method = notification.method;
  log_.Write(LogLevel::kVerbose, "notification " + method);
  if (method == "exit") {
    exitRequested_ = true;
    return;
  }
  // Before initialize and after shutdown, notifications are dropped, exit aside.
  if (!initialized_ || shutdownRequested_) return;
  // A notification is never answered, not even when it fails: its failure is only logged.
  RunHandler(log_, method, [&] {
    if (method == "textDocument/didOpen") {
      DidOpen(notification.params);
    } else if (method == "textDocument/didChange") {
      DidChange(notification.params);
    } else if (method == "textDocument/didClose") {
      DidClose(notification.params);
    }
    // Any other notification needs nothing of the server: initialized, didSave, $/setTrace,
    // and $/cancelRequest, whose requests Process has seen to.
  });
}

Json LanguageServer::Initialize(const Json& params) {
  const Json none;
  // Both choices are existing objects, so the reference binds without copying the capabilities.
  // When there are none it refers to null, from which OfferedEncodings reads an empty list.
  const Json& capabilities =
      params.is_object() && params.contains("capabilities") ? params["capabilities"] : none;
  // Settled once for the session: the later changes, ranges and edits all count characters in this
  // encoding, so it must be the one the result below announces.
  encoding_ = ChooseEncoding(OfferedEncodings(capabilities));
  initialized_ = true;
  std::string client = "a client";
  if (params.is_object()) {
    if (const auto info = params.find("clientInfo"); info != params.end() && info->is_object()) {
      if (const auto name = info->find("name"); name != info->end() && name->is_string()) {
        client = name->get<std::string>();
      }
    }
  }
  log_.Write(LogLevel::kInfo,
             "initialized by " + client + ", positions in " + std::string(EncodingName(encoding_)));
  // Incremental changes are announced, though DidChange also takes a change without a range, which
  // replaces the whole text. The trigger characters are those that OnTypeFormatting expects.
  Json result = {
      {"capabilities",
       {{"positionEncoding", EncodingName(encoding_)},
        {"textDocumentSync",
         {{"openClose", true}, {"change", static_cast<int>(SyncKind::kIncremental)}}},
        {"documentFormattingProvider", true},
        {"documentRangeFormattingProvider", true},
        {"documentOnTypeFormattingProvider",
         {{"firstTriggerCharacter", kLineBreakTrigger},
          {"moreTriggerCharacter", Json::array({kSemicolonTrigger})}}}}},
      {"serverInfo", {{"name", "tabrosa-lsp"}, {"version", TABROSA_VERSION}}},
  };
  // A client that asked the older way is answered the older way too.
  if (capabilities.is_object() && capabilities.contains("offsetEncoding")) {
    // Stands at the top of the result, beside "capabilities" and not within it.
    result["offsetEncoding"] = EncodingName(encoding_);
  }
  return result;
}

void LanguageServer::WriteEdits(const Json& id, const FixesOrProblem& fixes) {
  if (const auto* problem = std::get_if<std::string>(&fixes)) throw InvalidParams(*problem);
  if (std::holds_alternative<Stopped>(fixes) || StopAnswering()) throw RequestCancelled();
  const auto& lines = std::get<std::vector<LineFix>>(fixes);
  const EditGrouping grouping =
      lines.size() > kMostLinesEditedOneByOne ? EditGrouping::kRuns : EditGrouping::kEachLine;
  // Counted first, while a cancellation can still stop it; once its size is sent, the body
  // goes out whole, as it is made.
  const std::string before = ResultResponsePrefix(id);
  const std::size_t size = before.size() + TextEditsJsonSize(lines, encoding_, grouping, stop_) +
                           kResultResponseSuffix.size();
  const bool written = writer_->WriteInPieces(size, [&](const TextPieces& take) {
    take(before);
    WriteTextEditsJson(lines, encoding_, grouping, take);
    take(kResultResponseSuffix);
  });
  if (!written) writeFailed_ = true;
}

TextDocument& LanguageServer::OpenDocument(const Json& params) {
  const std::string uri = DocumentUri(params);
  TextDocument* document = documents_.Find(uri);
  if (document == nullptr) throw InvalidParams("the document is not open: " + uri);
  return *document;
}

FixesOrProblem LanguageServer::Formatting(const Json& params) {
  return FormatDocument(OpenDocument(params).Text(), encoding_, stop_);
}

FixesOrProblem LanguageServer::RangeFormatting(const Json& params) {
  TextDocument& document = OpenDocument(params);
  Range range = RangeMember(params, "range");
  if (range.end.line < range.start.line) std::swap(range.start, range.end);
  if (range.start.line > LastLine(document)) {
    throw InvalidParams("the range starts past the end of the document");
  }
  // A selection of whole lines ends at the start of the next one, which it does not take.
  std::size_t last = range.end.line;
  if (last > range.start.line && range.end.character == 0) --last;
  return FormatLines(document.Text(), range.start.line, std::min(last, LastLine(document)),
                     encoding_, stop_);
}

FixesOrProblem LanguageServer::OnTypeFormatting(const Json& params) {
  TextDocument& document = OpenDocument(params);
  const Position position = PositionMember(params, "position");
  const std::string typed = StringMember(params, "ch");
  if (position.line > LastLine(document)) {
    throw InvalidParams("the position is past the end of the document");
  }
  const bool lineBreak = typed == "\n" || typed == "\r\n" || typed == "\r";
  return FormatOnType(document, position.line, lineBreak, encoding_, stop_);
}

void LanguageServer::DidOpen(Json& params) {
  const Json& document = Member(params, "textDocument");
  const std::string uri = StringMember(document, "uri");
  const std::int64_t version =
      document.contains("version") ? IntegerMember(document, "version") : 0;
  if (!Member(document, "text").is_string()) throw InvalidParams("'text' must be a string");
  // The text is moved out of the message, not copied: a unit can be tens of megabytes.
  std::string& text = params["textDocument"]["text"].get_ref<std::string&>();
  if (!documents_.Open(uri, std::move(text), version)) {
    log_.Write(LogLevel::kError, "didOpen of a document that is open already: " + uri);
  }
}

void LanguageServer::DidChange(const Json& params) {
  const std::string uri = DocumentUri(params);
  TextDocument* document = documents_.Find(uri);
  if (document == nullptr) throw InvalidParams("a change of a document that is not open: " + uri);
  const Json& changes = Member(params, "contentChanges");
  if (!changes.is_array()) throw InvalidParams("'contentChanges' must be an array");
  // Checked whole before any applies, so that a bad change leaves the document as it was.
  for (const Json& change : changes) {
    if (!Member(change, "text").is_string()) throw InvalidParams("'text' must be a string");
    // Called for its checks alone; the range is read again when the change is applied.
    if (change.contains("range")) RangeMember(change, "range");
  }
  for (const Json& change : changes) {
    // The loop above has made sure that "text" is there and a string, which operator[] on a const
    // object requires.
    const std::string& text = change["text"].get_ref<const std::string&>();
    if (change.contains("range")) {
      // The changes build on one another: a range refers to the text as the changes before it left
      // it, so they must be applied in the order given.
      document->Replace(RangeMember(change, "range"), text, encoding_);
    } else {
      document->ReplaceAll(text);
    }
  }
  const Json& identifier = Member(params, "textDocument");
  // Set after the changes, so that the version belongs to the new text. Without an integer version
  // the old number stays.
  if (identifier.contains("version") && identifier["version"].is_number_integer()) {
    document->SetVersion(identifier["version"].get<std::int64_t>());
  }
}

void LanguageServer::DidClose(const Json& params) {
  const std::string uri = DocumentUri(params);
  // Closing a document that is not open changes nothing and is only logged.
  if (!documents_.Close(uri)) {
    log_.Write(LogLevel::kError, "didClose of a document that is not open: " + uri);
  }
}

void LanguageServer::Send(Json message) {
  // Text from the client is valid UTF-8 (it parsed); replacing keeps any surprise printable.
  if (!writer_->Write(message.dump(-1, ' ', false, Json::error_handler_t::replace))) {
    writeFailed_ = true;
  }
}

}  // namespace tabrosa::lsp
