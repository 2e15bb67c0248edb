#include "fileio/quoted_name.h"

#include <algorithm>

#include "fileio/path_separators.h"

namespace tabrosa {

namespace {

// The bytes that git escapes inside a quoted name.
bool EscapedInQuotes(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F || c == '"' || c == '\\';
}

// Where a backslash parts folders (Windows), no name holds one, and a path with one reads
// back as it is.
bool NeedsQuoting(char c) {
  return EscapedInQuotes(c) && !(c == '\\' && IsPathSeparator(c));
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

// The byte that the short escape `letter` stands for, or nothing: the reverse of ShortEscape.
std::optional<char> ByteOfShortEscape(char letter) {
  for (int byte = 0; byte < 0x80; ++byte) {
    const char c = static_cast<char>(byte);
    if (EscapedInQuotes(c) && ShortEscape(c) == letter) return c;
  }
  return std::nullopt;
}

bool IsOctalDigit(char c) {
  return c >= '0' && c <= '7';
}

}  // namespace

std::string QuotedName(std::string_view name) {
  if (std::none_of(name.begin(), name.end(), NeedsQuoting)) return std::string(name);
  std::string quoted = "\"";
  for (const char c : name) {
    if (!EscapedInQuotes(c)) {
      quoted += c;
      continue;
    }
    quoted += '\\';
    if (const char escape = ShortEscape(c)) {
      quoted += escape;
      continue;
    }
    const auto byte = static_cast<unsigned char>(c);
    quoted += static_cast<char>('0' + (byte >> 6));
    quoted += static_cast<char>('0' + (byte >> 3 & 7));
    quoted += static_cast<char>('0' + (byte & 7));
  }
  quoted += '"';
  return quoted;
}

std::optional<std::string> UnquotedName(std::string_view text) {
  if (!text.starts_with('"')) return std::string(text);
  if (text.size() < 2 || !text.ends_with('"')) return std::nullopt;
  text = text.substr(1, text.size() - 2);
  std::string path;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') return std::nullopt;
    if (text[i] != '\\') {
      path += text[i];
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    if (const auto byte = ByteOfShortEscape(text[i])) {
      path += *byte;
      continue;
    }
    if (i + 3 > text.size() || !std::all_of(text.begin() + i, text.begin() + i + 3, IsOctalDigit)) {
      return std::nullopt;
    }
    const int value = (text[i] - '0') * 64 + (text[i + 1] - '0') * 8 + (text[i + 2] - '0');
    if (value > 0xFF) return std::nullopt;
    path += static_cast<char>(value);
    i += 2;
  }
  return path;
}

std::string NameInMessage(std::string_view name) {
  if (std::any_of(name.begin(), name.end(), NeedsQuoting)) return QuotedName(name);
  return "'" + std::string(name) + "'";
}

}  // namespace tabrosa
