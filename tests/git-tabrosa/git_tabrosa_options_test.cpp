// The command line as git-tabrosa understands it.
#include "git-tabrosa/git_tabrosa_options.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "commandline/option_help.h"

namespace tabrosa::cli {
namespace {

// Checks what ParseGitTabrosaCommandLine makes of an argument list: an action, with either filled
// options or an error message. Options and the one commit may mix until "--"; what follows is a
// pathspec, even "-x", which looks like an option. The help is checked by walking
// GitTabrosaOptionTable, so an option added there is covered without a change here.
TEST(ParseGitTabrosaCommandLine, TakesOptionsACommitAndPathspecs) {
  const ParsedGitTabrosaCommandLine parsed =
      ParseGitTabrosaCommandLine({"--staged", "HEAD~2", "--diff", "--ext=txt", "--", "src", "-x"});
  // Ends the test with the parser's own message when parsing failed, before the options are looked
  // at.
  ASSERT_EQ(parsed.action, CommandAction::Format) << parsed.error.message;
  EXPECT_TRUE(parsed.options.staged);
  EXPECT_TRUE(parsed.options.diff);
  EXPECT_EQ(parsed.options.commit, "HEAD~2");
  EXPECT_EQ(parsed.options.pathspecs, (std::vector<std::string>{"src", "-x"}));
  EXPECT_TRUE(parsed.options.extensions.Matches("a.txt"));

  const ParsedGitTabrosaCommandLine plain = ParseGitTabrosaCommandLine({});
  EXPECT_FALSE(plain.options.staged || plain.options.diff);
  // An empty commit means that none was named.
  EXPECT_EQ(plain.options.commit, "");
  EXPECT_TRUE(plain.options.extensions.Matches("a.pas"));
  EXPECT_TRUE(ParseGitTabrosaCommandLine({"--cached"}).options.staged);
  EXPECT_FALSE(plain.options.nullTerminated);
  EXPECT_TRUE(ParseGitTabrosaCommandLine({"-z"}).options.nullTerminated);
  EXPECT_TRUE(ParseGitTabrosaCommandLine({"--null"}).options.nullTerminated);
  // A bad argument ahead of --help still makes a usage error.
  EXPECT_EQ(ParseGitTabrosaCommandLine({"--bogus", "--help"}).action, CommandAction::UsageError);
  EXPECT_EQ(ParseGitTabrosaCommandLine({"--help"}).action, CommandAction::ShowHelp);
}

TEST(ParseGitTabrosaCommandLine, RejectsUsageErrorsWithAReason) {
  // Names stand in single quotes, but one with a line break gets double quotes and an escape,
  // which keeps the message on one line.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-i"}, "unknown option '-i'"},
      {{"HEAD", "main"}, "one commit only: 'HEAD' and 'main'; paths go after '--'"},
      {{"--ext=pas,"}, "invalid value 'pas,' for --ext: an extension is empty"},
      {{"--ext"}, "option '--ext' needs a list"},
      // There is no standard input to read: "-" names nothing.
      {{"-"}, "unknown option '-'"},
      {{"HEAD", "-"}, "unknown option '-'"},
      {{"--staged=yes"}, "unknown option '--staged=yes'"},
      {{"HEAD", "main", "--help"}, "one commit only"},
      {{"HEAD", "ma\nin"}, "one commit only: 'HEAD' and \"ma\\nin\"; paths go after '--'"},
  };
  for (const auto& [args, error] : cases) {
    const ParsedGitTabrosaCommandLine parsed = ParseGitTabrosaCommandLine(args);
    EXPECT_EQ(parsed.action, CommandAction::UsageError);
    // A case may give only the start of a message, as "one commit only" does.
    EXPECT_TRUE(parsed.error.message.starts_with(error)) << parsed.error.message;
  }
}

// The help and the parser are made from one table: every option of it is in the help.
TEST(GitTabrosaHelpText, NamesEveryOption) {
  const std::string help = GitTabrosaHelpText();
  for (const Option<GitTabrosaOptions>& option : GitTabrosaOptionTable().options) {
    const std::string names = OptionNames(option.shortName, option.name, option.valueName);
    // The line break and two spaces tie the match to the start of a help line, so a mention inside
    // another option's text does not count.
    EXPECT_NE(help.find("\n  " + names), std::string::npos) << names;
    // Looks for the first 20 characters only, so how the rest is wrapped does not matter; substr
    // gives a shorter help whole.
    EXPECT_NE(help.find(option.help.substr(0, 20)), std::string::npos) << names;
    if (!option.alias.empty()) {
      EXPECT_NE(help.find("--" + std::string(option.alias)), std::string::npos) << option.alias;
    }
  }
}

}  // namespace
}  // namespace tabrosa::cli
