/*
 * Turns the arguments of tabrosa-format into CommandOptions or a usage error, and makes the help
 * and version texts. One option table serves both parsing and help. Its setters look at one value
 * at a time and collect the results in GivenOptions, with flags for what was given. Settle then
 * judges the options together: it pairs line ends, picks the mode, fills in defaults that depend
 * on other options and refuses combinations. A setter must therefore not rely on another option
 * having been seen already.
 */
#include "tabrosa-format/cli_options.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "commandline/extensions_option.h"
#include "commandline/option_help.h"
#include "tabrosa-format/program_name.h"

namespace tabrosa::cli {

namespace {

// The most threads --jobs asks for; more would only cost memory.
constexpr unsigned kMaxJobs = 1024;

// Accepts a whole decimal number from 1 to kMaxJobs. from_chars takes no leading space or sign for
// an unsigned type and stops at the first character that is no digit, so the place where it
// stopped is checked too. "8" gives 8; "8x" stops before its end, "0" and "1025" are out of range,
// and a number too large for the type sets the error.
std::optional<unsigned> ParseJobs(std::string_view value) {
  unsigned jobs = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), jobs);
  if (value.empty() || error != std::errc() || end != value.data() + value.size() || jobs == 0 ||
      jobs > kMaxJobs) {
    return std::nullopt;
  }
  return jobs;
}

// The combinations that parse but make no sense.
std::string CheckConsistency(const CommandOptions& options, bool eolGiven) {
  // Counts the entries named "-". nameOf takes the name out of an entry, since operands are plain
  // strings and lists are structs.
  const auto countStandardInput = [](const auto& names, const auto& nameOf) {
    return std::count_if(names.begin(), names.end(),
                         [&](const auto& name) { return nameOf(name) == kStandardInputName; });
  };
  const auto filesFromStandardInput =
      countStandardInput(options.files, [](const std::string& file) { return file; });
  const auto listsFromStandardInput =
      countStandardInput(options.fileLists, [](const FileList& list) { return list.path; });
  // A list read from standard input uses it up. One such list alone gives 0 + 1 = 1 and passes; a
  // FILE "-" beside it, or a second list from "-", makes 2 and is refused.
  if (listsFromStandardInput > 0 && filesFromStandardInput + listsFromStandardInput > 1) {
    return "standard input holds the file list: it cannot be read for anything else";
  }
  // The "-" that Settle adds when no FILE is given counts here too, so --in-place on its own is
  // refused. A "-" inside a file list is not looked at, as it is an ordinary path there.
  if (options.mode == FormatMode::InPlace && filesFromStandardInput > 0) {
    return "--in-place needs files: standard input cannot be rewritten";
  }
  // Holds when every FILE is "-" and there is no list. With no FILE given, Settle has added "-",
  // so 1 equals 1 and the name is accepted; for the one FILE u.pas, 0 differs from 1. The cast
  // keeps the comparison between signed numbers, as count_if answers a signed count.
  if (!options.assumedName.empty() &&
      (filesFromStandardInput != static_cast<std::ptrdiff_t>(options.files.size()) ||
       !options.fileLists.empty())) {
    return "--assume-filename names standard input: it cannot be used with FILE or a file list";
  }
  // By now lineRanges also holds the ranges made from --start-line and --end-line, so these rules
  // cover them too, although the messages name --lines.
  if (!options.lineRanges.empty()) {
    if (options.mode == FormatMode::Stats) return "--lines cannot be used with --stats";
    // An explicit --eol=keep passes, because it leaves the line breaks alone just as a line range
    // does.
    if (eolGiven && options.eol != EolChoice::Keep) {
      return "--lines changes only leading spaces: it cannot be used with --eol=crlf or --eol=lf";
    }
    // Line numbers mean something in one file only. The "-" added by Settle counts as that file,
    // so a buffer piped in without a FILE is accepted.
    if (options.files.size() != 1 || !options.fileLists.empty()) {
      return "--lines applies to one file: give one FILE, or none for standard input";
    }
  }
  return {};
}

