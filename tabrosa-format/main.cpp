// tabrosa-format: re-indents Object Pascal files from the command line.
#include <string>
#include <vector>

#include "format_command.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return tabrosa::cli::RunFormatCommand(args, tabrosa::cli::StandardStreams{});
}
