/*
 * Builds a SARIF log as three pieces of text that are valid JSON only when joined in order: the
 * opening ends inside the results array, the results follow with separators that the caller adds,
 * and the closing ends what was left open. The tool and each result are built as JSON values, so
 * the library does their escaping; only the frame around them is written by hand.
 */
#include "tabrosa-format/sarif_report.h"

#include <nlohmann/json.hpp>

#include "fileio/path_names.h"
#include "fileio/path_separators.h"

namespace tabrosa::cli {

namespace {

using nlohmann::json;

constexpr std::string_view kSchema = "https://json.schemastore.org/sarif-2.1.0.json";
constexpr std::string_view kIndentationRule = "indentation";
constexpr std::string_view kLineBreakRule = "line-break";

// A name from a file system need not be UTF-8: bytes that are not are replaced, not refused.
std::string Dumped(const json& value) {
  // An indent of -1 gives the compact form, which keeps each result on one line.
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

json Rule(std::string_view id, std::string_view description) {
  return {{"id", id},
          {"shortDescription", {{"text", description}}},
          {"defaultConfiguration", {{"level", "warning"}}}};
}

}  // namespace

std::string PathUri(std::string_view given) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const std::string slashed = WithSlashes(given);
  std::string_view path = slashed;
  std::string uri;
  if (StartsWithDrive(path)) {
    // "C:/src/u.pas" is the URI "file:///C:/src/u.pas", its drive's colon as it is.
    uri = "file:///" + std::string(path.substr(0, 2));
    // Leaves "/src/u.pas" for the loop, which would write the drive's colon as "%3A".
    path.remove_prefix(2);
  } else if (!path.empty() && path.front() == '/') {
    uri = "file://";
  }
  for (const char c : path) {
    // Where char is signed, a byte above 0x7F would be negative and index outside kHex.
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
        (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
      uri += c;
    } else {
      uri += '%';
      // High half first: a space, 0x20, becomes "%20".
      uri += kHex[byte >> 4];
      uri += kHex[byte & 15];
    }
  }
  return uri;
}

std::string SarifOpening() {
  const json tool = {
      {"driver",
       {{"name", "tabrosa-format"},
        {"version", TABROSA_VERSION},
        {"rules",
         {Rule(kIndentationRule,
               "A line's leading spaces differ from one space per open nesting level."),
          Rule(kLineBreakRule,
               "A line's break differs from the one the file is written with.")}}}}};
  return "{\"$schema\":" + Dumped(kSchema) +
         ",\"version\":\"2.1.0\",\"runs\":[{\"tool\":" + Dumped(tool) + ",\"results\":[\n";
}

std::string SarifResult(std::string_view file, const LineFinding& finding) {
  const json location = {{"physicalLocation",
                          {{"artifactLocation", {{"uri", PathUri(file)}}},
                           {"region", {{"startLine", finding.line}, {"startColumn", 1}}}}}};
  // The index is the rule's position in the list that SarifOpening writes, so the order there and
  // the numbers here must change together.
  return Dumped({{"ruleId", finding.indentation ? kIndentationRule : kLineBreakRule},
                 {"ruleIndex", finding.indentation ? 0 : 1},
                 {"level", "warning"},
                 {"message", {{"text", FindingMessage(finding)}}},
                 {"locations", json::array({location})}});
}

std::string SarifClosing() {
  // Closes, in turn, the results array, the run, the runs array and the log.
  return "\n]}]}\n";
}

}  // namespace tabrosa::cli
