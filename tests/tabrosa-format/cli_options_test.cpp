// The command line as tabrosa-format understands it.
#include "tabrosa-format/cli_options.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "commandline/option_help.h"

namespace tabrosa::cli {
namespace {

using Args = std::vector<std::string>;

// One argument list and the options it must give. The files are those after defaults are filled
// in, so a row without any file argument can still expect "-".
struct AcceptedCase {
  Args args;
  FormatMode mode;
  EolChoice eol;
  Args files;
};

// Each row is parsed on its own and compared field by field. The rows cover the default of
// standard input, options before and after files, values joined by "=" or given as the next
// argument, and repeated options.
TEST(ParseCommandLine, AcceptsOptionsAndFiles) {
  // For a repeated --eol the last one wins: "--eol=lf" and then "--eol=keep" gives Keep. Repeating
  // -i is no conflict, although two different modes are.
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
      {{"--diff", "src"}, FormatMode::Diff, EolChoice::Keep, {"src"}},
      {{"--diff"}, FormatMode::Diff, EolChoice::Keep, {"-"}},
      // A file list names the files: standard input is no longer the default.
      {{"--files-from=list"}, FormatMode::Print, EolChoice::Keep, {}},
      {{"--check", "a.pas", "--files0-from", "-"}, FormatMode::Check, EolChoice::Keep, {"a.pas"}},
  };
  for (const AcceptedCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const ParsedCommandLine parsed = ParseCommandLine(c.args);
    // The options are worth comparing only after a successful parse, so a wrong action ends the
    // whole test here and shows the parser's message. The later EXPECT checks let the remaining
    // rows run.
    ASSERT_EQ(parsed.action, CommandAction::Format) << parsed.error.message;
    EXPECT_EQ(parsed.options.mode, c.mode);
    EXPECT_EQ(parsed.options.eol, c.eol);
    EXPECT_EQ(parsed.options.files, c.files);
    // No row gives -z or --null, so the flag has to keep its default.
    EXPECT_FALSE(parsed.options.nullTerminated);
  }
}

// Both spellings set the flag, before or after other options, and in project mode as well as with
// --check.
TEST(ParseCommandLine, NullEndsThePrintedNames) {
  // Each list is written as Args because the loop cannot deduce a type from nested braces alone.
  for (const Args& args : {Args{"-z", "--check", "a.pas"}, Args{"--check", "--null", "a.pas"},
                           Args{"--project=src", "-z"}}) {
    SCOPED_TRACE(testing::PrintToString(args));
    const ParsedCommandLine parsed = ParseCommandLine(args);
    ASSERT_EQ(parsed.action, CommandAction::Format) << parsed.error.message;
    EXPECT_TRUE(parsed.options.nullTerminated);
  }
}

// The text is a part of the expected message, not all of it, so a row can pin the reason and leave
// the rest of the wording free.
struct RejectedCase {
  Args args;
  std::string errorPart;
};

// Covers three kinds of error: an argument that is wrong by itself, an option whose value is
// absent or empty, and options that are each valid but do not go together. Every row must give a
// usage error whose message holds the row's text.
TEST(ParseCommandLine, RejectsUsageErrorsWithAReason) {
  // An option that needs a value takes the next argument whatever it looks like: "--report"
  // followed by "--check" complains of the value '--check', and "--jobs" followed by "a.pas" takes
  // the file name as its number. Short options are not bundled, so "-ic" and "-zi" are unknown as
  // a whole. An empty value is reported before a repetition: "--project=a" with "--project=" says
  // that a folder is needed, not that the option may come only once.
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
      {{"--project=a", "--project="}, "'--project' needs a folder"},
      {{"--engine=quick"}, "invalid value 'quick' for --engine"},
      {{"--engine"}, "'--engine' needs a value"},
      {{"--diff", "-i", "a.pas"}, "--diff writes nothing: it cannot be used with --in-place"},
      {{"--diff", "--check", "a.pas"}, "cannot be used together"},
      {{"--lines=5:3"}, "invalid value '5:3' for --lines: START is after END"},
      {{"--lines=0:2"}, "invalid value '0:2' for --lines: lines are counted from 1"},
      {{"--lines=x:y"}, "invalid value 'x:y' for --lines: expected START:END"},
      {{"--lines=3"}, "invalid value '3' for --lines: expected START:END"},
      {{"--lines=:3"}, "invalid value ':3' for --lines"},
      {{"--lines=-1:3"}, "invalid value '-1:3' for --lines"},
      {{"--lines=1:3:5"}, "invalid value '1:3:5' for --lines"},
      {{"--lines"}, "'--lines' needs a range"},
      {{"--lines=1:2", "a.pas", "b.pas"}, "--lines applies to one file"},
      {{"--lines=1:2", "--files-from=list"}, "--lines applies to one file"},
      {{"--lines=1:2", "--stats", "a.pas"}, "--lines cannot be used with --stats"},
      {{"--lines=1:2", "--eol=lf", "a.pas"}, "cannot be used with --eol=crlf or --eol=lf"},
      {{"--ext=pas,,inc", "src"}, "invalid value 'pas,,inc' for --ext: an extension is empty"},
      {{"--ext=pas,", "src"}, "an extension is empty"},
      {{"--ext=", "src"}, "an extension is empty"},
      {{"--ext=.", "src"}, "an extension is empty"},
      {{"--ext"}, "'--ext' needs a list"},
      {{"--files-from="}, "'--files-from' needs a file"},
      {{"--files0-from"}, "'--files0-from' needs a file"},
      {{"--files-from=-", "-"}, "standard input holds the file list"},
      {{"--files-from=-", "--files0-from=-"}, "standard input holds the file list"},
      {{"-j0", "a.pas"}, "'--jobs' needs a number of threads from 1 to 1024"},
      {{"--jobs=x", "a.pas"}, "'--jobs' needs a number"},
      {{"--jobs=1025", "a.pas"}, "'--jobs' needs a number"},
      {{"-j", "-1", "a.pas"}, "'--jobs' needs a number"},
      {{"-j"}, "'--jobs' needs a number"},
      {{"-j="}, "'--jobs' needs a number"},
      {{"--jobs", "a.pas"}, "'--jobs' needs a number"},
      {{"-i=x", "a.pas"}, "unknown option '-i=x'"},
      {{"-zi", "a.pas"}, "unknown option '-zi'"},
      {{"--project=src", "--files-from=list"}, "--project takes no FILE"},
      {{"--project=src", "--ext=pas"}, "--ext cannot be used with it"},
      {{"--project=src", "--lines=1:2"}, "--lines cannot be used with --project"},
      {{"--project=src", "--diff"}, "cannot be used together"},
      {{"--lines=5-3"}, "invalid value '5-3' for --lines: START is after END"},
      {{"--lines=1-2", "--stats", "a.pas"}, "--lines cannot be used with --stats"},
      {{"--report=xml", "--check"}, "invalid value 'xml' for --report: use gcc, github or sarif"},
      {{"--report", "--check"}, "invalid value '--check' for --report"},
      {{"--report"}, "'--report' needs a format"},
      {{"--report=gcc", "a.pas"}, "--report tells what --check prints: use it with --check"},
      {{"--report=gcc", "--diff", "a.pas"}, "use it with --check"},
      {{"--check", "--report=sarif", "-z", "a.pas"}, "cannot be used with --report"},
      {{"--assume-filename=u.pas", "a.pas"}, "--assume-filename names standard input"},
      {{"--assume-filename=u.pas", "-", "a.pas"}, "--assume-filename names standard input"},
      {{"--assume-filename=u.pas", "--files-from=list"}, "--assume-filename names standard input"},
      {{"--assume-filename="}, "'--assume-filename' needs a file name"},
      {{"--assume-filename"}, "'--assume-filename' needs a file name"},
      {{"--project=src", "--assume-filename=u.pas"}, "cannot be used with --project"},
      {{"-i", "--assume-filename=u.pas"}, "standard input cannot be rewritten"},
      {{"--start-line=0", "--end-line=2"},
       "invalid value '0' for --start-line: lines are counted from 1"},
      {{"--end-line=0"}, "invalid value '0' for --end-line: lines are counted from 1"},
      {{"--start-line=x"}, "'--start-line' needs a line number"},
      {{"--end-line=-3"}, "'--end-line' needs a line number"},
      {{"--start-line"}, "'--start-line' needs a line number"},
      {{"--start-line=5", "--end-line=3"}, "--start-line 5 is after its --end-line 3"},
      {{"--start-line=1", "--start-line=2", "--end-line=3"}, "paired in order"},
      {{"--end-line=1", "--end-line=2"}, "paired in order"},
      {{"--start-line=1", "--end-line=2", "a.pas", "b.pas"}, "--lines applies to one file"},
      {{"--start-line=1", "--project=src"}, "--lines cannot be used with --project"},
  };
  for (const RejectedCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const ParsedCommandLine parsed = ParseCommandLine(c.args);
    // EXPECT rather than ASSERT, so that the message is still checked and the following rows still
    // run.
    EXPECT_EQ(parsed.action, CommandAction::UsageError);
    EXPECT_NE(parsed.error.message.find(c.errorPart), std::string::npos) << parsed.error.message;
  }
}