// --project formats the .pas files of one folder, as the desktop program does.
std::string CheckProjectConsistency(const CommandOptions& options, bool extGiven) {
  // This runs before Settle would add "-" for a missing FILE, so an empty list here means that
  // none was given.
  if (!options.files.empty() || !options.fileLists.empty()) {
    return "--project takes no FILE: it formats the .pas files of its folder";
  }
  if (extGiven) return "--project takes the .pas files of its folder: --ext cannot be used with it";
  if (!options.lineRanges.empty()) return "--lines cannot be used with --project";
  if (!options.assumedName.empty()) {
    return "--assume-filename names standard input: it cannot be used with --project";
  }
  return {};
}

// --start-line and --end-line: the Nth of each make a range; one alone reaches the end of
// the file, or starts at its first line.
std::optional<UsageError> PairLineEnds(GivenOptions& given) {
  const std::vector<std::size_t>& starts = given.startLines;
  const std::vector<std::size_t>& ends = given.endLines;
  // The ranges go behind those that --lines has already put here, so both ways of giving them can
  // be mixed.
  std::vector<LineRange>& ranges = given.options.lineRanges;
  // With one end in all, the other is open: --start-line=10 gives 10 up to the largest number,
  // which reaches past the end of the file, and --end-line=20 gives 1 to 20. Two starts without an
  // end do not come here; the counts 2 and 0 differ and are refused below.
  if (starts.size() + ends.size() == 1) {
    ranges.push_back(starts.empty()
                         ? LineRange{1, ends.front()}
                         : LineRange{starts.front(), std::numeric_limits<std::size_t>::max()});
    return std::nullopt;
  }
  if (starts.size() != ends.size()) {
    return UsageError{"--start-line and --end-line are paired in order: give as many of each"};
  }
  // Ends pair by their rank, however the two options were mixed on the command line: starts 3 and
  // 10 with ends 5 and 12 give 3 to 5 and 10 to 12. Equal ends make a range of one line. When
  // neither option was given, both lists are empty and nothing is added.
  for (std::size_t i = 0; i < starts.size(); ++i) {
    if (starts[i] > ends[i]) {
      return UsageError{"--start-line " + std::to_string(starts[i]) + " is after its --end-line " +
                        std::to_string(ends[i])};
    }
    ranges.push_back({starts[i], ends[i]});
  }
  return std::nullopt;
}

// What each option sets. Each answers the usage error when its value cannot be used.

std::optional<UsageError> SetNullTerminated(GivenOptions& given, const OptionValue&) {
  given.options.nullTerminated = true;
  return std::nullopt;
}

std::optional<UsageError> SetLines(GivenOptions& given, const OptionValue& value) {
  auto range = ParseLineRange(value.Text());
  // ParseLineRange answers either a range or the text of what is wrong with it; that text goes
  // into the usage error.
  if (auto* problem = std::get_if<std::string>(&range)) return value.Invalid(*problem);
  given.options.lineRanges.push_back(std::get<LineRange>(range));
  return std::nullopt;
}

// --start-line and --end-line, each into its own list.
OptionSetter<GivenOptions> AddsLineEnd(std::vector<std::size_t> GivenOptions::*ends) {
  // The member pointer is captured by value, so the setter can outlive this call in the table.
  // Each list keeps the order of the command line, on which PairLineEnds relies.
  return [ends](GivenOptions& given, const OptionValue& value) -> std::optional<UsageError> {
    const std::optional<std::size_t> line = ParseLineNumber(value.Text());
    if (!line) return value.Needs();
    // Zero does parse as a number, so it gets a message of its own instead of the one for text
    // that is no line number.
    if (*line == 0) return value.Invalid("lines are counted from 1");
    (given.*ends).push_back(*line);
    return std::nullopt;
  };
}

