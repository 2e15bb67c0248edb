// A program for the tests of RunChild: writes each argument it got, ended by NUL, to standard
// output, copies standard input to standard error, and exits with the number of arguments.
#include "fileio/file_io.h"
#include "platform/program_start.h"

int main(int argc, char** argv) {
  tabrosa::UseBinaryStandardStreams();
  const std::vector<std::string> args = tabrosa::ProgramArguments(argc, argv);
  std::string out;
  for (const std::string& arg : args) {
    out += arg;
    out += '\0';
  }
  std::string in;
  if (!tabrosa::ReadAll(0, in).Ok() || !tabrosa::WriteAll(1, out).Ok() ||
      !tabrosa::WriteAll(2, in).Ok()) {
    return 255;
  }
  return static_cast<int>(args.size());
}