// 0 is the value when no number was asked for. Since "-j0" is a usage error, a given number cannot
// be mistaken for that default.
TEST(ParseCommandLine, TakesTheNumberOfJobs) {
  // The short option takes its number joined, after "=", or as the next argument. With "-j4" and
  // "--jobs=1024" the last one counts, and 1024 is also the largest number accepted; 1025 is among
  // the rejected cases.
  const std::vector<std::pair<Args, unsigned>> cases = {
      {{"a.pas"}, 0},      {{"-j1", "a.pas"}, 1},         {{"-j", "3", "a.pas"}, 3},
      {{"--jobs=16"}, 16}, {{"--jobs", "2", "a.pas"}, 2}, {{"-j4", "--jobs=1024"}, 1024},
      {{"-j=3"}, 3},
  };
  for (const auto& [args, jobs] : cases) {
    SCOPED_TRACE(testing::PrintToString(args));
    const ParsedCommandLine parsed = ParseCommandLine(args);
    ASSERT_EQ(parsed.action, CommandAction::Format) << parsed.error.message;
    EXPECT_EQ(parsed.options.jobs, jobs);
  }
}

// Both list options feed one sequence that keeps the order of the command line, and each entry
// remembers how its names are separated.
TEST(ParseCommandLine, CollectsFileListsInOrder) {
  // One list may come from standard input, as "-" does here. A second one, or "-" as a file beside
  // it, is a usage error.
  const ParsedCommandLine parsed = ParseCommandLine(
      {"--files0-from=a", "x.pas", "--files-from", "b", "--files-from=-", "--files0-from", "c"});
  ASSERT_EQ(parsed.action, CommandAction::Format) << parsed.error.message;
  // The file between the lists goes to the files alone, and no "-" is added to it.
  EXPECT_EQ(parsed.options.files, Args{"x.pas"});
  const std::vector<FileList> expected = {{"a", kNulSeparated},
                                          {"b", kNewlineSeparated},
                                          {"-", kNewlineSeparated},
                                          {"c", kNulSeparated}};
  // Comparing whole vectors checks the number and order of the lists along with each name and
  // separator.
  EXPECT_EQ(parsed.options.fileLists, expected);
}

