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
    std::vector<InputItem> one;
    one.push_back(std::move(item));
    PushAll(std::move(one));
  }
  // Hands on `items` together, so that the loop takes all of them or none.
  void PushAll(std::vector<InputItem> items) {
    if (items.empty()) return;
    {
      const std::lock_guard lock(mutex_);
      for (InputItem& item : items) items_.push_back(std::move(item));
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
// $/cancelRequest is noted at once. The messages of one read are handed on together, so that
// a cancellation that came with its request is seen before the request is answered. Requests
// that came before the input ended are still answered: a client may send them all and close
// its end.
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
    std::vector<InputItem> read;
    while (std::optional<FramedItem> item = reader.Next()) {
      if (item->kind == FramedItem::Kind::kProblem) {
        read.push_back({InputItem::Kind::kProblem, {}, std::move(item->text)});
        continue;
      }
      Json message = ParseBody(item->text);
      queue->cancellation.Noted(message);
      read.push_back({InputItem::Kind::kMessage, std::move(message), {}});
    }
    queue->PushAll(std::move(read));
  }
}

// Writes each answer to the client as it is made, a large one in pieces behind its header.
class ClientWriter final : public MessageWriter {
 public:
  ClientWriter(int out, ServerLog& log) : out_(out), log_(log) {}

  bool Write(std::string_view body) override {
    // The header on its own: a body can be large, and is not copied behind it.
    return Put(Header(body.size())) && Put(body);
  }
  bool WriteInPieces(std::size_t size,
                     const std::function<void(const TextPieces& take)>& make) override {
    if (!Put(Header(size))) return false;
    std::size_t written = 0;
    make([&](std::string_view piece) {
      written += piece.size();
      if (!failed_) Put(piece);
    });
    if (!failed_ && written != size) {
      // The framing is broken from here on: nothing more can be understood.
      log_.Write(LogLevel::kError, "an answer of " + std::to_string(written) +
                                       " bytes was announced as " + std::to_string(size));
      failed_ = true;
    }
    return !failed_;
  }

 private:
  static std::string Header(std::size_t size) {
    return "Content-Length: " + std::to_string(size) + "\r\n\r\n";
  }
  bool Put(std::string_view bytes) {
    if (failed_) return false;
    if (IoResult written = WriteAll(out_, bytes); !written.Ok()) {
      log_.Write(LogLevel::kError, "cannot write to the client: " + written.Reason());
      failed_ = true;
    }
    return !failed_;
  }

  int out_;
  ServerLog& log_;
  bool failed_ = false;
};

}  // namespace

int Serve(int in, int out, ServerLog& log) {
  const auto queue = std::make_shared<InputQueue>();
  // Shares only the queue, so that it may go on blocked in a read after the loop returns.
  std::thread([in, queue] { ReadMessages(in, queue); }).detach();
  LanguageServer server(log, std::shared_ptr<RequestCancellation>(queue, &queue->cancellation));
  ClientWriter writer(out, log);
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
    if (!server.ProcessInto(writer)) return 1;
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
