/*
 * Turns a path into its quoted form for a diff header and back. Both directions search the one
 * table kShortEscapes, by byte when quoting and by letter when unquoting, and fall back to three
 * octal digits for a byte without a short escape. Quoting cannot fail, while unquoting checks
 * every escape and answers nothing at the first malformed one.
 */
#include "diff_path_quoting.h"

#include <algorithm>
#include <array>

namespace tabrosa::cli {

namespace {

// The short escapes, as C and git write them.
struct ShortEscape {
  char letter;
  char byte;
};
constexpr std::array<ShortEscape, 9> kShortEscapes = {{{'a', '\a'},
                                                       {'b', '\b'},
                                                       {'t', '\t'},
                                                       {'n', '\n'},
                                                       {'v', '\v'},
                                                       {'f', '\f'},
                                                       {'r', '\r'},
                                                       {'"', '"'},
                                                       {'\\', '\\'}}};

// Bytes from 0x80 up are not escaped, so UTF-8 names stay readable.
bool NeedsEscape(unsigned char c) {
  return c < 0x20 || c == 0x7F || c == '"' || c == '\\';
}

bool IsOctalDigit(char c) {
  return c >= '0' && c <= '7';
}

}  // namespace

std::string QuoteDiffPath(std::string_view path) {
  if (std::none_of(path.begin(), path.end(),
                   [](char c) { return NeedsEscape(static_cast<unsigned char>(c)); })) {
    return std::string(path);
  }
  std::string quoted = "\"";
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (!NeedsEscape(byte)) {
      quoted += c;
      continue;
    }
    quoted += '\\';
    const auto escape = std::find_if(kShortEscapes.begin(), kShortEscapes.end(),
                                     [&](const ShortEscape& e) { return e.byte == c; });
    if (escape != kShortEscapes.end()) {
      quoted += escape->letter;
    } else {
      // Three digits are written even for small values, so a digit that follows in the name is not
      // taken into the escape: 0x7F gives 1, 7, 7 and so \177, and 0x01 gives \001.
      quoted += static_cast<char>('0' + (byte >> 6));
      quoted += static_cast<char>('0' + ((byte >> 3) & 7));
      quoted += static_cast<char>('0' + (byte & 7));
    }
  }
  quoted += '"';
  return quoted;
}

std::optional<std::string> UnquoteDiffPath(std::string_view text) {
  if (!text.starts_with('"')) return std::string(text);
  // A lone quote both starts and ends the text, so the size is checked before two characters are
  // cut off.
  if (text.size() < 2 || !text.ends_with('"')) return std::nullopt;
  text = text.substr(1, text.size() - 2);
  std::string path;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') return std::nullopt;
    if (text[i] != '\\') {
      path += text[i];
      continue;
    }
    // A backslash at the end has nothing to escape, as in "a\" once its outer quotes are gone.
    if (++i == text.size()) return std::nullopt;
    const auto escape = std::find_if(kShortEscapes.begin(), kShortEscapes.end(),
                                     [&](const ShortEscape& e) { return e.letter == text[i]; });
    if (escape != kShortEscapes.end()) {
      path += escape->byte;
      continue;
    }
    // No short escape uses an octal digit as its letter, so the table search above cannot claim
    // one of these.
    if (i + 3 > text.size() || !std::all_of(text.begin() + i, text.begin() + i + 3, IsOctalDigit)) {
      return std::nullopt;
    }
    // \101 gives 64 + 0 + 1 = 65, the letter A; \400 would give 256, which no byte holds.
    const int value = (text[i] - '0') * 64 + (text[i + 1] - '0') * 8 + (text[i + 2] - '0');
    if (value > 0xFF) return std::nullopt;
    path += static_cast<char>(value);
    // The loop's own ++i steps over the third digit.
    i += 2;
  }
  return path;
}

}  // namespace tabrosa::cli
