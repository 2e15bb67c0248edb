// The options part of --help, as the option table writes it.
#include "commandline/option_help.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tabrosa::cli {
namespace {

struct Target {};

std::optional<UsageError> Ignore(Target&, const OptionValue&) {
  return std::nullopt;
}

// A shortName of '\0' means no short form, and lines holds the whole expected text with its line
// breaks.
struct HelpCase {
  char shortName;
  std::string name;
  std::string valueName;
  std::string help;
  std::string lines;
};

// The help starts after 19 characters. The names of "ext" take 16 and get three spaces; those of
// "project" take exactly 19, leaving no gap, so that help moves to the line below.
TEST(OptionHelp, NamesThenHelpInAColumn) {
  // With the 19 characters in front, the words up to "one line" end at exactly 87, and the next
  // word, "of", moves down.
  const std::string longHelp =
      "one paragraph that goes on and on, longer than the width of one line of the help, so "
      "that it wraps at a word, never in one";
  const std::vector<HelpCase> cases = {
      {'i', "in-place", "", "rewrite", "  -i, --in-place   rewrite\n"},
      {'\0', "check", "", "write nothing", "      --check      write nothing\n"},
      {'j', "jobs", "N", "format N files", "  -j, --jobs=N     format N files\n"},
      {'\0', "ext", "LIST", "extensions", "      --ext=LIST   extensions\n"},
      // Names too wide for their column leave the help a line of its own.
      {'\0', "lines", "START:END", "some lines",
       "      --lines=START:END\n                   some lines\n"},
      {'\0', "project", "DIR", "a folder", "      --project=DIR\n                   a folder\n"},
      {'\0', "check", "", longHelp,
       "      --check      one paragraph that goes on and on, longer than the width of one line\n"
       "                   of the help, so that it wraps at a word, never in one\n"},
  };
  for (const HelpCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OptionHelp(c.shortName, c.name, c.valueName, c.help), c.lines);
  }
}

TEST(OptionHelp, NoLineIsWiderThanTheHelp) {
  std::string help;
  // Words of 5 and 6 letters and an occasional comma shift the place where a line must wrap.
  for (int i = 0; i < 100; ++i) help += "word" + std::to_string(i % 13) + (i % 7 ? " " : ", ");
  help.pop_back();
  std::istringstream lines(OptionHelp('z', "null", "", help));
  std::string words;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), 87u) << line;
    // Cutting 19 characters drops the names or the blank margin. The added space replaces the one
    // lost at the wrap, so the lines join up to the help again, with one space extra at the end.
    words += line.substr(19) + ' ';
  }
  EXPECT_EQ(words, help + ' ');
}

TEST(OptionsHelp, ListsEveryOptionOfTheTableInItsOrder) {
  OptionTable<Target> table;
  // "second" stands before "first", so a sorted listing would fail.
  table.options = {
      {.name = "second", .shortName = 's', .help = "comes first", .apply = Ignore},
      {.name = "first", .valueName = "X", .needs = "an X", .help = "comes second", .apply = Ignore},
      HelpOption<Target>(),
      VersionOption<Target>(),
  };
  EXPECT_EQ(OptionsHelp(table),
            "  -s, --second     comes first\n"
            "      --first=X    comes second\n"
            "  -h, --help       show this help and exit\n"
            "      --version    show the version and exit\n");
}

}  // namespace
}  // namespace tabrosa::cli
