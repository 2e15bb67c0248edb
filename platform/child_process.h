// Running another program, such as git, and collecting what it wrote.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fileio/file_io.h"

namespace tabrosa {

struct ChildResult {
  IoResult started = IoResult::Success();  // why it could not be run, if it could not
  int exitCode = -1;                       // -1 when it did not exit normally
  std::string out;
  std::string err;

  bool Succeeded() const { return started.Ok() && exitCode == 0; }
};

// Runs `args[0]`, looked up on PATH, with the remaining arguments; feeds it `input` on
// standard input and waits for it to end. The caller ignores SIGPIPE, so that a child that
// stops reading early is no reason to die. The child gets this process's environment
// without the variables named in `removed` (on Windows, in any letter case, as Windows
// compares names).
ChildResult RunChild(const std::vector<std::string>& args, std::string_view input = {},
                     const std::vector<std::string>& removed = {});

}  // namespace tabrosa
