// What a command-line program sets up first: its arguments as UTF-8 text and its standard
// streams as streams of bytes, the same on every system.
#pragma once

#include <string>
#include <vector>

namespace tabrosa {

// The arguments after the program's name, in UTF-8. On Windows they are read from the
// process's UTF-16 command line, so that any name survives whatever the code page; `argv` is
// used elsewhere.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Makes standard input, output and error carry bytes unchanged: no CR added before LF, no
// Ctrl+Z taken for the end. Systems without a text mode need nothing.
void UseBinaryStandardStreams();

}  // namespace tabrosa
