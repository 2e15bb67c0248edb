// --files-from and --files0-from: the files named in a list, from a file or standard input.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/command_test_support.h"
#include "tests/support/tree_test_support.h"

namespace tabrosa::cli::testing {
namespace {

using namespace std::string_literals;

class FileList : public TreeTest {
 protected:
  void SetUp() override {
    Put("todo.pas", kUnformatted);
    Put("done.pas", kFormatted);
    Put("my unit.pas", kUnformatted);
    Put("line\nbreak.pas", kUnformatted);
    Put("src/a.pas", kUnformatted);
    Put("src/b.txt", kUnformatted);
  }
};

TEST_F(FileList, TakesThePathsOfAListAfterTheNamedFiles) {
  Put("list", "my unit.pas\ndone.pas\n\nsrc\nsrc/b.txt\n");
  const ProgramResult result = Run({"--check", "--files-from=list", "todo.pas"});
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_EQ(result.out, "todo.pas\nmy unit.pas\nsrc/a.pas\nsrc/b.txt\n");
  EXPECT_EQ(result.err, "");
}

TEST_F(FileList, NulSeparatedListFromStandardInput) {
  const std::string list = "line\nbreak.pas\0done.pas\0todo.pas"s;
  const ProgramResult result = Run({"--check", "--files0-from", "-"}, list);
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_EQ(result.out, "\"line\\nbreak.pas\"\ntodo.pas\n");
  // With -z the names come back as they went in.
  EXPECT_EQ(Run({"--check", "-z", "--files0-from=-"}, list).out, "line\nbreak.pas\0todo.pas\0"s);

  const ProgramResult rewritten = Run({"-i", "--files-from=-"}, "todo.pas\nmy unit.pas\n");
  EXPECT_EQ(rewritten.exitCode, 0) << rewritten.err;
  EXPECT_EQ(Read("todo.pas"), kFormatted);
  EXPECT_EQ(Read("my unit.pas"), kFormatted);
  EXPECT_EQ(Read("line\nbreak.pas"), kUnformatted);
}

// No command line could hold them all at once on some systems.
TEST_F(FileList, ManyFiles) {
  std::string list;
  std::string expected;
  for (int i = 0; i < 3000; ++i) {
    const std::string name = "many/unit-with-a-long-name-" + std::to_string(i) + ".pas";
    Put(name, i % 3 == 0 ? kUnformatted : kFormatted);
    list += name + '\0';
    if (i % 3 == 0) expected += name + "\n";
  }
  const ProgramResult result = Run({"--check", "--files0-from=-"}, list);
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_TRUE(result.out == expected);
}

TEST_F(FileList, MissingListOrPathIsReportedAndTheRestDone) {
  Put("list", "gone.pas\ntodo.pas\n");
  const ProgramResult result =
      Run({"--check", "--files-from=no-list", "--files-from", "list", "my unit.pas"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, "my unit.pas\ntodo.pas\n");
  EXPECT_EQ(result.err,
            "tabrosa-format: cannot read file list 'no-list': No such file or directory\n"
            "tabrosa-format: cannot read 'gone.pas': No such file or directory\n");
}

// A name holding a CR (from a list with CR LF breaks), a line break or a NUL is named in
// messages as --check lists it, quoted, so that nothing of it reaches the terminal as it is.
// No name on the system holds a NUL: the path is refused, not cut short at it.
TEST_F(FileList, MessagesQuoteNamesThatNeedIt) {
  Put("list", "todo.pas\r\nmissing.pas\r\n");
  const ProgramResult crlf = Run({"-i", "--files-from=list"});
  EXPECT_EQ(crlf.exitCode, 2);
  EXPECT_EQ(crlf.err,
            "tabrosa-format: cannot read \"todo.pas\\r\": No such file or directory\n"
            "tabrosa-format: cannot read \"missing.pas\\r\": No such file or directory\n");

  const ProgramResult nul = Run({"-i", "--files-from=-"}, "todo.pas\0x.pas\n"s);
  EXPECT_EQ(nul.exitCode, 2);
  EXPECT_EQ(nul.err, "tabrosa-format: cannot read \"todo.pas\\000x.pas\": Invalid argument\n");
  EXPECT_EQ(Read("todo.pas"), kUnformatted);

  const ProgramResult named = Run({"--check", "gone\n.pas", "gone.pas", "\x1B[2J.pas"});
  EXPECT_EQ(named.exitCode, 2);
  EXPECT_EQ(named.err,
            "tabrosa-format: cannot read \"gone\\n.pas\": No such file or directory\n"
            "tabrosa-format: cannot read 'gone.pas': No such file or directory\n"
            "tabrosa-format: cannot read \"\\033[2J.pas\": No such file or directory\n");
}

}  // namespace
}  // namespace tabrosa::cli::testing
