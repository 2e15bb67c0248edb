#include "tabrosa-lsp/server_loop.h"

#include <string>
#include <vector>

#include "fileio/file_io.h"
#include "fileio/input_stream.h"
#include "tabrosa-lsp/language_server.h"
#include "tabrosa-lsp/message_framing.h"

namespace tabrosa::lsp {

namespace {

// Read at a time: a small message comes in one read, with whatever followed it.
constexpr std::size_t kReadSize = 64 << 10;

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
  InputStream input;
  input.Borrow(in);
  MessageReader reader;
  LanguageServer server(log);
  std::vector<char> buffer(kReadSize);
  for (;;) {
    std::size_t got = 0;
    if (IoResult read = input.Read(buffer.data(), buffer.size(), got); !read.Ok()) {
      log.Write(LogLevel::kError, "cannot read from the client: " + read.Reason());
      return 1;
    }
    if (got == 0) {
      if (reader.InsideMessage()) {
        log.Write(LogLevel::kError, "the input ended in the middle of a message");
      }
      log.Write(LogLevel::kInfo, "the input ended without exit");
      return server.ShutdownRequested() ? 0 : 1;
    }
    reader.Feed(std::string_view(buffer.data(), got));
    // Everything this read brought is received before any of it is handled: a cancellation
    // that came with a request spares its work.
    while (std::optional<FramedItem> item = reader.Next()) {
      if (item->kind == FramedItem::Kind::kProblem) {
        log.Write(LogLevel::kError, item->text);
      } else {
        server.Receive(item->text);
      }
    }
    if (!SendAll(out, server.Process(), log)) return 1;
    if (server.ExitRequested()) return server.ExitStatus();
  }
}

}  // namespace tabrosa::lsp
