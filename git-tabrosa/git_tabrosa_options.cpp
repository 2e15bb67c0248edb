/*
 * Defines the options as one table that drives both the parsing and the list of options in the
 * help text, so an entry added to it is accepted and described at once. ParseOptions works from
 * the table, whose handlers write into a GitTabrosaOptions: flags through Sets, the commit through
 * SetCommit, and what follows "--" through a lambda. The fixed text around the options restates
 * defaults and exit statuses that are decided elsewhere, so it has to change along with them.
 */
#include "git-tabrosa/git_tabrosa_options.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "commandline/extensions_option.h"
#include "commandline/option_help.h"
#include "fileio/quoted_name.h"

namespace tabrosa::cli {

namespace {

// The one argument before "--" that is no option.
std::optional<UsageError> SetCommit(GitTabrosaOptions& options, const std::string& commit) {
  // An empty string means that no commit was named yet. For `main a.pas` the first call stores
  // main and the second fails with both names, which is why the message points to '--' for paths.
  if (!options.commit.empty()) {
    return UsageError{"one commit only: " + NameInMessage(options.commit) + " and " +
                      NameInMessage(commit) + "; paths go after '--'"};
  }
  options.commit = commit;
  return std::nullopt;
}

OptionTable<GitTabrosaOptions> MakeGitTabrosaOptionTable() {
  OptionTable<GitTabrosaOptions> table;
  table.operand = SetCommit;
  table.afterOptions = [](GitTabrosaOptions& options, const std::string& pathspec) {
    // Kept in the order given and not checked here; git interprets them later, and an empty list
    // limits nothing.
    options.pathspecs.push_back(pathspec);
  };
  // There is no standard input to read: "-" is no commit.
  table.dashIsOperand = false;
  // Designated initializers must follow the order in which the option type declares its members;
  // members left out keep their defaults.
  table.options = {
      {.name = "staged",
       .alias = "cached",
       .help = "work on the index instead: re-indent the changed lines of the staged content, "
               "stage the result and write it to the working tree. A file with changes that "
               "are not staged is left alone and reported. --cached is the same",
       .apply = Sets(&GitTabrosaOptions::staged)},
      {.name = "diff",
       .help = "write nothing; print the changes as a unified diff (apply it with 'git apply', "
               "or with --staged 'git apply --cached'), and exit with status 1 when there is "
               "one",
       .apply = Sets(&GitTabrosaOptions::diff)},
      {.name = "null",
       .shortName = 'z',
       .help = "end each printed path with a NUL byte instead of a line break, for xargs -0. "
               "Without it, a path holding a control character, a double quote or a backslash "
               "is printed in double quotes with C escapes "
               R"((\n, \t, \", \\, \ooo), as git prints such paths)",
       .apply = Sets(&GitTabrosaOptions::nullTerminated)},
      ExtensionsOption<GitTabrosaOptions>(
          "the extensions of the files to re-indent, comma-separated, in any letter case "
          "(default: pas,pp,inc,dpr,dpk,lpr)",
          [](GitTabrosaOptions& options, SourceExtensions extensions) {
            // The given list replaces the default set instead of adding to it, so with --ext=inc a
            // .pas file is no longer taken.
            options.extensions = std::move(extensions);
          }),
      HelpOption<GitTabrosaOptions>(),
      VersionOption<GitTabrosaOptions>(),
  };
  return table;
}

// What --help says before the options and after them.
constexpr std::string_view kHelpIntroduction =
    R"(Usage: git tabrosa [--staged] [--diff] [-z] [--ext=LIST] [COMMIT] [-- PATHSPEC...]
Re-indent only the lines changed since COMMIT (default: HEAD) in the tracked Delphi /
Object Pascal files of the working tree. Every other line keeps its bytes; untracked files
are never touched. The new indentation is that of formatting the whole file, as
tabrosa-format does.

)";
// The line break right after the opening parenthesis belongs to the text and sets it apart from
// the options printed before it.
constexpr std::string_view kHelpClosing = R"(
Without --diff, the path of each file rewritten is printed, from the top of the working
tree. A file is only rewritten while it is still the file that was read: one that another
program saves meanwhile is left as it is and reported. Files with unresolved merge
conflicts, and UTF-16 files, are skipped with a warning.

Exit status: 0 on success, 1 when --diff found a change, 2 on a usage error, outside a
git working tree, when git fails (what it said is shown), or when a file could not be
read, written or staged (the other files are still processed).
)";

}  // namespace

const OptionTable<GitTabrosaOptions>& GitTabrosaOptionTable() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for parsing and help alike.
  static const OptionTable<GitTabrosaOptions> table = MakeGitTabrosaOptionTable();
  return table;
}

ParsedGitTabrosaCommandLine ParseGitTabrosaCommandLine(const std::vector<std::string>& args) {
  return ParseOptions(GitTabrosaOptionTable(), args);
}

std::string GitTabrosaHelpText() {
  return std::string(kHelpIntroduction) + OptionsHelp(GitTabrosaOptionTable()) +
         std::string(kHelpClosing);
}

}  // namespace tabrosa::cli
