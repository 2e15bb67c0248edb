#include "commandline/option_help.h"

#include <algorithm>

namespace tabrosa::cli {

namespace {

constexpr std::size_t kHelpColumn = 19;  // where the help of every option starts
constexpr std::size_t kLineWidth = 87;   // within the 90 columns of the paragraphs around them

}  // namespace

std::string OptionNames(char shortName, std::string_view name, std::string_view valueName) {
  std::string names =
      shortName != '\0' ? std::string{'-', shortName, ',', ' '} : std::string(4, ' ');
  names += "--";
  names += name;
  if (!valueName.empty()) {
    names += '=';
    names += valueName;
  }
  return names;
}

std::string OptionHelp(char shortName, std::string_view name, std::string_view valueName,
                       std::string_view help) {
  const std::string indent(kHelpColumn, ' ');
  std::string text = "  " + OptionNames(shortName, name, valueName);
  // At least two spaces between the names and the help, which help2man relies on.
  if (text.size() + 2 > kHelpColumn) {
    text += '\n' + indent;
  } else {
    text.append(kHelpColumn - text.size(), ' ');
  }
  std::size_t column = kHelpColumn;
  while (!help.empty()) {
    const std::string_view word = help.substr(0, help.find(' '));
    help.remove_prefix(std::min(word.size() + 1, help.size()));
    if (word.empty()) continue;
    if (column > kHelpColumn && column + 1 + word.size() > kLineWidth) {
      text += '\n' + indent;
      column = kHelpColumn;
    } else if (column > kHelpColumn) {
      text += ' ';
      ++column;
    }
    text += word;
    column += word.size();
  }
  text += '\n';
  return text;
}

}  // namespace tabrosa::cli
