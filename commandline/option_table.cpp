#include "commandline/option_table.h"

#include "fileio/quoted_name.h"

namespace tabrosa::cli {

UsageError OptionValue::Needs() const {
  return {"option '--" + std::string(optionName_) + "' needs " + std::string(needs_)};
}

UsageError OptionValue::Invalid(std::string_view why) const {
  // What was typed is quoted as names are: a line break in it must not split the message.
  return {"invalid value " + NameInMessage(text_) + " for --" + std::string(optionName_) + ": " +
          std::string(why)};
}

namespace {

// Whether `arg` is `spelt` ("--name" or "-n") alone, or followed by a value for an option
// that takes one: after "=", or right after a short name.
OptionSpelling SpellingOfName(std::string_view arg, std::string_view spelt, bool takesValue,
                              bool isShort) {
  if (!arg.starts_with(spelt)) return {};
  arg.remove_prefix(spelt.size());
  if (arg.empty()) return {true, std::nullopt};
  if (!takesValue) return {};
  if (arg.starts_with('=')) return {true, arg.substr(1)};
  if (isShort) return {true, arg};
  return {};
}

}  // namespace

OptionSpelling SpellingOf(std::string_view arg, std::string_view name, std::string_view alias,
                          char shortName, bool takesValue) {
  for (const std::string_view longName : {name, alias}) {
    if (longName.empty()) continue;
    const std::string spelt = "--" + std::string(longName);
    if (OptionSpelling spelling = SpellingOfName(arg, spelt, takesValue, false); spelling.matches) {
      return spelling;
    }
  }
  if (shortName == '\0') return {};
  return SpellingOfName(arg, std::string{'-', shortName}, takesValue, true);
}

bool IsOperand(std::string_view arg, bool dashIsOperand) {
  return !arg.starts_with('-') || (arg == "-" && dashIsOperand);
}

UsageError UnknownOption(std::string_view arg) {
  return {"unknown option " + NameInMessage(arg)};
}

}  // namespace tabrosa::cli
