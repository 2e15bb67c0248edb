// The language server's logic, apart from any stream: messages in, messages out.
//
// It formats documents the client holds open (saved or not, never reading or writing a file):
// whole, a range of lines, or as the user types a line break or a semicolon. Requests are
// answered in the order they came, one at a time.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tabrosa-lsp/document_formatting.h"
#include "tabrosa-lsp/document_store.h"
#include "tabrosa-lsp/json_rpc.h"
#include "tabrosa-lsp/position_encoding.h"
#include "tabrosa-lsp/protocol_values.h"
#include "tabrosa-lsp/request_cancellation.h"
#include "tabrosa-lsp/server_log.h"

namespace tabrosa::lsp {

// Where the server's messages go as they are made. A body may come in pieces, its size told
// first, so that an answer of gigabytes (the edits of a deep nesting) is never held whole.
class MessageWriter {
 public:
  virtual ~MessageWriter() = default;
  // Each answers false when the client can no longer be reached.
  virtual bool Write(std::string_view body) = 0;
  // A body of `size` bytes, which `make` hands to the TextPieces it is given.
  virtual bool WriteInPieces(std::size_t size,
                             const std::function<void(const TextPieces& take)>& make) = 0;
};

class LanguageServer {
 public:
  // `cancellation` is shared with whoever reads the client's messages while they are handled;
  // without one the server notes cancellations as it receives messages.
  explicit LanguageServer(ServerLog& log, std::shared_ptr<RequestCancellation> cancellation =
                                              std::make_shared<RequestCancellation>())
      : log_(log), cancellation_(std::move(cancellation)) {}

  // Takes the body of one message. It is handled by the next Process, so that a
  // cancellation that came with it can still spare the work.
  void Receive(std::string_view body);
  // The same for a body parsed already (a discarded value when it was no JSON) that the
  // shared RequestCancellation has noted.
  void ReceiveNoted(Json message);
  // Handles every message received, writing each answer to `writer` as it is made; false
  // when `writer` could no longer reach the client.
  bool ProcessInto(MessageWriter& writer);
  // The same, answering the bodies to send back, in order.
  std::vector<std::string> Process();

  // The client asked the server to end (the exit notification).
  bool ExitRequested() const { return exitRequested_; }
  // 0 when the client asked for shutdown before it asked to exit, 1 otherwise.
  int ExitStatus() const { return shutdownRequested_ ? 0 : 1; }
  bool ShutdownRequested() const { return shutdownRequested_; }
  const DocumentStore& Documents() const { return documents_; }
  PositionEncoding Encoding() const { return encoding_; }

 private:
  // A received message: parsed, or the body that did not parse.
  struct Received {
    Json message;
    bool parsed = true;
  };

  // A request's result: a value, or the lines that formatting changes, to be written as edits.
  struct Answer {
    Json value;
    std::optional<FixesOrProblem> fixes;
  };

  void Handle(Received received);
  // The request being answered was cancelled.
  bool StopAnswering() const;
  void HandleRequest(const IncomingMessage& request);
  Answer AnswerTo(const std::string& method, const Json& params);
  void HandleNotification(IncomingMessage& notification);

  Json Initialize(const Json& params);
  FixesOrProblem Formatting(const Json& params);
  FixesOrProblem RangeFormatting(const Json& params);
  FixesOrProblem OnTypeFormatting(const Json& params);
  void DidOpen(Json& params);
  void DidChange(const Json& params);
  void DidClose(const Json& params);

  TextDocument& OpenDocument(const Json& params);
  // Writes the edits for `fixes` as the result of the request `id`.
  void WriteEdits(const Json& id, const FixesOrProblem& fixes);
  void Send(Json message);

  ServerLog& log_;
  std::shared_ptr<RequestCancellation> cancellation_;
  const Json* answering_ = nullptr;  // the id of the request being answered
  const StopCheck stop_ = [this] { return StopAnswering(); };
  std::deque<Received> received_;
  MessageWriter* writer_ = nullptr;  // while messages are processed
  bool writeFailed_ = false;
  DocumentStore documents_;
  PositionEncoding encoding_ = PositionEncoding::kUtf16;
  bool initialized_ = false;
  bool shutdownRequested_ = false;
  bool exitRequested_ = false;
};

}  // namespace tabrosa::lsp
