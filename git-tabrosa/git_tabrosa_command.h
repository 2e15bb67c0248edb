// git-tabrosa: re-indents only the lines changed since a commit, in the working tree or the
// index, the way `git clang-format` does for C.
#pragma once

#include <string>
#include <vector>

#include "commandline/standard_streams.h"

namespace tabrosa::cli {

// `args` are the arguments after the program name. Answers the exit status: 0, 1 when
// --diff found a change, 2 on any failure.
int RunGitTabrosa(const std::vector<std::string>& args, const StandardStreams& streams);

}  // namespace tabrosa::cli
