// The command line of tabrosa-format: what the user asked for, or what is wrong with it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "commandline/option_table.h"
#include "engine/format.h"
#include "formatting/line_ranges.h"
#include "selection/file_selection.h"
#include "selection/source_extensions.h"
#include "tabrosa-format/eol_option.h"
#include "tabrosa-format/line_report.h"

namespace tabrosa::cli {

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
  // --assume-filename: how messages and reports name standard input; empty for "<stdin>".
  std::string assumedName;
  // What Check prints: the names of the files, or a line for each line that would change.
  ReportFormat report = ReportFormat::kNames;
};

using ParsedCommandLine = ParseResult<CommandOptions>;

// What the options say one by one, before the rules between them make CommandOptions of it.
struct GivenOptions {
  CommandOptions options;
  bool inPlace = false;
  bool check = false;
  bool stats = false;
  bool diff = false;
  bool project = false;
  bool eolGiven = false;
  bool extGiven = false;
  bool reportGiven = false;
  // --start-line and --end-line in the order given, paired when the options are settled.
  std::vector<std::size_t> startLines;
  std::vector<std::size_t> endLines;
};

// Every option of tabrosa-format: what reads the command line and what --help shows.
const OptionTable<GivenOptions>& FormatOptionTable();

// `args` are the arguments after the program name. Options and files may be mixed; "--" ends
// the options. --help and --version act at once, whatever follows them.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

std::string HelpText();
std::string VersionText();

}  // namespace tabrosa::cli