std::optional<UsageError> SetAssumedName(GivenOptions& given, const OptionValue& value) {
  // An empty name must be refused here, because the later checks take an empty assumedName to mean
  // that the option was not given.
  if (value.Text().empty()) return value.Needs();
  given.options.assumedName = value.Text();
  return std::nullopt;
}

std::optional<UsageError> SetReport(GivenOptions& given, const OptionValue& value) {
  const std::optional<ReportFormat> format = ParseReportFormat(value.Text());
  if (!format) return value.Invalid("use gcc, github or sarif");
  given.options.report = *format;
  // Settle goes by this flag, not by the format, when it refuses --report without --check or
  // together with -z.
  given.reportGiven = true;
  return std::nullopt;
}

// Receives the extensions already parsed, so it has no usage error to answer. The flag lets
// --project refuse --ext whatever extensions it names.
void SetExtensions(GivenOptions& given, SourceExtensions extensions) {
  given.options.extensions = std::move(extensions);
  given.extGiven = true;
}

// --files-from and --files0-from, which differ in what ends a name in the list.
OptionSetter<GivenOptions> AddsFileList(char separator) {
  // The separator is stored with each list, so lists of both kinds can be used in one command.
  // Only the name is kept here; the list is not opened while options are parsed.
  return [separator](GivenOptions& given, const OptionValue& value) -> std::optional<UsageError> {
    if (value.Text().empty()) return value.Needs();
    given.options.fileLists.push_back({std::string(value.Text()), separator});
    return std::nullopt;
  };
}

std::optional<UsageError> SetJobs(GivenOptions& given, const OptionValue& value) {
  const auto jobs = ParseJobs(value.Text());
  if (!jobs) return value.Needs();
  given.options.jobs = *jobs;
  return std::nullopt;
}

std::optional<UsageError> SetProject(GivenOptions& given, const OptionValue& value) {
  if (value.Text().empty()) return value.Needs();
  // There is room for one folder only: without this a second --project would replace the first,
  // whose files would then be left out without a word.
  if (given.project) return UsageError{"--project can be given only once"};
  given.project = true;
  given.options.projectFolder = value.Text();
  return std::nullopt;
}

std::optional<UsageError> SetEol(GivenOptions& given, const OptionValue& value) {
  const auto eol = ParseEolChoice(value.Text());
  if (!eol) return value.Invalid("use crlf, lf or keep");
  given.options.eol = *eol;
  // Set for --eol=keep as well: with --project, Settle changes the line breaks to CR LF unless
  // this flag shows that the user chose.
  given.eolGiven = true;
  return std::nullopt;
}

// The names are compared exactly, so "Fast" is refused. When the option is repeated, the last one
// counts.
std::optional<UsageError> SetEngine(GivenOptions& given, const OptionValue& value) {
  if (value.Text() == "fast") {
    given.options.engine = FormatEngine::kFast;
  } else if (value.Text() == "plain") {
    given.options.engine = FormatEngine::kPlain;
  } else {
    return value.Invalid("use fast or plain");
  }
  return std::nullopt;
}

