// The command line of tabrosa-lsp: how much it logs, or its help and version.
#pragma once

#include <string>
#include <vector>

#include "commandline/option_table.h"
#include "tabrosa-lsp/server_log.h"

namespace tabrosa::lsp {

struct ServerOptions {
  LogLevel logLevel = LogLevel::kInfo;
};

using ParsedServerCommandLine = cli::ParseResult<ServerOptions>;

// Every option of tabrosa-lsp: what reads the command line and what --help shows.
const cli::OptionTable<ServerOptions>& ServerOptionTable();

// `args` are the arguments after the program name.
ParsedServerCommandLine ParseServerCommandLine(const std::vector<std::string>& args);

std::string ServerHelpText();
std::string ServerVersionText();

}  // namespace tabrosa::lsp
