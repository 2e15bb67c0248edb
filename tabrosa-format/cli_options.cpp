#include "cli_options.h"

#include "format_report.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace tabrosa::cli {

namespace {

ParsedCommandLine UsageError(std::string message) {
  ParsedCommandLine result;
  result.action = CommandAction::UsageError;
  result.error = std::move(message);
  return result;
}

// "-j N", "-jN", "--jobs N" or "--jobs=N".
bool MatchJobsOption(const std::vector<std::string>& args, std::size_t& index, std::string& value,
                     bool& missing) {
  if (MatchValueOption("--jobs", args, index, value, missing) ||
      MatchValueOption("-j", args, index, value, missing)) {
    return true;
  }
  const std::string_view arg = args[index];
  if (!arg.starts_with("-j")) return false;
  value = std::string(arg.substr(2));
  return true;
}

// The most threads --jobs asks for; more would only cost memory.
constexpr unsigned kMaxJobs = 1024;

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
  const auto countStandardInput = [](const auto& names, const auto& nameOf) {
    return std::count_if(names.begin(), names.end(),
                         [&](const auto& name) { return nameOf(name) == kStandardInputName; });
  };
  const auto filesFromStandardInput =
      countStandardInput(options.files, [](const std::string& file) { return file; });
  const auto listsFromStandardInput =
      countStandardInput(options.fileLists, [](const FileList& list) { return list.path; });
  if (listsFromStandardInput > 0 && filesFromStandardInput + listsFromStandardInput > 1) {
    return "standard input holds the file list: it cannot be read for anything else";
  }
  if (options.mode == FormatMode::InPlace && filesFromStandardInput > 0) {
    return "--in-place needs files: standard input cannot be rewritten";
  }
  if (!options.lineRanges.empty()) {
    if (options.mode == FormatMode::Stats) return "--lines cannot be used with --stats";
    if (eolGiven && options.eol != EolChoice::Keep) {
      return "--lines changes only leading spaces: it cannot be used with --eol=crlf or --eol=lf";
    }
    if (options.files.size() != 1 || !options.fileLists.empty()) {
      return "--lines applies to one file: give one FILE, or none for standard input";
    }
  }
  return {};
}

// --project formats the .pas files of one folder, as the desktop program does.
std::string CheckProjectConsistency(const CommandOptions& options, bool extGiven) {
  if (!options.files.empty() || !options.fileLists.empty()) {
    return "--project takes no FILE: it formats the .pas files of its folder";
  }
  if (extGiven) return "--project takes the .pas files of its folder: --ext cannot be used with it";
  if (!options.lineRanges.empty()) return "--lines cannot be used with --project";
  return {};
}

}  // namespace

