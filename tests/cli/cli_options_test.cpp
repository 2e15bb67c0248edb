// The command line as tabrosa-format understands it.
#include "cli_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabrosa::cli {
namespace {

using Args = std::vector<std::string>;

// One accepted command line and the options it must give. A "-" in `files` stands for standard
// input, which is also what naming no file means.
struct AcceptedCase {
  Args args;
  FormatMode mode;
  EolChoice eol;
  Args files;
};

TEST(ParseCommandLine, AcceptsOptionsAndFiles) {
  // A repeated --eol is settled by the last one, so lf then keep gives Keep, while a repeated -i
  // changes nothing. Options may stand between files: a.pas --in-place b.pas gives both files in
  // order.
  const std::vector<AcceptedCase> cases = {
      {{}, FormatMode::Print, EolChoice::Keep, {"-"}},
      {{"-"}, FormatMode::Print, EolChoice::Keep, {"-"}},
      {{"a.pas", "b.pas"}, FormatMode::Print, EolChoice::Keep, {"a.pas", "b.pas"}},
      {{"-i", "a.pas"}, FormatMode::InPlace, EolChoice::Keep, {"a.pas"}},
      {{"a.pas", "--in-place", "b.pas"}, FormatMode::InPlace, EolChoice::Keep, {"a.pas", "b.pas"}},
      {{"--check", "a.pas"}, FormatMode::Check, EolChoice::Keep, {"a.pas"}},
      {{"--check"}, FormatMode::Check, EolChoice::Keep, {"-"}},
      {{"--eol=crlf"}, FormatMode::Print, EolChoice::Crlf, {"-"}},
      {{"--eol=lf", "a.pas"}, FormatMode::Print, EolChoice::Lf, {"a.pas"}},
      {{"--eol", "lf", "a.pas"}, FormatMode::Print, EolChoice::Lf, {"a.pas"}},
      {{"--eol=lf", "--eol=keep"}, FormatMode::Print, EolChoice::Keep, {"-"}},
      {{"-i", "-i", "a.pas"}, FormatMode::InPlace, EolChoice::Keep, {"a.pas"}},
      // After "--" everything is a file, even names that look like options.
      {{"--", "-i", "--check"}, FormatMode::Print, EolChoice::Keep, {"-i", "--check"}},
      {{"-i", "--", "-x.pas"}, FormatMode::InPlace, EolChoice::Keep, {"-x.pas"}},
      {{"--stats", "a.pas", "-"}, FormatMode::Stats, EolChoice::Keep, {"a.pas", "-"}},
  };
  for (const AcceptedCase& c : cases) {
    // Adds the arguments to each failure in this round, as the rows have no names.
    SCOPED_TRACE(testing::PrintToString(c.args));
    const ParsedCommandLine parsed = ParseCommandLine(c.args);
    ASSERT_EQ(parsed.action, CommandAction::Format) << parsed.error;
    EXPECT_EQ(parsed.options.mode, c.mode);
    EXPECT_EQ(parsed.options.eol, c.eol);
    EXPECT_EQ(parsed.options.files, c.files);
    EXPECT_FALSE(parsed.options.nullTerminated);
  }
}

TEST(ParseCommandLine, NullEndsThePrintedNames) {
  // The short -z and the long --null mean the same, work before or after the mode option, and go
  // with --check as well as --project.
  for (const Args& args : {Args{"-z", "--check", "a.pas"}, Args{"--check", "--null", "a.pas"},
                           Args{"--project=src", "-z"}}) {
    SCOPED_TRACE(testing::PrintToString(args));
    const ParsedCommandLine parsed = ParseCommandLine(args);
    ASSERT_EQ(parsed.action, CommandAction::Format) << parsed.error;
    EXPECT_TRUE(parsed.options.nullTerminated);
  }
}

struct RejectedCase {
  Args args;
  // Only this part has to occur in the message, so the wording around it may change.
  std::string errorPart;
};

TEST(ParseCommandLine, RejectsUsageErrorsWithAReason) {
  // Short options cannot be joined, so -ic is unknown as a whole. Values are case-sensitive: CRLF
  // is refused though crlf is taken. An empty value in --eol= is invalid, while a final --eol
  // lacks its value. A bare -i fails because with no file named it would have to rewrite standard
  // input.
  const std::vector<RejectedCase> cases = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-x", "a.pas"}, "unknown option '-x'"},
      {{"-ic", "a.pas"}, "unknown option '-ic'"},
      {{"--check=yes"}, "unknown option '--check=yes'"},
      {{"--eol=cr"}, "invalid value 'cr' for --eol"},
      {{"--eol=CRLF"}, "invalid value 'CRLF' for --eol"},
      {{"--eol="}, "invalid value '' for --eol"},
      {{"--eol"}, "'--eol' needs a value"},
      {{"-i"}, "standard input cannot be rewritten"},
      {{"-i", "a.pas", "-"}, "standard input cannot be rewritten"},
      {{"-i", "--check", "a.pas"}, "cannot be used together"},
      {{"--stats", "--check", "a.pas"}, "cannot be used together"},
      {{"--stats", "-i", "a.pas"}, "cannot be used together"},
      {{"--project", "src", "--check"}, "cannot be used together"},
      {{"--project", "src", "a.pas"}, "--project takes no FILE"},
      {{"--project"}, "'--project' needs a folder"},
      {{"--project="}, "'--project' needs a folder"},
      {{"--project=a", "--project=b"}, "only once"},
      {{"--engine=quick"}, "invalid value 'quick' for --engine"},
      {{"--engine"}, "'--engine' needs a value"},
  };
  for (const RejectedCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const ParsedCommandLine parsed = ParseCommandLine(c.args);
    EXPECT_EQ(parsed.action, CommandAction::UsageError);
    EXPECT_NE(parsed.error.find(c.errorPart), std::string::npos) << parsed.error;
  }
}

