// The command line of tabrosa-format: what the user asked for, or what is wrong with it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "format.h"
#include "line_breaks.h"

namespace tabrosa::cli {

inline constexpr std::string_view kProgramName = "tabrosa-format";
// The file name that stands for standard input (and, when printing, standard output).
inline constexpr std::string_view kStandardInputName = "-";

enum class FormatMode {
  Print,    // formatted text to standard output
  InPlace,  // rewrite each file
  Check,    // list the files whose formatting would change
  Stats,    // print the statistics report of each file
  Project,  // format the .pas files of a folder into its subfolder "Tabrosa"
};

struct CommandOptions {
  FormatMode mode = FormatMode::Print;
  EolChoice eol = EolChoice::Keep;
  // Which implementation formats: a diagnostic switch, both give the same bytes.
  FormatEngine engine = FormatEngine::kFast;
  // In the order given; never empty after parsing (no file means standard input), except
  // for Project, which takes none.
  std::vector<std::string> files;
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

// `args` are the arguments after the program name. Options and files may be mixed; "--" ends
// the options. --help and --version act at once, whatever follows them.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

std::string HelpText();
std::string VersionText();

}  // namespace tabrosa::cli
