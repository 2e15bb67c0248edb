#include "tabrosa-format/line_report.h"

#include "commandline/printed_name.h"
#include "fileio/path_names.h"
#include "tabrosa-format/sarif_report.h"

namespace tabrosa::cli {

namespace {

// The tag that tells in a list of warnings which tool gave them.
constexpr std::string_view kTag = " [tabrosa]";

// A workflow command's message: these characters would end it. A property of the command
// (`property`) also may not hold ':' or ',', which part the properties.
std::string GithubEscaped(std::string_view value, bool property) {
  std::string escaped;
  for (char c : value) {
    switch (c) {
      case '%':
        escaped += "%25";
        break;
      case '\r':
        escaped += "%0D";
        break;
      case '\n':
        escaped += "%0A";
        break;
      case ':':
        escaped += property ? "%3A" : ":";
        break;
      case ',':
        escaped += property ? "%2C" : ",";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string GithubProperty(std::string_view value) {
  return GithubEscaped(value, true);
}

std::string GithubMessage(std::string_view value) {
  return GithubEscaped(value, false);
}

// Whether `name` holds a control character that a terminal acts on, which the workflow
// command's escapes do not cover: all but the tab and the line breaks.
bool HoldsTerminalControl(std::string_view name) {
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\t' && c != '\n' && c != '\r') || byte == 0x7f) return true;
  }
  return false;
}

// The name as an annotation's file property: the file's own name, with "/" between its
// folders as the repository names it, escaped as the workflow command wants, so that the
// annotation lands on it. A name with a terminal control is quoted
// as messages quote it first: it names no file then, but reaches no terminal as it is.
std::string GithubFileName(std::string_view given) {
  const std::string name = WithSlashes(given);
  return GithubProperty(HoldsTerminalControl(name) ? QuotedName(name) : name);
}

}  // namespace

std::optional<ReportFormat> ParseReportFormat(std::string_view name) {
  if (name == "gcc") return ReportFormat::kGcc;
  if (name == "github") return ReportFormat::kGithub;
  if (name == "sarif") return ReportFormat::kSarif;
  return std::nullopt;
}

LineReport::LineReport(ReportFormat format)
    : format_(format), findings_(format == ReportFormat::kSarif ? ",\n" : "") {}

std::string LineReport::Opening() const {
  return format_ == ReportFormat::kSarif ? SarifOpening() : std::string();
}

std::string LineReport::Closing() const {
  return format_ == ReportFormat::kSarif ? SarifClosing() : std::string();
}

bool LineReport::Write(FileReport& report, std::string_view name, const LineFinding& finding) {
  report.FoundChange();
  return report.OutputListItem(findings_, Text(name, finding));
}

std::string LineReport::Text(std::string_view name, const LineFinding& finding) const {
  const std::string line = std::to_string(finding.line);
  switch (format_) {
    case ReportFormat::kNames:
      break;
    case ReportFormat::kGcc:
      // A name with a control character or a quote is quoted, as --check prints it.
      return QuotedName(name) + ":" + line + ":1: warning: " + FindingMessage(finding) +
             std::string(kTag) + "\n";
    case ReportFormat::kGithub:
      return "::warning file=" + GithubFileName(name) + ",line=" + line +
             "::" + GithubMessage(FindingMessage(finding) + std::string(kTag)) + "\n";
    case ReportFormat::kSarif:
      return SarifResult(name, finding);
  }
  return std::string();
}

}  // namespace tabrosa::cli
