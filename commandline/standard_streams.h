// The standard streams a command reads and writes, and the exit statuses it ends with. A
// command takes its streams as a value, so that tests can hand it files or pipes.
#pragma once

namespace tabrosa::cli {

struct StandardStreams {
  int in = 0;
  int out = 1;
  int err = 2;
};

// Exit status of a command.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitWouldChange = 1;  // --check or --diff found a file to reformat
inline constexpr int kExitFailure = 2;      // usage error, or a file not read or written

}  // namespace tabrosa::cli