// Builds the table behind both parsing and help, so an option's behaviour and its description are
// changed in one place. The mode switches only set flags in GivenOptions instead of the mode
// itself; that way Settle can still see that two of them were given, where a mode set directly
// would show just the last.
OptionTable<GivenOptions> MakeFormatOptionTable() {
  OptionTable<GivenOptions> table;
  table.operand = [](GivenOptions& given, const std::string& file) -> std::optional<UsageError> {
    given.options.files.push_back(file);
    return std::nullopt;
  };
  // Fills the same list as the operand callback, so the files keep one order whichever of the two
  // receives them. Unlike that one, it has no way to answer a usage error.
  table.afterOptions = [](GivenOptions& given, const std::string& file) {
    given.options.files.push_back(file);
  };
  // The limit in the text of --jobs is made from kMaxJobs, so it follows the limit that ParseJobs
  // applies. Defaults named in the help texts are written out by hand and must be changed along
  // with the code that sets them.
  table.options = {
      {.name = "in-place",
       .shortName = 'i',
       .help = "rewrite each FILE with its formatted text (safely: a new file is written beside "
               "it and then renamed over it, and removed again if the command is interrupted). "
               "A link is followed to its file. The file keeps its permissions, extended "
               "attributes and ACLs, and its owner and group where the system allows; a warning "
               "names what could not be kept, and the other names of a file with hard links, "
               "which keep the old text. A file that another program changes meanwhile is left "
               "as that program left it, and reported. Only regular files are rewritten",
       .apply = Sets(&GivenOptions::inPlace)},
      {.name = "check",
       .help = "write nothing; print the name of each FILE whose formatting would change, and "
               "exit with status 1 when there is one",
       .apply = Sets(&GivenOptions::check)},
      {.name = "diff",
       .help = "write nothing; print what formatting would change as a unified diff (apply it "
               "from the current folder with 'git apply' or 'patch -p1'), and exit with status 1 "
               "when there is a change. A UTF-16 file's change is a git binary patch, which only "
               "'git apply' applies; 'patch' refuses it",
       .apply = Sets(&GivenOptions::diff)},
      {.name = "stats",
       .help = "write nothing; print the 31 lines of the statistics report of each FILE (rows, "
               "words, characters, keywords and semicolons)",
       .apply = Sets(&GivenOptions::stats)},
      {.name = "report",
       .valueName = "FORMAT",
       .needs = "a format: gcc, github or sarif",
       .help = "with --check: instead of the names, one line for each line that would change, "
               "with the file, the line and the indentation (or line break) it should have, in a "
               "FORMAT that editors and CI read: gcc (\"u.pas:12:1: warning: indentation 3 "
               "spaces, expected 4 [tabrosa]\", for quickfix lists, Emacs' compile mode and the "
               "Lazarus messages window), github (annotations on pull requests) or sarif (a "
               "SARIF 2.1.0 log, for code-scanning pages). The exit status is that of --check",
       .apply = SetReport},
      {.name = "lines",
       .valueName = "START:END",
       .needs = "a range START:END",
       .help = "re-indent only lines START to END (counted from 1) of the one FILE; the other "
               "lines keep their bytes. START-END is the same. May be given more than once. The "
               "indentation is that of formatting the whole file",
       .apply = SetLines},
      {.name = "start-line",
       .valueName = "N",
       .needs = "a line number",
       .help = "with --end-line, re-indent only lines N to that line, as --lines does, for "
               "editor plugins that fill in the two ends apart. Each --start-line pairs with "
               "the --end-line of the same rank; alone, it reaches the end of the file",
       .apply = AddsLineEnd(&GivenOptions::startLines)},
      {.name = "end-line",
       .valueName = "N",
       .needs = "a line number",
       .help = "the last line of a range begun by --start-line; alone, the range starts at "
               "line 1",
       .apply = AddsLineEnd(&GivenOptions::endLines)},
      {.name = "assume-filename",
       .valueName = "PATH",
       .needs = "a file name",
       .help = "the name of the file that standard input holds, for editors that pipe a "
               "buffer: messages, --check, --diff and the reports name it PATH instead of "
               "<stdin>. PATH is never read or written. Like a FILE named directly, standard "
               "input is formatted whatever the extension",
       .apply = SetAssumedName},
      ExtensionsOption<GivenOptions>(
          "the extensions that folders are searched for, comma-separated, in any letter case "
          "(default: pas,pp,inc,dpr,dpk,lpr)",
          SetExtensions),
      {.name = "files-from",
       .valueName = "LIST",
       .needs = "a file",
       .help = "also format the files named in the file LIST, one per line (- for standard "
               "input); folders in it are searched as above",
       .apply = AddsFileList(kNewlineSeparated)},
      {.name = "files0-from",
       .valueName = "LIST",
       .needs = "a file",
       .help = "the same with names ended by NUL bytes, as 'git ls-files -z' and 'find -print0' "
               "write them",
       .apply = AddsFileList(kNulSeparated)},
      {.name = "jobs",
       .shortName = 'j',
       .valueName = "N",
       .needs = "a number of threads from 1 to " + std::to_string(kMaxJobs),
       .help = "format N files at a time (default: one per available core); the output is the "
               "same for every N",
       .apply = SetJobs},
      {.name = "project",
       .valueName = "DIR",
       .needs = "a folder",
       .help = "format every .pas file of the folder DIR (not those of its subfolders) into the "
               "subfolder DIR/Tabrosa, each under its own name, and print the path of each "
               "result; the source files are never changed. DIR/Tabrosa must be a folder of its "
               "own: if it is a symbolic link, wherever it leads, nothing is written. A link "
               "inside it named like a result is replaced, never written through. Stops at the "
               "first file not read or written",
       .apply = SetProject},
      {.name = "null",
       .shortName = 'z',
       .help = "end each name printed by --check and --project with a NUL byte instead of a "
               "line break, for xargs -0. Without it, a name holding a control character, a "
               "double quote or a backslash is printed in double quotes with C escapes "
               R"((\n, \t, \", \\, \ooo), as git prints such paths)",
       .apply = SetNullTerminated},
      {.name = "eol",
       .valueName = "KIND",
       .needs = "a value: crlf, lf or keep",
       .help = "line breaks of the output: crlf, lf or keep (default: keep, the kind of the "
               "input's first line break: CR LF, LF or a lone CR; CR LF when it has none; CR LF "
               "with --project)",
       .apply = SetEol},
      {.name = "engine",
       .valueName = "NAME",
       .needs = "a value: fast or plain",
       .help = "diagnostic: which implementation of the formatter runs, fast (the default) or "
               "plain, which follows the algorithm step by step and is far slower. Both must "
               "give the same bytes; if you suspect the fast one, compare their outputs and "
               "report any difference",
       .apply = SetEngine},
      HelpOption<GivenOptions>(),
      VersionOption<GivenOptions>(),
  };
  return table;
}

