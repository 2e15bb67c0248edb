// The server's log on a stream (standard error): one line a message, up to a level.
#pragma once

#include "tabrosa-lsp/server_log.h"

namespace tabrosa::lsp {

class StreamLog : public ServerLog {
 public:
  StreamLog(int fd, LogLevel level) : fd_(fd), level_(level) {}
  void Write(LogLevel level, std::string_view message) override;

 private:
  int fd_;
  LogLevel level_;
};

}  // namespace tabrosa::lsp
