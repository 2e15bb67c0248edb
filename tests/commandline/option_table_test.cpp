// How an option table reads a command line, whatever program declares it.
#include "commandline/option_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabrosa::cli {
namespace {

using Args = std::vector<std::string>;

// What the sample table collects, each value with the option that gave it.
struct Collected {
  bool flag = false;
  std::vector<std::string> values{};
  std::vector<std::string> operands{};
  std::vector<std::string> afterOptions{};

  // Comparing every member makes an accepted case fail as well when an argument filled something
  // it should have left alone.
  bool operator==(const Collected&) const = default;
};

// Text beginning with "bad" goes through Invalid, whose message quotes the value and adds the
// reason; exactly "unfit" goes through Needs, whose message uses the option's own needs text.
// Either way the value is not stored.
std::optional<UsageError> AddValue(Collected& collected, const OptionValue& value) {
  if (value.Text().starts_with("bad")) return value.Invalid("not this one");
  if (value.Text() == "unfit") return value.Needs();
  collected.values.emplace_back(value.Text());
  return std::nullopt;
}

OptionTable<Collected> SampleTable(bool dashIsOperand = true) {
  OptionTable<Collected> table;
  // The operand handler may refuse an argument, and its message then becomes the parse error
  // unchanged.
  table.operand = [](Collected& collected, const std::string& arg) -> std::optional<UsageError> {
    if (arg == "refused") return UsageError{"operand refused"};
    collected.operands.push_back(arg);
    return std::nullopt;
  };
  // This handler returns nothing, so it cannot refuse an argument after "--": even "refused" would
  // be stored.
  table.afterOptions = [](Collected& collected, const std::string& arg) {
    collected.afterOptions.push_back(arg);
  };
  table.dashIsOperand = dashIsOperand;
  // Both value options share AddValue, so the name and the needs text in an error must come from
  // the option being read, not from the function. "flag" has no valueName and takes no value.
  table.options = {
      {.name = "flag", .shortName = 'f', .help = "sets the flag", .apply = Sets(&Collected::flag)},
      {.name = "value",
       .alias = "other-value",
       .shortName = 'v',
       .valueName = "TEXT",
       .needs = "some text",
       .help = "adds a value",
       .apply = AddValue},
      {.name = "long-value",
       .valueName = "TEXT",
       .needs = "more text",
       .help = "adds a value too",
       .apply = AddValue},
      HelpOption<Collected>(),
      VersionOption<Collected>(),
  };
  return table;
}

struct AcceptedCase {
  Args args;
  Collected collected;
};

TEST(OptionTable, TakesOptionsValuesAndOperands) {
  // A member that a case leaves out is expected to stay at its default. "-va", "-v a" and "-v=a"
  // all give "a": one "=" directly after the short name is dropped, so "-v=" gives an empty value.
  // A long option is split at its first "=", so "--long-value=x=y" gives "x=y".
  const std::vector<AcceptedCase> cases = {
      {{}, {}},
      {{"-f"}, {.flag = true}},
      {{"--flag", "--flag"}, {.flag = true}},
      {{"--value=a"}, {.values = {"a"}}},
      {{"--value", "a"}, {.values = {"a"}}},
      {{"--value="}, {.values = {""}}},
      {{"--value", ""}, {.values = {""}}},
      {{"--other-value=a", "--other-value", "b"}, {.values = {"a", "b"}}},
      {{"-va"}, {.values = {"a"}}},
      {{"-v", "a"}, {.values = {"a"}}},
      {{"-v=a"}, {.values = {"a"}}},
      {{"-v="}, {.values = {""}}},
      {{"--long-value=x=y"}, {.values = {"x=y"}}},
      // The argument after an option that takes a value is that value, whatever it looks like.
      {{"--value", "--flag", "-v", "--", "-v-"}, {.values = {"--flag", "--", "-"}}},
      {{"a", "-f", "b"}, {.flag = true, .operands = {"a", "b"}}},
      {{"-", "a"}, {.operands = {"-", "a"}}},
      {{""}, {.operands = {""}}},
      // After "--" nothing is an option.
      {{"a", "--", "-f", "--help", "--", "-"},
       {.operands = {"a"}, .afterOptions = {"-f", "--help", "--", "-"}}},
      {{"--"}, {}},
  };
  for (const AcceptedCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const ParseResult<Collected> parsed = ParseOptions(SampleTable(), c.args);
    // Format is the action when no argument ended the reading early. The assertion is fatal, so a
    // case that fails to parse ends the test before its options are compared.
    ASSERT_EQ(parsed.action, CommandAction::Format) << parsed.error.message;
    EXPECT_EQ(parsed.options, c.collected);
  }
}

struct RejectedCase {
  Args args;
  std::string error;
};

// Names must match in full: "--fla" does not stand for "--flag", nor is "--valuex" a "--value"
// with "x". Short options do not combine, so "-fv" is unknown although "-f" and "-v" exist. An
// alias is reported under the main name: "--other-value" without a value names "--value". The
// first error in argument order wins.
TEST(OptionTable, RefusesWithTheFirstUsageError) {
  const std::vector<RejectedCase> cases = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-x"}, "unknown option '-x'"},
      {{"a", "---flag"}, "unknown option '---flag'"},
      {{"--fla"}, "unknown option '--fla'"},
      {{"--flags"}, "unknown option '--flags'"},
      {{"-fv"}, "unknown option '-fv'"},
      {{"-f="}, "unknown option '-f='"},
      {{"--flag=yes"}, "unknown option '--flag=yes'"},
      {{"--help=yes"}, "unknown option '--help=yes'"},
      {{"--valuex"}, "unknown option '--valuex'"},
      {{"--long-valuex"}, "unknown option '--long-valuex'"},
      {{"--value"}, "option '--value' needs some text"},
      {{"-f", "-v"}, "option '--value' needs some text"},
      {{"--other-value"}, "option '--value' needs some text"},
      {{"--long-value"}, "option '--long-value' needs more text"},
      {{"--value=bad"}, "invalid value 'bad' for --value: not this one"},
      {{"-vbad"}, "invalid value 'bad' for --value: not this one"},
      {{"--long-value", "unfit"}, "option '--long-value' needs more text"},
      {{"refused", "--bogus"}, "operand refused"},
      {{"--bogus", "refused"}, "unknown option '--bogus'"},
      {{"--bogus", "--help"}, "unknown option '--bogus'"},
      // What was typed is quoted as names in messages are, so it cannot split the message
      // or reach the terminal as a control sequence.
      {{"--bo\ngus"}, "unknown option \"--bo\\ngus\""},
      {{"--value=bad\x1B[2J"}, "invalid value \"bad\\033[2J\" for --value: not this one"},
  };
  for (const RejectedCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const ParseResult<Collected> parsed = ParseOptions(SampleTable(), c.args);
    EXPECT_EQ(parsed.action, CommandAction::UsageError);
    EXPECT_EQ(parsed.error.message, c.error);
  }
}

