// The command line of tabrosa-lsp.
#include "tabrosa-lsp/lsp_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commandline/option_help.h"

namespace tabrosa::lsp {
namespace {

using Args = std::vector<std::string>;

// Each argument list goes through the parser whole. The last case gives two levels and expects the
// later one: with "--log=error" before "--log=info" the result is kInfo, where a parser that kept
// the first would give kError.
TEST(ParseServerCommandLine, TakesTheLogLevel) {
  const std::vector<std::pair<Args, LogLevel>> cases = {
      {{}, LogLevel::kInfo},
      {{"--log=error"}, LogLevel::kError},
      {{"--log", "verbose"}, LogLevel::kVerbose},
      {{"--stdio"}, LogLevel::kInfo},
      {{"--log=error", "--log=info", "--stdio"}, LogLevel::kInfo},
  };
  for (const auto& [args, level] : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const ParsedServerCommandLine parsed = ParseServerCommandLine(args);
    // The level means something only once the parse ended in Format, so another action stops the
    // test here and prints the parser's message.
    ASSERT_EQ(parsed.action, cli::CommandAction::Format) << parsed.error.message;
    EXPECT_EQ(parsed.options.logLevel, level);
  }
}

// The second member is a part of the message, looked up with find, so the text around it may
// change without breaking the test.
TEST(ParseServerCommandLine, RejectsUsageErrorsWithAReason) {
  const std::vector<std::pair<Args, std::string>> cases = {
      {{"--log=loud"}, "invalid value 'loud' for --log"},
      {{"--log"}, "'--log' needs a level"},
      {{"unit.pas"}, "unexpected argument 'unit.pas'"},
      {{"-"}, "unknown option '-'"},
      {{"--bogus"}, "unknown option '--bogus'"},
      // Quoted as names are: a line break in it splits no message.
      {{"a\nb.pas"}, "unexpected argument \"a\\nb.pas\": the server reads"},
  };
  for (const auto& [args, part] : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const ParsedServerCommandLine parsed = ParseServerCommandLine(args);
    EXPECT_EQ(parsed.action, cli::CommandAction::UsageError);
    EXPECT_NE(parsed.error.message.find(part), std::string::npos) << parsed.error.message;
  }
}

TEST(ParseServerCommandLine, HelpAndVersionActAtOnce) {
  EXPECT_EQ(ParseServerCommandLine({"--help"}).action, cli::CommandAction::ShowHelp);
  // A lone "unit.pas" is a usage error, yet the "x" behind "-h" does not turn help into one.
  EXPECT_EQ(ParseServerCommandLine({"-h", "x"}).action, cli::CommandAction::ShowHelp);
  EXPECT_EQ(ParseServerCommandLine({"--version"}).action, cli::CommandAction::ShowVersion);
}

TEST(ServerHelpText, NamesEveryOption) {
  const std::string help = ServerHelpText();
  // With 0 as the position, rfind matches only at the very start of the text.
  EXPECT_EQ(help.rfind("Usage: tabrosa-lsp", 0), 0u);
  for (const auto& option : ServerOptionTable().options) {
    // The line break and two spaces tie the match to the start of a help line, so an option merely
    // mentioned in another's description does not count.
    EXPECT_NE(help.find("\n  " + cli::OptionNames(option.shortName, option.name, option.valueName)),
              std::string::npos)
        << option.name;
  }
}

}  // namespace
}  // namespace tabrosa::lsp
