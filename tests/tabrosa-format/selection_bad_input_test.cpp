// Folders, file lists, ranges and options that cannot be used: one message naming what and
// why, exit status 2, and every other file still done.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/command_test_support.h"
#include "tests/support/tree_test_support.h"

namespace tabrosa::cli::testing {
namespace {

struct BadCase {
  std::string name;
  std::vector<std::string> args;
  std::string message;      // the first line on standard error, after the program's name
  std::string expectedOut;  // what the other files still gave
  // A usage error adds the hint; a file problem nothing else.
  bool usage = false;
};

class SelectionBadInput : public TreeTest {};

TEST_F(SelectionBadInput, EachGetsOneMessageAndExitTwo) {
  Put("todo.pas", kUnformatted);
  Put("locked/unit.pas", kUnformatted);
  std::filesystem::permissions(folder_.Path() / "locked", std::filesystem::perms::none);
  Put("list", "gone.pas\ntodo.pas\n");
  const std::vector<BadCase> cases = {
      {"folder that cannot be read",
       {"--check", "locked", "todo.pas"},
       "cannot read folder 'locked': Permission denied",
       "todo.pas\n"},
      {"missing file list",
       {"--check", "--files-from=no-list", "todo.pas"},
       "cannot read file list 'no-list': No such file or directory",
       "todo.pas\n"},
      {"missing path in a list",
       {"--check", "--files-from=list"},
       "cannot read 'gone.pas': No such file or directory",
       "todo.pas\n"},
      // Usage errors: nothing is done.
      {"lines out of order",
       {"--lines=5:3", "todo.pas"},
       "invalid value '5:3' for --lines: START is after END",
       "",
       true},
      {"line zero",
       {"--lines=0:2", "todo.pas"},
       "invalid value '0:2' for --lines: lines are counted from 1",
       "",
       true},
      {"lines not numbers",
       {"--lines=x:y", "todo.pas"},
       "invalid value 'x:y' for --lines: expected START:END, two line numbers",
       "",
       true},
      {"diff with in-place",
       {"--diff", "-i", "todo.pas"},
       "--diff writes nothing: it cannot be used with --in-place",
       "",
       true},
      {"empty extension",
       {"--ext=pas,,inc", "."},
       "invalid value 'pas,,inc' for --ext: an extension is empty",
       "",
       true},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramResult result = Run(c.args, {}, true);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, c.expectedOut);
    const std::string firstLine = result.err.substr(0, result.err.find('\n') + 1);
    EXPECT_EQ(firstLine, "tabrosa-format: " + c.message + "\n");
    EXPECT_EQ(result.err.substr(firstLine.size()),
              c.usage ? "Try 'tabrosa-format --help' for more information.\n" : "");
  }
  EXPECT_EQ(Read("todo.pas"), kUnformatted);
}

}  // namespace
}  // namespace tabrosa::cli::testing
