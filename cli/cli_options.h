// The command line of tabrosa-format: what the user asked for, or what is wrong with it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "file_selection.h"
#include "format.h"
#include "line_breaks.h"
#include "line_ranges.h"
#include "source_extensions.h"

namespace tabrosa::cli {

inline constexpr std::string_view kProgramName = "tabrosa-format";
// The file name that stands for standard input (and, when printing, standard output).
inline constexpr std::string_view kStandardInputName = "-";
// How messages and --check name standard input.
inline constexpr std::string_view kStandardInputLabel = "<stdin>";

enum class FormatMode {
  Print,    // formatted text to standard output
  InPlace,  // rewrite each file
  Check,    // list the files whose formatting would change
  Diff,     // show what formatting would change, as a unified diff
  Stats,    // print the statistics report of each file
  Project,  // format the .pas files of a folder into its subfolder "Tabrosa"
};

struct CommandOptions {
  FormatMode mode = FormatMode::Print;
  EolChoice eol = EolChoice::Keep;
  // Which implementation formats: a diagnostic switch, both give the same bytes.
  FormatEngine engine = FormatEngine::kFast;
  // In the order given; never empty after parsing (no file means standard input), except
  // for Project, which takes none, and when file lists name the files.
  std::vector<std::string> files;
  // Read after the files, in the order given.
  std::vector<FileList> fileLists;
  // What a folder walk takes.
  SourceExtensions extensions = SourceExtensions::Default();
  unsigned jobs = 0;  // threads; 0 for one per available core
  // Only these lines get new leading spaces; empty for every line.
  std::vector<LineRange> lineRanges;
  std::string projectFolder;  // for Project
  // -z: the names that Check and Project print end with NUL instead of a line break.
  bool nullTerminated = false;
};

enum class CommandAction { Format, ShowHelp, ShowVersion, UsageError };

struct ParsedCommandLine {
  CommandAction action = CommandAction::Format;
  CommandOptions options;
  std::string error;  // for UsageError: what is wrong, without the program name
};

// Options that take a value accept it as "--name=value" or as the next argument.
// Answers whether args[index] is option `name`; `value` receives its value, `missing` is set
// when the value should follow but the arguments end. `index` moves past a value taken.
bool MatchValueOption(std::string_view name, const std::vector<std::string>& args,
                      std::size_t& index, std::string& value, bool& missing);

// ShowHelp for -h and --help, ShowVersion for --version; nothing for any other argument.
std::optional<CommandAction> InformationRequest(std::string_view arg);

// The extensions of "--ext=`value`", or the usage error.
std::variant<SourceExtensions, std::string> ParseExtOption(std::string_view value, bool missing);

// `args` are the arguments after the program name. Options and files may be mixed; "--" ends
// the options. --help and --version act at once, whatever follows them.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

std::string HelpText();
std::string VersionText();

}  // namespace tabrosa::cli
