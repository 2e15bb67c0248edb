#include "git_tabrosa_options.h"

namespace tabrosa::cli {

namespace {

ParsedGitTabrosaCommandLine UsageError(std::string message) {
  ParsedGitTabrosaCommandLine result;
  result.action = CommandAction::UsageError;
  result.error = std::move(message);
  return result;
}

}  // namespace

ParsedGitTabrosaCommandLine ParseGitTabrosaCommandLine(const std::vector<std::string>& args) {
  ParsedGitTabrosaCommandLine result;
  GitTabrosaOptions& options = result.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      options.pathspecs.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      break;
    }
    if (const auto action = InformationRequest(arg)) {
      result.action = *action;
      return result;
    }
    if (arg == "--staged" || arg == "--cached") {
      options.staged = true;
      continue;
    }
    if (arg == "--diff") {
      options.diff = true;
      continue;
    }
    std::string value;
    bool missing = false;
    if (MatchValueOption("--ext", args, i, value, missing)) {
      auto extensions = ParseExtOption(value, missing);
      if (auto* problem = std::get_if<std::string>(&extensions)) return UsageError(*problem);
      options.extensions = std::move(std::get<SourceExtensions>(extensions));
      continue;
    }
    if (arg.starts_with('-')) return UsageError("unknown option '" + arg + "'");
    if (!options.commit.empty()) {
      return UsageError("one commit only: '" + options.commit + "' and '" + arg +
                        "'; paths go after '--'");
    }
    options.commit = arg;
  }
  return result;
}

std::string GitTabrosaHelpText() {
  return R"(Usage: git tabrosa [--staged] [--diff] [--ext=LIST] [COMMIT] [-- PATHSPEC...]
Re-indent only the lines changed since COMMIT (default: HEAD) in the tracked Delphi /
Object Pascal files of the working tree. Every other line keeps its bytes; untracked files
are never touched. The new indentation is that of formatting the whole file, as
tabrosa-format does.

      --staged     work on the index instead: re-indent the changed lines of the staged
                   content, stage the result and write it to the working tree. A file
                   with changes that are not staged is left alone and reported.
                   --cached is the same
      --diff       write nothing; print the changes as a unified diff (apply it with
                   'git apply', or with --staged 'git apply --cached'), and exit with
                   status 1 when there is one
      --ext=LIST   the extensions of the files to re-indent, comma-separated, in any
                   letter case (default: pas,pp,inc,dpr,dpk,lpr)
  -h, --help       show this help and exit
      --version    show the version and exit

Without --diff, the path of each file rewritten is printed.

Exit status: 0 on success, 1 when --diff found a change, 2 on a usage error, outside a
git working tree, or when a file could not be read or written (the other files are still
processed).
)";
}

}  // namespace tabrosa::cli
