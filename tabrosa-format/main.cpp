// tabrosa-format: re-indents Object Pascal files from the command line.
#include "fileio/temporary_file_removal.h"
#include "platform/program_start.h"
#include "tabrosa-format/format_command.h"

int main(int argc, char** argv) {
  tabrosa::UseBinaryStandardStreams();
  // Before any thread starts, so that whichever thread a signal reaches removes the
  // temporary files of -i.
  tabrosa::PrepareTemporaryFileRemoval();
  return tabrosa::cli::RunFormatCommand(tabrosa::ProgramArguments(argc, argv),
                                        tabrosa::cli::StandardStreams{});
}