// Ranges are kept in the order given, neither sorted nor merged: 3:4 stays ahead of 1:1.
TEST(ParseCommandLine, CollectsLineRanges) {
  // The last END has twenty digits and is larger than a 64-bit size can hold. It is not an error:
  // the parser brings it down to the largest std::size_t, so the range reaches to the end of any
  // file.
  const ParsedCommandLine parsed = ParseCommandLine(
      {"--lines=3:4", "--check", "--lines", "1:1", "--lines=7:99999999999999999999"});
  ASSERT_EQ(parsed.action, CommandAction::Format) << parsed.error.message;
  const std::vector<LineRange> expected = {
      {3, 4}, {1, 1}, {7, std::numeric_limits<std::size_t>::max()}};
  EXPECT_EQ(parsed.options.lineRanges, expected);
  // A range alone names no file, so standard input stays the default.
  EXPECT_EQ(parsed.options.files, Args{"-"});
  // Only a changing --eol conflicts with --lines. The value keep is accepted, also together with
  // -i, while lf is rejected.
  EXPECT_EQ(ParseCommandLine({"--lines=1:2", "--eol=keep", "-i", "a.pas"}).action,
            CommandAction::Format);
}

// Editor plugins write a range START-END, or fill in its two ends apart.
TEST(ParseCommandLine, TakesRangesAsEditorPluginsWriteThem) {
  // The largest std::size_t stands for an open end, and is also what a number too large to hold
  // becomes.
  const std::size_t end = std::numeric_limits<std::size_t>::max();
  const std::vector<std::pair<Args, std::vector<LineRange>>> cases = {
      {{"--lines=3-4"}, {{3, 4}}},
      {{"--lines", "3-4", "--lines=7:8"}, {{3, 4}, {7, 8}}},
      {{"--start-line=3", "--end-line=4"}, {{3, 4}}},
      {{"--end-line", "9", "--start-line", "2"}, {{2, 9}}},
      {{"--start-line=3", "--end-line=4", "--start-line=10", "--end-line=12"}, {{3, 4}, {10, 12}}},
      {{"--start-line=5"}, {{5, end}}},
      {{"--end-line=5"}, {{1, 5}}},
      {{"--lines=1:1", "--start-line=6", "--end-line=6"}, {{1, 1}, {6, 6}}},
      {{"--start-line=2", "--end-line=99999999999999999999999"}, {{2, end}}},
  };
  for (const auto& [args, ranges] : cases) {
    SCOPED_TRACE(testing::PrintToString(args));
    const ParsedCommandLine parsed = ParseCommandLine(args);
    ASSERT_EQ(parsed.action, CommandAction::Format) << parsed.error.message;
    // Vector equality also catches a range too many, such as one half of a pair kept as a range of
    // its own.
    EXPECT_EQ(parsed.options.lineRanges, ranges);
  }
}

