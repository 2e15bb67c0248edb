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

// "." + `forName` (cut to 100 characters, so that the name stays within the system's limit)
// + ".tabrosa-" + a random ending.
template <typename Char>
std::basic_string<Char> TemporaryNameFor(std::basic_string_view<Char> forName,
                                         std::random_device& random) {
  static constexpr std::string_view kTag = ".tabrosa-";
  std::basic_string<Char> name(1, Char('.'));
  name += forName.substr(0, 100);
  for (const char c : kTag) name += Char(c);
  return name + RandomNameEnding<Char>(random);
}

}  // namespace tabrosa
