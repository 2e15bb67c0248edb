/*
 * Turns the program's arguments into one result: an action with its options, or a usage error with
 * its message. ParseCommandLine walks the arguments once from left to right, and the first help or
 * version request or the first bad argument ends the walk. Mode switches are only noted on the way
 * and are settled after the loop, so their order does not matter. Options with a value go through
 * MatchValueOption, which may move the loop's index past an argument it has used. The help and
 * version texts are built here too.
 */
#include "cli_options.h"

#include <algorithm>

namespace tabrosa::cli {

namespace {

// Starts from a fresh result, so options read before the error are dropped and the caller sees
// defaults beside the message.
ParsedCommandLine UsageError(std::string message) {
  ParsedCommandLine result;
  result.action = CommandAction::UsageError;
  result.error = std::move(message);
  return result;
}

// Options that take a value accept it as "--name=value" or as the next argument.
// Answers whether `arg` is option `name`; `value` receives its value, `missing` is set when
// the value should follow but the arguments end.
bool MatchValueOption(std::string_view name, const std::vector<std::string>& args,
                      std::size_t& index, std::string& value, bool& missing) {
  const std::string_view arg = args[index];
  if (arg == name) {
    if (index + 1 >= args.size()) {
      // Still returns true, since the option itself was recognised; the caller has to look at
      // `missing` before trusting `value`.
      missing = true;
    } else {
      // Advances the caller's loop index, so the value is not parsed again as an argument. It is
      // taken whatever it looks like: "--project -z" names a folder "-z".
      value = args[++index];
    }
    return true;
  }
  // The '=' must follow the name directly, so "--eolx" does not match "--eol". The length test
  // comes first and keeps the index in range. "--eol=" matches with an empty value, which is not
  // reported as missing.
  if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=') {
    value = std::string(arg.substr(name.size() + 1));
    return true;
  }
  return false;
}

// The combinations that parse but make no sense.
std::string CheckConsistency(const CommandOptions& options) {
  // Only in-place mode has a forbidden combination here. Files may hold "-" because the user gave
  // it or because the parser added it for an empty list.
  if (options.mode != FormatMode::InPlace) return {};
  const bool readsStandardInput = std::find(options.files.begin(), options.files.end(),
                                            kStandardInputName) != options.files.end();
  if (readsStandardInput) return "--in-place needs files: standard input cannot be rewritten";
  return {};
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine result;
  CommandOptions& options = result.options;
  bool inPlace = false;
  bool check = false;
  bool stats = false;
  bool project = false;
  bool eolGiven = false;
  bool optionsEnded = false;

  for (std::size_t i = 0; i < args.size(); ++i) {
    // Refers to the option itself even after MatchValueOption has moved `i` on to its value.
    const std::string& arg = args[i];
    // "-" needs its own test because it also starts with a dash. After "--" everything is a file
    // name, even "-h" or a second "--"; an empty argument counts as a file name too.
    if (optionsEnded || arg == kStandardInputName || !arg.starts_with('-')) {
      options.files.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // Returns at once, so what follows is not checked: "-h --bogus" shows the help, but "--bogus
    // -h" is a usage error.
    if (arg == "-h" || arg == "--help") {
      result.action = CommandAction::ShowHelp;
      return result;
    }
    if (arg == "--version") {
      result.action = CommandAction::ShowVersion;
      return result;
    }
    if (arg == "-i" || arg == "--in-place") {
      inPlace = true;
      continue;
    }
    if (arg == "--check") {
      check = true;
      continue;
    }
    if (arg == "--stats") {
      stats = true;
      continue;
    }
    if (arg == "-z" || arg == "--null") {
      options.nullTerminated = true;
      continue;
    }
    // Fresh for each argument, so nothing is left over from an earlier option.
    std::string value;
    bool missing = false;
    if (MatchValueOption("--eol", args, i, value, missing)) {
      if (missing) return UsageError("option '--eol' needs a value: crlf, lf or keep");
      const auto eol = ParseEolChoice(value);
      if (!eol) return UsageError("invalid value '" + value + "' for --eol: use crlf, lf or keep");
      options.eol = *eol;
      // Remembered separately because Keep is also the default: without this flag, an explicit
      // "--eol=keep" could not be told from no --eol when --project picks its own default.
      eolGiven = true;
      continue;
    }
    if (MatchValueOption("--engine", args, i, value, missing)) {
      if (value == "fast") {
        options.engine = FormatEngine::kFast;
      } else if (value == "plain") {
        options.engine = FormatEngine::kPlain;
      } else {
        // A missing value leaves `value` empty, which matches neither name, so both kinds of error
        // end up here and `missing` picks the message.
        return UsageError(missing
                              ? "option '--engine' needs a value: fast or plain"
                              : "invalid value '" + value + "' for --engine: use fast or plain");
      }
      continue;
    }
    if (MatchValueOption("--project", args, i, value, missing)) {
      if (missing || value.empty()) return UsageError("option '--project' needs a folder");
      // Unlike --eol and --engine, where the last one given wins, a second folder is refused.
      if (project) return UsageError("--project can be given only once");
      project = true;
      options.projectFolder = value;
      continue;
    }
    // Short options cannot be joined: "-iz" matches nothing above and ends here.
    return UsageError("unknown option '" + arg + "'");
  }

  // The flags add up as 0 or 1, so "-i --check" gives 2 and is refused, while "-i -i" still counts
  // once.
  if (inPlace + check + stats + project > 1)
    return UsageError("--in-place, --check, --stats and --project cannot be used together");
  // At most one flag is set by now, so the order of these tests is irrelevant; with none set the
  // mode stays Print.
  if (inPlace) options.mode = FormatMode::InPlace;
  if (check) options.mode = FormatMode::Check;
  if (stats) options.mode = FormatMode::Stats;
  if (project) {
    // An explicit "-" counts as a file as well, so "--project=src -" is refused.
    if (!options.files.empty()) {
      return UsageError("--project takes no FILE: it formats the .pas files of its folder");
    }
    options.mode = FormatMode::Project;
    // The results are written as the desktop program saves them.
    if (!eolGiven) options.eol = EolChoice::Crlf;
    // Leaves before "-" is added below, so the file list stays empty for a project.
    return result;
  }
  // Has to come before the consistency check: "-i" without files becomes "-i -" and is then
  // refused instead of waiting on standard input.
  if (options.files.empty()) options.files.emplace_back(kStandardInputName);
  if (std::string problem = CheckConsistency(options); !problem.empty()) {
    return UsageError(std::move(problem));
  }
  return result;
}

std::string HelpText() {
  // In a raw string the backslashes print as they stand, so the escapes shown for --null need no
  // doubling. A closing parenthesis directly followed by a double quote would end the text early.
  return R"(Usage: tabrosa-format [OPTION]... [FILE]...
  or:  tabrosa-format --project=DIR [-z] [--eol=KIND] [--engine=NAME]
Re-indent Delphi / Object Pascal source files: every line gets one leading space per open
nesting level, nothing else changes. With no FILE, or when FILE is -, read standard input.
Without --in-place or --check, the formatted files are written to standard output.

  -i, --in-place   rewrite each FILE with its formatted text (safely: a new file is
                   written beside it and then renamed over it, and removed again if
                   the command is interrupted). A link is followed to its file. The
                   file keeps its permissions, extended attributes and ACLs, and its
                   owner and group where the system allows; a warning names what
                   could not be kept. Only regular files are rewritten
      --check      write nothing; print the name of each FILE whose formatting would
                   change, and exit with status 1 when there is one
      --stats      write nothing; print the 31 lines of the statistics report of each
                   FILE (rows, words, characters, keywords and semicolons)
      --project=DIR
                   format every .pas file of the folder DIR (not those of its
                   subfolders) into the subfolder DIR/Tabrosa, each under its own
                   name, and print the path of each result; the source files are
                   never changed. DIR/Tabrosa must be a folder of its own: if it is a
                   symbolic link, wherever it leads, nothing is written. A link inside
                   it named like a result is replaced, never written through. Stops
                   at the first file not read or written
  -z, --null       end each name printed by --check and --project with a NUL byte
                   instead of a line break, for xargs -0. Without it, a name holding
                   a control character, a double quote or a backslash is printed in
                   double quotes with C escapes (\n, \t, \", \\, \ooo), as git prints
                   such paths
      --eol=KIND   line breaks of the output: crlf, lf or keep (default: keep, the kind
                   of the input's first line break; CR LF when it has none; CR LF with
                   --project)
      --engine=NAME
                   diagnostic: which implementation of the formatter runs, fast (the
                   default) or plain, which follows the algorithm step by step and is
                   far slower. Both must give the same bytes; if you suspect the fast
                   one, compare their outputs and report any difference
  -h, --help       show this help and exit
      --version    show the version and exit

A UTF-8 byte-order mark at the start of a file is kept and never indented. A file that
starts with a UTF-16 byte-order mark (FF FE or FE FF) is formatted as the same text in
UTF-8 would be and written in UTF-16 again, with its mark; UTF-16 that does not decode is
refused.

Exit status: 0 on success, 1 when --check found a file to reformat, 2 on a usage error
or when a file could not be read, formatted or written (the other files are still
processed, except with --project). Interrupted by a signal, the command removes its
temporary file and ends as that signal ends it.
)";
}

std::string VersionText() {
  // The conversion to std::string comes first because a string_view cannot be joined to a literal
  // with +.
  return std::string(kProgramName) + " " + TABROSA_VERSION + "\n";
}

}  // namespace tabrosa::cli