// Without --report the format is kNames. The option may stand before or after --check, so whether
// the two go together can be judged only once all arguments are read.
TEST(ParseCommandLine, ReportGoesWithCheck) {
  // With sarif and then gcc the last one wins, giving kGcc. Ranges from --lines do not get in the
  // way of a report.
  const std::vector<std::pair<Args, ReportFormat>> cases = {
      {{"--check"}, ReportFormat::kNames},
      {{"--check", "--report=gcc"}, ReportFormat::kGcc},
      {{"--report", "github", "--check", "a.pas"}, ReportFormat::kGithub},
      {{"--check", "--report=sarif", "--report=gcc", "src"}, ReportFormat::kGcc},
      {{"--check", "--report=sarif", "--lines=2:3"}, ReportFormat::kSarif},
  };
  for (const auto& [args, format] : cases) {
    SCOPED_TRACE(testing::PrintToString(args));
    const ParsedCommandLine parsed = ParseCommandLine(args);
    ASSERT_EQ(parsed.action, CommandAction::Format) << parsed.error.message;
    // The report only shapes the output; the mode must remain Check in every row.
    EXPECT_EQ(parsed.options.mode, FormatMode::Check);
    EXPECT_EQ(parsed.options.report, format);
  }
}

// The assumed name is a label for what comes on standard input. It goes into a field of its own
// and never into the files to read.
TEST(ParseCommandLine, AssumeFilenameNamesStandardInput) {
  // The name is empty when the option is absent, and the last one counts when it is repeated: "a"
  // and then "b" gives "b". Writing "-" out is the same as leaving the file away.
  const std::vector<std::pair<Args, std::string>> cases = {
      {{}, ""},
      {{"--assume-filename=src/u.pas"}, "src/u.pas"},
      {{"--assume-filename", "u.txt", "--check", "-"}, "u.txt"},
      {{"--diff", "--assume-filename=a", "--assume-filename=b"}, "b"},
      {{"--lines=2-3", "--assume-filename=unit.pas"}, "unit.pas"},
  };
  for (const auto& [args, name] : cases) {
    SCOPED_TRACE(testing::PrintToString(args));
    const ParsedCommandLine parsed = ParseCommandLine(args);
    ASSERT_EQ(parsed.action, CommandAction::Format) << parsed.error.message;
    EXPECT_EQ(parsed.options.assumedName, name);
    // If the name were taken for a file, this would hold "src/u.pas" instead of "-".
    EXPECT_EQ(parsed.options.files, Args{"-"});
  }
}

