/*
 * Matches one argument at a time against option spellings; the missing flag set by
 * MatchValueOption is what ParseExtOption turns into its usage error.
 */
#include "option_helpers.h"

namespace tabrosa::cli {

bool MatchValueOption(std::string_view name, const std::vector<std::string>& args,
                      std::size_t& index, std::string& value, bool& missing) {
  const std::string_view arg = args[index];
  if (arg == name) {
    if (index + 1 >= args.size()) {
      // Still a match: value and index stay unchanged, and since missing is never cleared here,
      // the caller must start it false.
      missing = true;
    } else {
      value = args[++index];
    }
    return true;
  }
  // The size test keeps arg[name.size()] in range; for "--ext", "--ext=pas" gives "pas", "--ext="
  // an empty value, "--extra" no match.
  if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=') {
    value = std::string(arg.substr(name.size() + 1));
    return true;
  }
  return false;
}

std::optional<CommandAction> InformationRequest(std::string_view arg) {
  if (arg == "-h" || arg == "--help") return CommandAction::ShowHelp;
  if (arg == "--version") return CommandAction::ShowVersion;
  return std::nullopt;
}

std::variant<SourceExtensions, std::string> ParseExtOption(std::string_view value, bool missing) {
  if (missing) return "option '--ext' needs a list of extensions, such as pas,inc";
  auto extensions = SourceExtensions::Parse(value);
  if (!extensions) {
    return "invalid value '" + std::string(value) + "' for --ext: an extension is empty";
  }
  return std::move(*extensions);
}

}  // namespace tabrosa::cli
