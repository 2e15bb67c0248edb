// The options part of --help, made from the option table: each option's names, then its
// help wrapped in a column beside them.
#pragma once

#include <string>
#include <string_view>

#include "commandline/option_table.h"

namespace tabrosa::cli {

// How the help names an option: "-j, --jobs=N", or "    --check" without a short name.
std::string OptionNames(char shortName, std::string_view name, std::string_view valueName);

// The lines of one option: "  -j, --jobs=N     format N files..." with the help wrapped;
// names too wide for their column get a line of their own.
std::string OptionHelp(char shortName, std::string_view name, std::string_view valueName,
                       std::string_view help);

// Every option of `table`, in its order.
template <typename Target>
std::string OptionsHelp(const OptionTable<Target>& table) {
  std::string text;
  for (const Option<Target>& option : table.options) {
    text += OptionHelp(option.shortName, option.name, option.valueName, option.help);
  }
  return text;
}

}  // namespace tabrosa::cli
