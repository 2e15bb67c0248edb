// The command line of git-tabrosa (run as `git tabrosa`).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "commandline/option_table.h"
#include "selection/source_extensions.h"

namespace tabrosa::cli {

inline constexpr std::string_view kGitTabrosaName = "git-tabrosa";

struct GitTabrosaOptions {
  bool staged = false;          // the index instead of the working tree
  bool diff = false;            // show the changes instead of writing them
  bool nullTerminated = false;  // printed names end with NUL, unquoted
  SourceExtensions extensions = SourceExtensions::Default();
  std::string commit;  // empty for HEAD
  std::vector<std::string> pathspecs;
};

using ParsedGitTabrosaCommandLine = ParseResult<GitTabrosaOptions>;

// Every option of git-tabrosa: what reads the command line and what --help shows.
const OptionTable<GitTabrosaOptions>& GitTabrosaOptionTable();

// `args` are the arguments after the program name: options and at most one commit, then
// after "--" the pathspecs.
ParsedGitTabrosaCommandLine ParseGitTabrosaCommandLine(const std::vector<std::string>& args);

std::string GitTabrosaHelpText();

}  // namespace tabrosa::cli