// Compares the built-in set with one chosen by --ext, asking both about the same names.
TEST(ParseCommandLine, ExtReplacesTheExtensionsFoldersAreSearchedFor) {
  const ParsedCommandLine standard = ParseCommandLine({"src"});
  EXPECT_TRUE(standard.options.extensions.Matches("unit.pas"));
  EXPECT_FALSE(standard.options.extensions.Matches("notes.txt"));
  // One entry comes without a dot and one with a dot and capitals. Both forms are accepted, and
  // ".PAS2" matches "unit.pas2", so neither the leading dot nor the case of the letters counts.
  const ParsedCommandLine chosen = ParseCommandLine({"--ext=txt,.PAS2", "src"});
  ASSERT_EQ(chosen.action, CommandAction::Format) << chosen.error.message;
  EXPECT_TRUE(chosen.options.extensions.Matches("notes.txt"));
  EXPECT_TRUE(chosen.options.extensions.Matches("unit.pas2"));
  // Shows that the list replaces the built-in extensions rather than adding to them, and that
  // "pas2" does not match the shorter "pas".
  EXPECT_FALSE(chosen.options.extensions.Matches("unit.pas"));
}

// The engine is kFast both by default and when asked for by name.
TEST(ParseCommandLine, EngineIsFastUnlessPlainIsAsked) {
  EXPECT_EQ(ParseCommandLine({"a.pas"}).options.engine, FormatEngine::kFast);
  EXPECT_EQ(ParseCommandLine({"--engine=plain", "a.pas"}).options.engine, FormatEngine::kPlain);
  EXPECT_EQ(ParseCommandLine({"--engine", "fast", "a.pas"}).options.engine, FormatEngine::kFast);
  // Project mode takes --engine, although it rejects --ext, --lines and --diff.
  EXPECT_EQ(ParseCommandLine({"--project=src", "--engine=plain"}).options.engine,
            FormatEngine::kPlain);
}

// The folder is expected exactly as it was typed, and the line breaks as they stand after the
// project default is applied.
struct ProjectCase {
  Args args;
  std::string folder;
  EolChoice eol;
};

