// tabrosa-format: re-indents Object Pascal files from the command line.
#include "format_command.h"
#include "program_start.h"

int main(int argc, char** argv) {
  tabrosa::UseBinaryStandardStreams();
  return tabrosa::cli::RunFormatCommand(tabrosa::ProgramArguments(argc, argv),
                                        tabrosa::cli::StandardStreams{});
}
