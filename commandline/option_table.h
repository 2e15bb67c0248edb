// Options declared once, in a table: each with its names, its value, its help and what it
// does. The same table reads the command line and writes the options part of --help
// (option_help.h), so that the two cannot drift apart. Both command-line programs declare
// their options with it.
//
// How arguments are read: "--name=value" or "--name value"; a short option's value may also
// follow it directly ("-j4", "-j=4") or as the next argument; options and operands may be
// mixed; "--" ends the options; a lone "-" is an operand (standard input), unless the table
// says otherwise. An option that asks for help or the version acts at once, whatever follows.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tabrosa::cli {

enum class CommandAction { Format, ShowHelp, ShowVersion, UsageError };

// What is wrong with a command line, without the program's name: the program adds its name
// and where to find help.
struct UsageError {
  std::string message;
};

// What a command line asks for: to run with `options`, help, the version, or nothing because
// of a usage error.
template <typename Options>
struct ParseResult {
  CommandAction action = CommandAction::Format;
  Options options;   // for Format
  UsageError error;  // for UsageError
};

template <typename Options>
ParseResult<Options> Refused(UsageError error) {
  return {CommandAction::UsageError, Options(), std::move(error)};
}

// The value given to an option, with the words to refuse it.
class OptionValue {
 public:
  OptionValue(std::string_view optionName, std::string_view needs, std::string_view text)
      : optionName_(optionName), needs_(needs), text_(text) {}

  std::string_view Text() const { return text_; }
  // "option '--NAME' needs <what it needs>": for a missing value, or one that cannot be used.
  UsageError Needs() const;
  // "invalid value '<text>' for --NAME: <why>"
  UsageError Invalid(std::string_view why) const;

 private:
  std::string_view optionName_;
  std::string_view needs_;
  std::string_view text_;
};

template <typename Target>
using OptionSetter = std::function<std::optional<UsageError>(Target&, const OptionValue&)>;

// One option of a table. `Target` is what the options of a command line are collected in.
template <typename Target>
struct Option {
  std::string_view name{};       // the long name, without "--"
  std::string_view alias{};      // another long name for the same; its help sentence says so
  char shortName = '\0';         // none when '\0'
  std::string_view valueName{};  // the value as --help names it ("N", "LIST"); empty: no value
  std::string needs{};           // what a missing value should be: "option '--NAME' needs ..."
  std::string_view help{};       // one paragraph, which --help wraps
  // Applies the option, with its value, to the target; answers the usage error when the
  // value cannot be used. Empty for an option that acts at once.
  OptionSetter<Target> apply{};
  // ShowHelp or ShowVersion: the option acts at once, whatever follows it. Format for the
  // others.
  CommandAction request = CommandAction::Format;
};

template <typename Target>
struct OptionTable {
  std::vector<Option<Target>> options;
  // Takes an argument before "--" that is not an option.
  std::function<std::optional<UsageError>(Target&, const std::string&)> operand;
  // Takes each argument after "--".
  std::function<void(Target&, const std::string&)> afterOptions;
  // Whether a lone "-" is an operand; otherwise it is an unknown option.
  bool dashIsOperand = true;
};

// -h and --help.
template <typename Target>
Option<Target> HelpOption() {
  return {.name = "help",
          .shortName = 'h',
          .help = "show this help and exit",
          .request = CommandAction::ShowHelp};
}

// --version.
template <typename Target>
Option<Target> VersionOption() {
  return {.name = "version",
          .help = "show the version and exit",
          .request = CommandAction::ShowVersion};
}

// The setter of an option without a value that sets `flag`.
template <typename Target>
OptionSetter<Target> Sets(bool Target::*flag) {
  return [flag](Target& target, const OptionValue&) -> std::optional<UsageError> {
    target.*flag = true;
    return std::nullopt;
  };
}

// The pieces of ParseOptions that do not depend on the target.

// How an argument spells one option.
struct OptionSpelling {
  bool matches = false;
  std::optional<std::string_view> value;  // given in the same argument
};

// Whether `arg` is the option with these names; for an option with a value, the value given
// in the same argument.
OptionSpelling SpellingOf(std::string_view arg, std::string_view name, std::string_view alias,
                          char shortName, bool takesValue);

// Whether `arg` is an operand rather than an option.
bool IsOperand(std::string_view arg, bool dashIsOperand);

UsageError UnknownOption(std::string_view arg);

// The option of `table` that `arg` spells, with the value given in the same argument;
// nothing for an unknown option.
template <typename Target>
std::optional<std::pair<const Option<Target>*, OptionSpelling>> FindOption(
    const OptionTable<Target>& table, std::string_view arg) {
  for (const Option<Target>& option : table.options) {
    const OptionSpelling spelling =
        SpellingOf(arg, option.name, option.alias, option.shortName, !option.valueName.empty());
    if (spelling.matches) return std::pair{&option, spelling};
  }
  return std::nullopt;
}

// Reads `args`, the arguments after the program name, with `table`: stops at the first usage
// error, or at an option that acts at once.
template <typename Target>
ParseResult<Target> ParseOptions(const OptionTable<Target>& table,
                                 const std::vector<std::string>& args) {
  ParseResult<Target> result;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      while (++i < args.size()) table.afterOptions(result.options, args[i]);
      break;
    }
    if (IsOperand(arg, table.dashIsOperand)) {
      if (auto error = table.operand(result.options, arg)) return Refused<Target>(*error);
      continue;
    }
    const auto found = FindOption(table, arg);
    if (!found) return Refused<Target>(UnknownOption(arg));
    const auto& [option, spelling] = *found;
    if (option->request != CommandAction::Format) {
      result.action = option->request;
      return result;
    }
    std::string_view text;
    if (spelling.value) {
      text = *spelling.value;
    } else if (!option->valueName.empty()) {
      if (i + 1 == args.size()) {
        return Refused<Target>(OptionValue(option->name, option->needs, {}).Needs());
      }
      text = args[++i];
    }
    const OptionValue value(option->name, option->needs, text);
    if (auto error = option->apply(result.options, value)) return Refused<Target>(*error);
  }
  return result;
}

}  // namespace tabrosa::cli
