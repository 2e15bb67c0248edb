#include "tabrosa-lsp/server_loop.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "fileio/file_io.h"
#include "fileio/input_stream.h"
#include "tabrosa-lsp/language_server.h"
#include "tabrosa-lsp/message_framing.h"
#include "tabrosa-lsp/request_cancellation.h"

namespace tabrosa::lsp {

namespace {

// Read at a time: a small message comes in one read, with whatever followed it.
constexpr std::size_t kReadSize = 64 << 10;

// What the reading thread hands on: a message parsed (and noted), a framing problem to log,
// or the end of the input.
struct InputItem {
  enum class Kind { kMessage, kProblem, kEnd, kReadFailure };
  Kind kind = Kind::kMessage;
  Json message;                // kMessage: discarded when the body was no JSON
  std::string text;            // kProblem, kReadFailure: what went wrong
  bool insideMessage = false;  // kEnd: the input ended inside a message
};

// The messages read and not yet taken, between the two threads. Shared with the reading
// thread, which may outlive the server's loop: it is blocked in a read when the client says
// exit.
class InputQueue {
 public:
  void Push(InputItem item) {
    {
      const std::lock_guard lock(mutex_);
      items_.push_back(std::move(item));
    }
    ready_.notify_one();
  }
  // Everything read so far, once there is something.
  std::deque<InputItem> TakeAll() {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [this] { return !items_.empty(); });
    return std::exchange(items_, {});
  }

  RequestCancellation cancellation;

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<InputItem> items_;
};

// Reads the client's messages as they come, while the server answers those before them: a
// $/cancelRequest is noted at once. Requests that came before the input ended are still
// answered: a client may send them all and close its end.
void ReadMessages(int in, const std::shared_ptr<InputQueue>& queue) {
  InputStream input;
  input.Borrow(in);
  MessageReader reader;
  std::vector<char> buffer(kReadSize);
  for (;;) {
    std::size_t got = 0;
    if (IoResult read = input.Read(buffer.data(), buffer.size(), got); !read.Ok()) {
      queue->Push({InputItem::Kind::kReadFailure, {}, read.Reason()});
      return;
    }
    if (got == 0) {
      queue->Push({InputItem::Kind::kEnd, {}, {}, reader.InsideMessage()});
      return;
    }
    reader.Feed(std::string_view(buffer.data(), got));
    while (std::optional<FramedItem> item = reader.Next()) {
      if (item->kind == FramedItem::Kind::kProblem) {
        queue->Push({InputItem::Kind::kProblem, {}, std::move(item->text)});
        continue;
      }
      Json message = ParseBody(item->text);
      queue->cancellation.Noted(message);
      queue->Push({InputItem::Kind::kMessage, std::move(message), {}});
    }
  }
}

// Writes every answer; false when the client can no longer be reached.
bool SendAll(int out, const std::vector<std::string>& bodies, ServerLog& log) {
  for (const std::string& body : bodies) {
    // The header on its own: a body can be large, and is not copied behind it.
    IoResult written = WriteAll(out, "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n");
    if (written.Ok()) written = WriteAll(out, body);
    if (!written.Ok()) {
      log.Write(LogLevel::kError, "cannot write to the client: " + written.Reason());
      return false;
    }
  }
  return true;
}

}  // namespace

int Serve(int in, int out, ServerLog& log) {
  const auto queue = std::make_shared<InputQueue>();
  // Shares only the queue, so that it may go on blocked in a read after the loop returns.
  std::thread([in, queue] { ReadMessages(in, queue); }).detach();
  LanguageServer server(log, std::shared_ptr<RequestCancellation>(queue, &queue->cancellation));
  for (;;) {
    // Everything read by now is received before any of it is handled: a cancellation that came
    // with a request spares its work, as one that comes while it is answered stops it.
    std::deque<InputItem> items = queue->TakeAll();
    std::optional<InputItem> end;
    for (InputItem& item : items) {
      switch (item.kind) {
        case InputItem::Kind::kMessage:
          server.ReceiveNoted(std::move(item.message));
          break;
        case InputItem::Kind::kProblem:
          log.Write(LogLevel::kError, item.text);
          break;
        case InputItem::Kind::kEnd:
        case InputItem::Kind::kReadFailure:
          end = std::move(item);
          break;
      }
    }
    if (!SendAll(out, server.Process(), log)) return 1;
    if (server.ExitRequested()) return server.ExitStatus();
    if (!end) continue;
    if (end->kind == InputItem::Kind::kReadFailure) {
      log.Write(LogLevel::kError, "cannot read from the client: " + end->text);
      return 1;
    }
    if (end->insideMessage)
      log.Write(LogLevel::kError, "the input ended in the middle of a message");
    log.Write(LogLevel::kInfo, "the input ended without exit");
    return server.ShutdownRequested() ? 0 : 1;
  }
}

}  // namespace tabrosa::lsp