// A lone "-" is refused as an option here, yet after "--" it still reaches afterOptions.
TEST(OptionTable, DashCanBeAnUnknownOption) {
  const ParseResult<Collected> parsed = ParseOptions(SampleTable(false), {"a", "-"});
  EXPECT_EQ(parsed.action, CommandAction::UsageError);
  EXPECT_EQ(parsed.error.message, "unknown option '-'");
  EXPECT_EQ(ParseOptions(SampleTable(false), {"--", "-"}).options.afterOptions, Args{"-"});
}

TEST(OptionTable, HelpAndVersionActAtOnce) {
  // The first argument that settles the action wins. In "a --value=bad --version" the bad value
  // comes before the version request; in "--value --help" the second word is consumed as a value,
  // so the reading runs to its end and gives Format.
  const std::vector<std::pair<Args, CommandAction>> cases = {
      {{"--help"}, CommandAction::ShowHelp},
      {{"-h"}, CommandAction::ShowHelp},
      {{"-h", "--bogus"}, CommandAction::ShowHelp},
      {{"a", "--value=bad", "--version"}, CommandAction::UsageError},
      {{"a", "--version", "--help"}, CommandAction::ShowVersion},
      {{"--value", "--help"}, CommandAction::Format},
      {{"--", "--help"}, CommandAction::Format},
  };
  for (const auto& [args, action] : cases) {
    SCOPED_TRACE(testing::PrintToString(args));
    EXPECT_EQ(ParseOptions(SampleTable(), args).action, action);
  }
}

}  // namespace
}  // namespace tabrosa::cli
