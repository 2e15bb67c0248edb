// tabrosa-lsp: the language server, on standard input and output.
#include <string>
#include <vector>

#include "commandline/standard_streams.h"
#include "fileio/file_io.h"
#include "platform/signals.h"
#include "tabrosa-lsp/lsp_options.h"
#include "tabrosa-lsp/server_loop.h"
#include "tabrosa-lsp/stream_log.h"

// Help, version and usage errors return from inside the switch; only Format goes on to serve the
// client, and what Serve returns becomes the exit status.
int main(int argc, char** argv) {
  using namespace tabrosa;
  // A client that goes away mid-answer makes the write fail, which ends the server calmly.
  SurviveClosedPipes();
  const cli::StandardStreams streams;
  // Leaves out the program name: with argc 3, args holds argv[1] and argv[2]. With argc 0 there is
  // no name to skip, and the range is empty rather than running backwards.
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const lsp::ParsedServerCommandLine command = lsp::ParseServerCommandLine(args);
  switch (command.action) {
    case cli::CommandAction::ShowHelp:
      // Help that could not be written counts as a failure, so a script can tell.
      return WriteAll(streams.out, lsp::ServerHelpText()).Ok() ? cli::kExitSuccess
                                                               : cli::kExitFailure;
    case cli::CommandAction::ShowVersion:
      return WriteAll(streams.out, lsp::ServerVersionText()).Ok() ? cli::kExitSuccess
                                                                  : cli::kExitFailure;
    case cli::CommandAction::UsageError:
      (void)WriteAll(streams.err, "tabrosa-lsp: " + command.error.message +
                                      "\nTry 'tabrosa-lsp --help' for more information.\n");
      return cli::kExitFailure;
    case cli::CommandAction::Format:
      break;
  }
  // The log goes to standard error because standard output carries the protocol, where a stray
  // line would break the framing.
  lsp::StreamLog log(streams.err, command.options.logLevel);
  return lsp::Serve(streams.in, streams.out, log);
}
