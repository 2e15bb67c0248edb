/*
 * Prepares a file name for output, ended either by a newline or by a null character. Before a
 * newline the name is quoted if needed, so a line break inside it cannot split the entry in two.
 */
#include "printed_name.h"

#include <algorithm>

namespace tabrosa::cli {

namespace {

bool NeedsQuoting(char c) {
  // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass for a control
  // character without this cast.
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F || c == '"' || c == '\\';
}

// The short escape C has for `c`, or 0.
char ShortEscape(char c) {
  switch (c) {
    case '\a':
      return 'a';
    case '\b':
      return 'b';
    case '\t':
      return 't';
    case '\n':
      return 'n';
    case '\v':
      return 'v';
    case '\f':
      return 'f';
    case '\r':
      return 'r';
    case '"':
      return '"';
    case '\\':
      return '\\';
    default:
      return 0;
  }
}

}  // namespace

std::string QuotedName(std::string_view name) {
  if (std::none_of(name.begin(), name.end(), NeedsQuoting)) return std::string(name);
  std::string quoted = "\"";
  for (const char c : name) {
    if (!NeedsQuoting(c)) {
      quoted += c;
      continue;
    }
    quoted += '\\';
    if (const char escape = ShortEscape(c)) {
      quoted += escape;
      continue;
    }
    const auto byte = static_cast<unsigned char>(c);
    // Always three octal digits: 0x1B gives 0, 3, 3 and so \033.
    quoted += static_cast<char>('0' + (byte >> 6));
    quoted += static_cast<char>('0' + (byte >> 3 & 7));
    quoted += static_cast<char>('0' + (byte & 7));
  }
  quoted += '"';
  return quoted;
}

std::string PrintedName(std::string_view name, bool nullTerminated) {
  if (nullTerminated) {
    // A path cannot contain a null character, so the raw name needs no quoting here.
    std::string line(name);
    line += '\0';
    return line;
  }
  std::string line = QuotedName(name);
  line += '\n';
  return line;
}

}  // namespace tabrosa::cli
