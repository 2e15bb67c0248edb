// A program for the tests of RunChild: for each variable its arguments name, writes
// "NAME=value" to standard output when it has one, "NAME" alone when it has none, each ended
// by NUL.
#include <cstdlib>
#include <string>

#include "fileio/file_io.h"
#include "platform/program_start.h"

int main(int argc, char** argv) {
  tabrosa::UseBinaryStandardStreams();
  std::string out;
  for (const std::string& name : tabrosa::ProgramArguments(argc, argv)) {
    out += name;
    if (const char* value = std::getenv(name.c_str())) {
      out += '=';
      out += value;
    }
    out += '\0';
  }
  return tabrosa::WriteAll(1, out).Ok() ? 0 : 1;
}
