// --check --report=FORMAT: one line per line that formatting would change, naming the file,
// the line and what it should be, in a form that editors and CI read. Each format escapes
// names as it needs; the report is written in the order of the files.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "commandline/file_report.h"
#include "tabrosa-format/line_finding.h"

namespace tabrosa::cli {

enum class ReportFormat {
  kNames,   // --check alone: the names of the files that would change
  kGcc,     // u.pas:12:1: warning: indentation 3 spaces, expected 4 [tabrosa]
  kGithub,  // ::warning file=u.pas,line=12::indentation 3 spaces, expected 4 [tabrosa]
  kSarif,   // a SARIF 2.1.0 log
};

// "gcc", "github" or "sarif"; nothing for any other name.
std::optional<ReportFormat> ParseReportFormat(std::string_view name);

// Writes one report over the files of a run, in their order, a finding at a time as the
// files' formatted texts are compared with them: nothing of a file's findings is held.
class LineReport {
 public:
  explicit LineReport(ReportFormat format);

  // What comes before the first file, and after the last.
  std::string Opening() const;
  std::string Closing() const;
  // Adds the finding of the file `name` to that file's `report`: a line, or a SARIF result.
  // The reports of several files may be written at once, on several threads; their findings
  // come out in the order of the files. False when no more is wanted.
  bool Write(FileReport& report, std::string_view name, const LineFinding& finding);

  // The text of one finding, without what separates it from the finding before.
  std::string Text(std::string_view name, const LineFinding& finding) const;

 private:
  ReportFormat format_;
  OutputList findings_;  // SARIF separates its results with commas
};

}  // namespace tabrosa::cli
