// Where the server tells what it does and what went wrong. Standard output carries the
// protocol, so the server's own words go elsewhere (standard error, in the program); the
// server logic only knows this interface, and tests and the fuzzer hand it their own.
#pragma once

#include <string_view>

namespace tabrosa::lsp {

enum class LogLevel {
  kError,    // a message that could not be handled, a client that broke the protocol
  kInfo,     // the client, the encoding agreed, shutting down
  kVerbose,  // every message
};

class ServerLog {
 public:
  virtual ~ServerLog() = default;
  virtual void Write(LogLevel level, std::string_view message) = 0;
};

// Drops everything.
class SilentLog : public ServerLog {
 public:
  void Write(LogLevel, std::string_view) override {}
};

}  // namespace tabrosa::lsp
