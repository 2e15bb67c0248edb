// git-tabrosa: re-indents the lines changed since a commit; git runs it as `git tabrosa`.
#include "git_tabrosa_command.h"
#include "program_start.h"
#include "signals.h"
#include "temporary_file_removal.h"

int main(int argc, char** argv) {
  tabrosa::UseBinaryStandardStreams();
  // git may stop reading before it has all its input; that is reported, not fatal.
  tabrosa::SurviveClosedPipes();
  tabrosa::PrepareTemporaryFileRemoval();
  return tabrosa::cli::RunGitTabrosa(tabrosa::ProgramArguments(argc, argv),
                                     tabrosa::cli::StandardStreams{});
}
