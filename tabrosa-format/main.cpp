// tabrosa-format: re-indents Object Pascal files from the command line.
#include "format_command.h"
#include "program_start.h"
#include "temporary_file_removal.h"

int main(int argc, char** argv) {
  tabrosa::UseBinaryStandardStreams();
  // Before any thread starts, so that whichever thread a signal reaches removes the
  // temporary files of -i.
  tabrosa::PrepareTemporaryFileRemoval();
  return tabrosa::cli::RunFormatCommand(tabrosa::ProgramArguments(argc, argv),
                                        tabrosa::cli::StandardStreams{});
}
