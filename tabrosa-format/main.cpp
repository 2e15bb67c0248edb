// tabrosa-format: re-indents Object Pascal files from the command line.
#include <string>
#include <vector>

#include "format_command.h"
#include "temporary_file_removal.h"

int main(int argc, char** argv) {
  // Before any thread starts, so that whichever thread a signal reaches removes the
  // temporary files of -i.
  tabrosa::PrepareTemporaryFileRemoval();
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return tabrosa::cli::RunFormatCommand(args, tabrosa::cli::StandardStreams{});
}
