// --check --report=FORMAT: one line per line that formatting would change, naming the file,
// the line and what it should be, in a form that editors and CI read. Each format escapes
// names as it needs; the report is written in the order of the files.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "line_changes.h"

namespace tabrosa::cli {

enum class ReportFormat {
  kNames,   // --check alone: the names of the files that would change
  kGcc,     // u.pas:12:1: warning: indentation 3 spaces, expected 4 [tabrosa]
  kGithub,  // ::warning file=u.pas,line=12::indentation 3 spaces, expected 4 [tabrosa]
  kSarif,   // a SARIF 2.1.0 log
};

// "gcc", "github" or "sarif"; nothing for any other name.
std::optional<ReportFormat> ParseReportFormat(std::string_view name);

// A line that formatting would change, owning what it says.
struct LineFinding {
  std::size_t line = 0;     // counted from 1
  bool indentation = true;  // else the line break
  std::size_t spaces = 0;
  std::size_t wantedSpaces = 0;
  std::string_view lineBreak;  // "CR LF", "LF", "CR", or empty for none
  std::string_view wantedLineBreak;
};

struct FileFindings {
  std::string name;  // as messages name the file
  std::vector<LineFinding> lines;
};

// The findings of the file `name` from its changed lines. A line whose indentation changes
// says so; one whose only change is its break says that.
FileFindings FindingsOf(std::string name, const std::vector<LineChange>& changes);

// "indentation 3 spaces, expected 4", "line break CR LF, expected LF", or "no line break at
// the end, expected LF".
std::string FindingMessage(const LineFinding& finding);

// Writes one report over the files of a run, in their order.
class LineReport {
 public:
  explicit LineReport(ReportFormat format) : format_(format) {}

  // What comes before the first file, and after the last.
  std::string Opening() const;
  std::string Closing() const;
  // The lines of one file.
  std::string Lines(const FileFindings& file);

 private:
  ReportFormat format_;
  bool firstResult_ = true;  // SARIF separates its results with commas
};

}  // namespace tabrosa::cli