// The project's results are written as the desktop program saves them: CR LF, unless asked.
TEST(ParseCommandLine, TakesAProjectFolder) {
  // The CR LF default gives way to --eol whether that comes before or after --project, so the
  // default must not overwrite a choice already made. The folder "-src" is taken as the value in
  // spite of its dash, and "my dir/" keeps its closing slash.
  const std::vector<ProjectCase> cases = {
      {{"--project", "src"}, "src", EolChoice::Crlf},
      {{"--project=my dir/"}, "my dir/", EolChoice::Crlf},
      {{"--eol=lf", "--project", "-src"}, "-src", EolChoice::Lf},
      {{"--project", "src", "--eol", "keep"}, "src", EolChoice::Keep},
  };
  for (const ProjectCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const ParsedCommandLine parsed = ParseCommandLine(c.args);
    ASSERT_EQ(parsed.action, CommandAction::Format) << parsed.error.message;
    EXPECT_EQ(parsed.options.mode, FormatMode::Project);
    EXPECT_EQ(parsed.options.projectFolder, c.folder);
    EXPECT_EQ(parsed.options.eol, c.eol);
    // Other modes fall back to "-" when no file is named. A project must not, since its folder is
    // the only input.
    EXPECT_TRUE(parsed.options.files.empty());
  }
}

// Arguments are read from left to right, and the first one that settles the action ends the
// reading.
TEST(ParseCommandLine, HelpAndVersionActAtOnce) {
  // "-h" before "--bogus" shows the help, as the unknown option is never reached; in the other
  // order the unknown option is met first and gives a usage error. After "--" the word "--help" is
  // just a file name, so the action is Format.
  const std::vector<std::pair<Args, CommandAction>> cases = {
      {{"--help"}, CommandAction::ShowHelp},
      {{"-h", "--bogus"}, CommandAction::ShowHelp},
      {{"a.pas", "--version"}, CommandAction::ShowVersion},
      {{"--bogus", "--help"}, CommandAction::UsageError},
      {{"--", "--help"}, CommandAction::Format},
      // The rules between options come after the last one: help is still shown.
      {{"-i", "--check", "--help"}, CommandAction::ShowHelp},
  };
  for (const auto& [args, action] : cases) {
    SCOPED_TRACE(testing::PrintToString(args));
    EXPECT_EQ(ParseCommandLine(args).action, action);
  }
}

// The help and the parser are made from one table: every option of it is in the help.
TEST(HelpText, NamesEveryOption) {
  const std::string help = HelpText();
  for (const Option<GivenOptions>& option : FormatOptionTable().options) {
    // Builds the names as the help prints them, short and long form with the value's name, so the
    // search below compares like with like.
    const std::string names = OptionNames(option.shortName, option.name, option.valueName);
    // The line break and two spaces before the names make sure the option begins a line of the
    // help. A mention inside the text of another option does not count.
    EXPECT_NE(help.find("\n  " + names), std::string::npos) << names;
    // An empty text would pass the next check, because searching for an empty string always
    // succeeds.
    EXPECT_FALSE(option.help.empty()) << names;
    // The help is wrapped into a column, so a longer piece could be split by a line break. The
    // first 20 characters are enough to tell that the text is there, and substr simply gives the
    // whole of a shorter one.
    EXPECT_NE(help.find(option.help.substr(0, 20)), std::string::npos) << names;
  }
}

// A UTF-16 file's diff is a binary patch: the help says that only one of the two tools it
// names for diffs applies it.
TEST(HelpText, SaysThatOnlyGitApplyTakesTheDiffOfAUtf16File) {
  // Collects the help with each run of spaces and line breaks turned into one space, so a sentence
  // can be found wherever the wrapping broke it.
  std::string help;
  for (const char c : HelpText()) {
    // The option's help is wrapped into a column: its words are what count.
    if (c == '\n' || c == ' ') {
      // A space is added only when none is there yet: a line break followed by the column's indent
      // becomes a single space between two words.
      if (!help.ends_with(' ')) help += ' ';
    } else {
      help += c;
    }
  }
  EXPECT_NE(help.find("apply it from the current folder with 'git apply' or 'patch -p1'"),
            std::string::npos)
      << help;
  // The adjacent literals join into one sentence, which must match with single spaces, as in the
  // text collected above.
  EXPECT_NE(help.find("A UTF-16 file's change is a git binary patch, which only 'git apply' "
                      "applies; 'patch' refuses it"),
            std::string::npos)
      << help;
}

}  // namespace
}  // namespace tabrosa::cli
