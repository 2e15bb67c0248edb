// git-tabrosa: re-indents the lines changed since a commit; git runs it as `git tabrosa`.
#include <string>
#include <vector>

#include "git_tabrosa_command.h"
#include "signals.h"
#include "temporary_file_removal.h"

int main(int argc, char** argv) {
  // git may stop reading before it has all its input; that is reported, not fatal.
  tabrosa::SurviveClosedPipes();
  tabrosa::PrepareTemporaryFileRemoval();
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return tabrosa::cli::RunGitTabrosa(args, tabrosa::cli::StandardStreams{});
}
