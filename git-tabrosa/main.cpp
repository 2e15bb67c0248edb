// git-tabrosa: re-indents the lines changed since a commit; git runs it as `git tabrosa`.
#include "fileio/temporary_file_removal.h"
#include "git-tabrosa/git_tabrosa_command.h"
#include "platform/program_start.h"
#include "platform/signals.h"

int main(int argc, char** argv) {
  tabrosa::UseBinaryStandardStreams();
  // git may stop reading before it has all its input; that is reported, not fatal.
  tabrosa::SurviveClosedPipes();
  tabrosa::PrepareTemporaryFileRemoval();
  return tabrosa::cli::RunGitTabrosa(tabrosa::ProgramArguments(argc, argv),
                                     tabrosa::cli::StandardStreams{});
}
