#include "tabrosa-lsp/stream_log.h"

#include <string>

#include "fileio/file_io.h"

namespace tabrosa::lsp {

void StreamLog::Write(LogLevel level, std::string_view message) {
  if (level > level_) return;
  std::string line = "tabrosa-lsp: ";
  line += message;
  line += '\n';
  // Nowhere to tell that the log itself failed: the protocol goes on regardless.
  (void)WriteAll(fd_, line);
}

}  // namespace tabrosa::lsp