namespace {

// The options for whole code bases: --jobs, --ext, --files-from, --files0-from and --lines.
// Answers whether args[index] is one of them; `error` receives what is wrong with it.
bool MatchCodeBaseOption(const std::vector<std::string>& args, std::size_t& index,
                         CommandOptions& options, bool& extGiven, std::string& error) {
  std::string value;
  bool missing = false;
  const std::string& arg = args[index];
  if (MatchJobsOption(args, index, value, missing)) {
    const auto jobs = ParseJobs(value);
    if (missing || !jobs) {
      error = "option '--jobs' needs a number of threads from 1 to " + std::to_string(kMaxJobs);
    } else {
      options.jobs = *jobs;
    }
    return true;
  }
  if (MatchValueOption("--ext", args, index, value, missing)) {
    auto extensions = ParseExtOption(value, missing);
    if (auto* problem = std::get_if<std::string>(&extensions)) {
      error = *problem;
    } else {
      options.extensions = std::move(std::get<SourceExtensions>(extensions));
      extGiven = true;
    }
    return true;
  }
  if (MatchValueOption("--files-from", args, index, value, missing) ||
      MatchValueOption("--files0-from", args, index, value, missing)) {
    const bool nulSeparated = arg.starts_with("--files0-from");
    if (missing || value.empty()) {
      error = std::string("option '") + (nulSeparated ? "--files0-from" : "--files-from") +
              "' needs a file";
    } else {
      options.fileLists.push_back({value, nulSeparated ? kNulSeparated : kNewlineSeparated});
    }
    return true;
  }
  if (MatchValueOption("--lines", args, index, value, missing)) {
    auto range = ParseLineRange(value);
    if (missing) {
      error = "option '--lines' needs a range START:END";
    } else if (auto* problem = std::get_if<std::string>(&range)) {
      error = "invalid value '" + value + "' for --lines: " + *problem;
    } else {
      options.lineRanges.push_back(std::get<LineRange>(range));
    }
    return true;
  }
  return false;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine result;
  CommandOptions& options = result.options;
  bool inPlace = false;
  bool check = false;
  bool stats = false;
  bool diff = false;
  bool project = false;
  bool eolGiven = false;
  bool extGiven = false;
  bool optionsEnded = false;

  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg == kStandardInputName || !arg.starts_with('-')) {
      options.files.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (const auto action = InformationRequest(arg)) {
      result.action = *action;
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
    if (arg == "--diff") {
      diff = true;
      continue;
    }
    if (arg == "-z" || arg == "--null") {
      options.nullTerminated = true;
      continue;
    }
    if (std::string error; MatchCodeBaseOption(args, i, options, extGiven, error)) {
      if (!error.empty()) return UsageError(std::move(error));
      continue;
    }
    std::string value;
    bool missing = false;
    if (MatchValueOption("--eol", args, i, value, missing)) {
      if (missing) return UsageError("option '--eol' needs a value: crlf, lf or keep");
      const auto eol = ParseEolChoice(value);
      if (!eol) return UsageError("invalid value '" + value + "' for --eol: use crlf, lf or keep");
      options.eol = *eol;
      eolGiven = true;
      continue;
    }
    if (MatchValueOption("--engine", args, i, value, missing)) {
      if (value == "fast") {
        options.engine = FormatEngine::kFast;
      } else if (value == "plain") {
        options.engine = FormatEngine::kPlain;
      } else {
        return UsageError(missing
                              ? "option '--engine' needs a value: fast or plain"
                              : "invalid value '" + value + "' for --engine: use fast or plain");
      }
      continue;
    }
    if (MatchValueOption("--project", args, i, value, missing)) {
      if (missing || value.empty()) return UsageError("option '--project' needs a folder");
      if (project) return UsageError("--project can be given only once");
      project = true;
      options.projectFolder = value;
      continue;
    }
    return UsageError("unknown option '" + arg + "'");
  }

  if (inPlace && diff)
    return UsageError("--diff writes nothing: it cannot be used with --in-place");
  if (inPlace + check + stats + diff + project > 1)
    return UsageError("--in-place, --check, --diff, --stats and --project cannot be used together");
  if (inPlace) options.mode = FormatMode::InPlace;
  if (check) options.mode = FormatMode::Check;
  if (stats) options.mode = FormatMode::Stats;
  if (diff) options.mode = FormatMode::Diff;
  if (project) {
    if (std::string problem = CheckProjectConsistency(options, extGiven); !problem.empty()) {
      return UsageError(std::move(problem));
    }
    options.mode = FormatMode::Project;
    // The results are written as the desktop program saves them.
    if (!eolGiven) options.eol = EolChoice::Crlf;
    return result;
  }
  if (options.files.empty() && options.fileLists.empty()) {
    options.files.emplace_back(kStandardInputName);
  }
  if (std::string problem = CheckConsistency(options, eolGiven); !problem.empty()) {
    return UsageError(std::move(problem));
  }
  return result;
}

std::string HelpText() {
  return R"(Usage: tabrosa-format [OPTION]... [FILE]...
  or:  tabrosa-format --project=DIR [-z] [--eol=KIND] [--engine=NAME]
Re-indent Delphi / Object Pascal source files: every line gets one leading space per open
nesting level, nothing else changes. With no FILE, or when FILE is -, read standard input.
Without --in-place, --check or --diff, the formatted files are written to standard output.

A FILE that is a folder stands for the source files in it and in its subfolders (see
--ext), each folder's entries in bytewise order of their names; names starting with "."
and links are skipped. A FILE named directly is always taken, whatever its extension.

  -i, --in-place   rewrite each FILE with its formatted text (safely: a new file is
                   written beside it and then renamed over it, and removed again if
                   the command is interrupted). A link is followed to its file. The
                   file keeps its permissions, extended attributes and ACLs, and its
                   owner and group where the system allows; a warning names what
                   could not be kept. Only regular files are rewritten
      --check      write nothing; print the name of each FILE whose formatting would
                   change, and exit with status 1 when there is one
      --diff       write nothing; print what formatting would change as a unified diff
                   (apply it with 'git apply' or 'patch -p1'), and exit with status 1
                   when there is a change
      --stats      write nothing; print the 31 lines of the statistics report of each
                   FILE (rows, words, characters, keywords and semicolons)
      --lines=START:END
                   re-indent only lines START to END (counted from 1) of the one FILE;
                   the other lines keep their bytes. May be given more than once.
                   The indentation is that of formatting the whole file
      --ext=LIST   the extensions that folders are searched for, comma-separated, in
                   any letter case (default: pas,pp,inc,dpr,dpk,lpr)
      --files-from=LIST
                   also format the files named in the file LIST, one per line (- for
                   standard input); folders in it are searched as above
      --files0-from=LIST
                   the same with names ended by NUL bytes, as 'git ls-files -z' and
                   'find -print0' write them
  -j, --jobs=N     format N files at a time (default: one per available core); the
                   output is the same for every N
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
                   of the input's first line break: CR LF, LF or a lone CR; CR LF when
                   it has none; CR LF with --project)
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

Exit status: 0 on success, 1 when --check or --diff found a file to reformat, 2 on a
usage error or when a file, folder or file list could not be read, formatted or written
(the other files are still processed, except with --project). Interrupted by a signal, the
command removes its temporary files and ends as that signal ends it.
)";
}

std::string VersionText() {
  return std::string(kProgramName) + " " + TABROSA_VERSION + "\n";
}

}  // namespace tabrosa::cli