// The mode that the mode options ask for, the defaults that depend on other options, and the
// rules between options: what is wrong, or nothing.
std::optional<UsageError> Settle(GivenOptions& given) {
  CommandOptions& options = given.options;
  // Comes first because the later rules look at lineRanges alone: a lone --start-line must already
  // be a range there for --stats or --project to refuse it.
  if (auto problem = PairLineEnds(given)) return problem;
  if (given.reportGiven && !given.check) {
    return UsageError{"--report tells what --check prints: use it with --check"};
  }
  if (given.reportGiven && options.nullTerminated) {
    return UsageError{"-z ends the names that --check prints: it cannot be used with --report"};
  }
  // The count below would refuse this pair as well; asking first gives a message that says why the
  // two do not go together.
  if (given.inPlace && given.diff) {
    return UsageError{"--diff writes nothing: it cannot be used with --in-place"};
  }
  // Each flag that is set adds 1, so --check with --stats gives 2 and is refused. A sum of 0 is
  // allowed and leaves the mode as it was initialised.
  if (given.inPlace + given.check + given.stats + given.diff + given.project > 1) {
    return UsageError{"--in-place, --check, --diff, --stats and --project cannot be used together"};
  }
  // At most one of the five mode flags is set from here on, so the order of these assignments does
  // not matter.
  if (given.inPlace) options.mode = FormatMode::InPlace;
  if (given.check) options.mode = FormatMode::Check;
  if (given.stats) options.mode = FormatMode::Stats;
  if (given.diff) options.mode = FormatMode::Diff;
  // --project has rules of its own and returns early. It must not reach the default below, which
  // would add standard input as a FILE to a mode that takes none.
  if (given.project) {
    if (std::string problem = CheckProjectConsistency(options, given.extGiven); !problem.empty()) {
      return UsageError{std::move(problem)};
    }
    options.mode = FormatMode::Project;
    // The results are written as the desktop program saves them.
    if (!given.eolGiven) options.eol = EolChoice::Crlf;
    return std::nullopt;
  }
  // A file list alone is enough to keep standard input from being added. The default has to be in
  // place before CheckConsistency, whose rules for --in-place, --assume-filename and --lines count
  // it as a FILE.
  if (options.files.empty() && options.fileLists.empty()) {
    options.files.emplace_back(kStandardInputName);
  }
  if (std::string problem = CheckConsistency(options, given.eolGiven); !problem.empty()) {
    return UsageError{std::move(problem)};
  }
  return std::nullopt;
}

}  // namespace

