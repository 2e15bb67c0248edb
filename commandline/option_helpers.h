// Pieces of option parsing that both command-line programs use.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "source_extensions.h"

namespace tabrosa::cli {

enum class CommandAction { Format, ShowHelp, ShowVersion, UsageError };

// Options that take a value accept it as "--name=value" or as the next argument.
// Answers whether args[index] is option `name`; `value` receives its value, `missing` is set
// when the value should follow but the arguments end. `index` moves past a value taken.
bool MatchValueOption(std::string_view name, const std::vector<std::string>& args,
                      std::size_t& index, std::string& value, bool& missing);

// ShowHelp for -h and --help, ShowVersion for --version; nothing for any other argument.
std::optional<CommandAction> InformationRequest(std::string_view arg);

// The extensions of "--ext=`value`", or the usage error.
std::variant<SourceExtensions, std::string> ParseExtOption(std::string_view value, bool missing);

}  // namespace tabrosa::cli
