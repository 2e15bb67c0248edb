/*
 * Builds one entry of a name listing, terminator included.
 */
#include "commandline/printed_name.h"

namespace tabrosa::cli {

std::string PrintedName(std::string_view name, bool nullTerminated) {
  if (nullTerminated) {
    // Needs no quoting: a file name cannot hold NUL.
    std::string line(name);
    line += '\0';
    return line;
  }
  std::string line = QuotedName(name);
  line += '\n';
  return line;
}

}  // namespace tabrosa::cli