// A value may follow an equals sign or stand as the next argument, and the choice holds for
// --project too.
TEST(ParseCommandLine, EngineIsFastUnlessPlainIsAsked) {
  EXPECT_EQ(ParseCommandLine({"a.pas"}).options.engine, FormatEngine::kFast);
  EXPECT_EQ(ParseCommandLine({"--engine=plain", "a.pas"}).options.engine, FormatEngine::kPlain);
  EXPECT_EQ(ParseCommandLine({"--engine", "fast", "a.pas"}).options.engine, FormatEngine::kFast);
  EXPECT_EQ(ParseCommandLine({"--project=src", "--engine=plain"}).options.engine,
            FormatEngine::kPlain);
}

struct ProjectCase {
  Args args;
  std::string folder;
  EolChoice eol;
};

// The project's results are written as the desktop program saves them: CR LF, unless asked.
TEST(ParseCommandLine, TakesAProjectFolder) {
  // The word after --project is the folder even when it starts with a dash, as in -src, and a
  // trailing slash is kept. The last row needs the parser to tell a given --eol keep from no --eol
  // at all: elsewhere both mean Keep, but here leaving it out gives Crlf.
  const std::vector<ProjectCase> cases = {
      {{"--project", "src"}, "src", EolChoice::Crlf},
      {{"--project=my dir/"}, "my dir/", EolChoice::Crlf},
      {{"--eol=lf", "--project", "-src"}, "-src", EolChoice::Lf},
      {{"--project", "src", "--eol", "keep"}, "src", EolChoice::Keep},
  };
  for (const ProjectCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const ParsedCommandLine parsed = ParseCommandLine(c.args);
    ASSERT_EQ(parsed.action, CommandAction::Format) << parsed.error;
    EXPECT_EQ(parsed.options.mode, FormatMode::Project);
    EXPECT_EQ(parsed.options.projectFolder, c.folder);
    EXPECT_EQ(parsed.options.eol, c.eol);
    // The usual "-" for standard input must not be filled in here.
    EXPECT_TRUE(parsed.options.files.empty());
  }
}

// Arguments are taken from left to right and the first that settles the action wins: -h before
// --bogus shows the help, --bogus before --help is an error. Behind "--" even --help is a file
// name.
TEST(ParseCommandLine, HelpAndVersionActAtOnce) {
  EXPECT_EQ(ParseCommandLine({"--help"}).action, CommandAction::ShowHelp);
  EXPECT_EQ(ParseCommandLine({"-h", "--bogus"}).action, CommandAction::ShowHelp);
  EXPECT_EQ(ParseCommandLine({"a.pas", "--version"}).action, CommandAction::ShowVersion);
  EXPECT_EQ(ParseCommandLine({"--bogus", "--help"}).action, CommandAction::UsageError);
  EXPECT_EQ(ParseCommandLine({"--", "--help"}).action, CommandAction::Format);
}

}  // namespace
}  // namespace tabrosa::cli