const OptionTable<GivenOptions>& FormatOptionTable() {
  // Built on the first call and shared by all later ones; the language makes sure that this
  // happens once even if threads call together. The reference stays valid until the program ends.
  static const OptionTable<GivenOptions> table = MakeFormatOptionTable();
  return table;
}

// Works in two stages: ParseOptions applies the table to the arguments, then Settle applies the
// rules between options. Settle runs only when the action is Format; for any other action the
// options go out as collected, with whatever error ParseOptions found, so a clash between options
// does not hide that result.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult<GivenOptions> given = ParseOptions(FormatOptionTable(), args);
  if (given.action == CommandAction::Format) {
    if (auto problem = Settle(given.options)) return Refused<CommandOptions>(std::move(*problem));
  }
  // given.options is the GivenOptions, and its own options member the CommandOptions. Only the
  // latter leaves this function: the flags and the separate line ends have done their work in
  // Settle.
  return {given.action, std::move(given.options.options), std::move(given.error)};
}

// What --help says before the options and after them.
constexpr std::string_view kHelpIntroduction = R"(Usage: tabrosa-format [OPTION]... [FILE]...
  or:  tabrosa-format --project=DIR [-z] [--eol=KIND] [--engine=NAME]
Re-indent Delphi / Object Pascal source files: every line gets one leading space per open
nesting level, nothing else changes. With no FILE, or when FILE is -, read standard input.
Without --in-place, --check or --diff, the formatted files are written to standard output.

A FILE that is a folder stands for the source files in it and in its subfolders (see
--ext), each folder's entries in bytewise order of their names; names starting with "."
and links are skipped. A FILE named directly is always taken, whatever its extension.

)";
// The line break right after the opening parenthesis belongs to the text and sets it off from the
// option list before it.
constexpr std::string_view kHelpClosing = R"(
A UTF-8 byte-order mark at the start of a file is kept and never indented. A file that
starts with a UTF-16 byte-order mark (FF FE or FE FF) is formatted as the same text in
UTF-8 would be and written in UTF-16 again, with its mark; UTF-16 that does not decode is
refused.

--diff names each file as seen from the current folder: "./src/u.pas", an absolute path to
it and "../NAME/src/u.pas" (NAME being the current folder's) all give "a/src/u.pas". A file
outside the current folder is named as given, and a warning says that neither 'git apply'
nor 'patch -p1' applies its diff from here.

Exit status: 0 on success, 1 when --check or --diff found a file to reformat, 2 on a
usage error or when a file, folder or file list could not be read, formatted or written
(the other files are still processed, except with --project). Interrupted by a signal, the
command removes its temporary files and ends as that signal ends it.
)";

// The three parts are joined with nothing between them, so the line breaks at their edges are what
// separates them; keep those when changing the texts.
std::string HelpText() {
  return std::string(kHelpIntroduction) + OptionsHelp(FormatOptionTable()) +
         std::string(kHelpClosing);
}

// Like the help, the text ends with its own line break, so it can be printed as it is.
// TABROSA_VERSION has to be text, since a number could not be joined to the string this way.
std::string VersionText() {
  return std::string(kProgramName) + " " + TABROSA_VERSION + "\n";
}

}  // namespace tabrosa::cli
