/*
 * Describes the server's command line in one option table and derives both the parsing and the
 * option list of the help from it, so the two cannot drift apart. Parsing runs an option's apply
 * function, which changes ServerOptions or hands back a UsageError; nullopt means the option was
 * accepted. The texts for help and version are only built here, and the caller writes them.
 */
#include "tabrosa-lsp/lsp_options.h"

#include <optional>
#include <string_view>

#include "commandline/option_help.h"
#include "fileio/quoted_name.h"
#include "tabrosa-lsp/message_framing.h"

namespace tabrosa::lsp {

namespace {

using cli::OptionValue;
using cli::UsageError;

// The match is exact, so "Info" is refused like any unknown word. On a refusal the options keep
// the level they had.
std::optional<UsageError> SetLogLevel(ServerOptions& options, const OptionValue& value) {
  if (value.Text() == "error") {
    options.logLevel = LogLevel::kError;
  } else if (value.Text() == "info") {
    options.logLevel = LogLevel::kInfo;
  } else if (value.Text() == "verbose") {
    options.logLevel = LogLevel::kVerbose;
  } else {
    return value.Invalid("use error, info or verbose");
  }
  return std::nullopt;
}

// Accepts an option without changing anything, for one that only has to be recognised.
std::optional<UsageError> Ignore(ServerOptions&, const OptionValue&) {
  return std::nullopt;
}

cli::OptionTable<ServerOptions> MakeServerOptionTable() {
  cli::OptionTable<ServerOptions> table;
  // Every operand ends in a usage error, since there is no file for the server to open.
  table.operand = [](ServerOptions&, const std::string& operand) -> std::optional<UsageError> {
    return UsageError{"unexpected argument " + NameInMessage(operand) +
                      ": the server reads its documents from the client"};
  };
  table.afterOptions = [](ServerOptions&, const std::string&) {};
  table.dashIsOperand = false;
  // Designated initializers must follow the order in which the option type declares its fields; a
  // field left out, such as valueName for stdio, takes its default.
  table.options = {
      {.name = "log",
       .valueName = "LEVEL",
       .needs = "a level: error, info or verbose",
       .help = "what to write to standard error: error (messages the server could not handle), "
               "info (also the client and the position encoding agreed; the default) or verbose "
               "(also every message received)",
       .apply = SetLogLevel},
      {.name = "stdio",
       .help = "talk over standard input and output, the only way there is; accepted because "
               "clients pass it",
       .apply = Ignore},
      cli::HelpOption<ServerOptions>(),
      cli::VersionOption<ServerOptions>(),
  };
  return table;
}

// A raw string, printed as it stands: line breaks and the blank line at its end, which sets off
// the option list, are part of the output.
constexpr std::string_view kHelpIntroduction = R"(Usage: tabrosa-lsp [OPTION]...
A language server that re-indents Delphi / Object Pascal source in an editor: every line
gets one leading space per open nesting level, nothing else changes. The editor starts it
and talks to it over standard input and output (JSON-RPC with Content-Length headers).

It formats the documents the editor has open, saved or not, and never reads or writes a
file: the whole document, a range of lines (which take the indentation that formatting
the whole document gives them), or as you type a line break or a semicolon. The whole
document is left as tabrosa-format writes the file, line breaks included; a range and
on-type formatting change only leading spaces. Edits change nothing but leading spaces
(and, for the whole document, line breaks): one for each line, or for each run of lines
when many change, so the cursor, marks and folds stay where they are.

)";

}  // namespace

const cli::OptionTable<ServerOptions>& ServerOptionTable() {
  // Built on the first call and kept until the program ends, so the reference handed out stays
  // valid and parsing and help share one table.
  static const cli::OptionTable<ServerOptions> table = MakeServerOptionTable();
  return table;
}

ParsedServerCommandLine ParseServerCommandLine(const std::vector<std::string>& args) {
  return cli::ParseOptions(ServerOptionTable(), args);
}

std::string ServerHelpText() {
  // The introduction is a string_view and is made a string first so that + can join the parts. The
  // shift by 20 turns bytes into whole MiB, rounding down: 67108864 would show as 64. Taking the
  // number from kMaxBodyBytes keeps the help in step with the limit.
  return std::string(kHelpIntroduction) + cli::OptionsHelp(ServerOptionTable()) +
         "\nPositions are counted in UTF-16 code units, or in UTF-8 bytes when the client "
         "offers\nthem. A message larger than " +
         std::to_string(kMaxBodyBytes >> 20) +
         " MiB is skipped, and logged.\n\n"
         "Exit status: 0 when the client asked for shutdown before it asked to exit, 1 "
         "otherwise,\n2 on a usage error.\n";
}

std::string ServerVersionText() {
  // Starts from a std::string because two string literals cannot be joined with +.
  return std::string("tabrosa-lsp ") + TABROSA_VERSION + "\n";
}

}  // namespace tabrosa::lsp
