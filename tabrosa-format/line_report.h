// --check --report=FORMAT: one line per line that formatting would change, naming the file,
// the line and what it should be, in a form that editors and CI read. Each format escapes
// names as it needs; the report is written in the order of the files.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "line_finding.h"

namespace tabrosa::cli {

enum class ReportFormat {
  kNames,   // --check alone: the names of the files that would change
  kGcc,     // u.pas:12:1: warning: indentation 3 spaces, expected 4 [tabrosa]
  kGithub,  // ::warning file=u.pas,line=12::indentation 3 spaces, expected 4 [tabrosa]
  kSarif,   // a SARIF 2.1.0 log
};

// "gcc", "github" or "sarif"; nothing for any other name.
std::optional<ReportFormat> ParseReportFormat(std::string_view name);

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
