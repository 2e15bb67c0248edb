// How a temporary file written in place of another is named, on every system: hidden where
// dot-names are, recognisable as this program's, and unique by a random ending.
#pragma once

#include <random>
#include <string>
#include <string_view>

namespace tabrosa {

// Six random letters and digits, in bytes or in UTF-16, as the system names files.
template <typename Char>
std::basic_string<Char> RandomNameEnding(std::random_device& random) {
  static constexpr std::string_view kLetters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::basic_string<Char> ending;
  unsigned long long bits = (static_cast<unsigned long long>(random()) << 32) | random();
  for (int i = 0; i < 6; ++i) {
    ending += Char(kLetters[bits % kLetters.size()]);
    bits /= kLetters.size();
  }
  return ending;
}

// What the temporary file's name starts with: "." + `forName` (cut to 100 characters, so that
// the name stays within the system's limit) + ".tabrosa-".
template <typename Char>
std::basic_string<Char> TemporaryNamePrefix(std::basic_string_view<Char> forName) {
  static constexpr std::string_view kTag = ".tabrosa-";
  std::basic_string<Char> name(1, Char('.'));
  name += forName.substr(0, 100);
  for (const char c : kTag) name += Char(c);
  return name;
}

// The prefix and a random ending.
template <typename Char>
std::basic_string<Char> TemporaryNameFor(std::basic_string_view<Char> forName,
                                         std::random_device& random) {
  return TemporaryNamePrefix(forName) + RandomNameEnding<Char>(random);
}

// Where the system's replacement keeps the old file for a moment (Windows): the temporary
// file's name + "-old-" + a random ending.
inline constexpr std::string_view kBackupTag = "-old-";

// Whether `name` is one that a rewrite of `forName` gives its temporary file, or the old file
// while it replaces it.
template <typename Char>
bool IsTemporaryNameFor(std::basic_string_view<Char> name, std::basic_string_view<Char> forName) {
  const std::basic_string<Char> prefix = TemporaryNamePrefix(forName);
  if (!name.starts_with(prefix)) return false;
  name.remove_prefix(prefix.size());
  const auto ending = [](std::basic_string_view<Char> text) {
    if (text.size() != 6) return false;
    for (const Char c : text) {
      if (!((c >= Char('A') && c <= Char('Z')) || (c >= Char('a') && c <= Char('z')) ||
            (c >= Char('0') && c <= Char('9')))) {
        return false;
      }
    }
    return true;
  };
  if (name.size() == 6) return ending(name);
  if (name.size() != 6 + kBackupTag.size() + 6 || !ending(name.substr(0, 6))) return false;
  for (std::size_t i = 0; i < kBackupTag.size(); ++i) {
    if (name[6 + i] != Char(kBackupTag[i])) return false;
  }
  return ending(name.substr(6 + kBackupTag.size()));
}

}  // namespace tabrosa
