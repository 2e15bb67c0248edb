// --check --report: the line each format prints for a line that would change, names escaped
// as each format needs, and a SARIF log of the shape its schema requires, whichever file's
// findings are written first.
#include "tabrosa-format/line_report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "runner/item_turn.h"
#include "tabrosa-format/sarif_report.h"

namespace tabrosa::cli {
namespace {

using nlohmann::json;

// Line 12 has 3 spaces and should have 4; line 13 ends in CR LF and should in LF; line 14
// has no break at all.
std::vector<LineFinding> Findings() {
  return {FindingOf({11, 3, 4, "\n", "\n"}), FindingOf({12, 1, 1, "\r\n", "\n"}),
          FindingOf({13, 1, 0, "", "\n"})};
}

// Standard output in a temporary file, read back.
class CapturedOutput {
 public:
  CapturedOutput() : file_(std::tmpfile(), &std::fclose) {}
  StandardStreams Streams() const { return {0, fileno(file_.get()), 2}; }
  std::string Text() const {
    std::string text;
    std::rewind(file_.get());
    char buffer[4096];
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, file_.get())) {
      text.append(buffer, got);
    }
    return text;
  }

 private:
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
};
TEST(FindingMessage, SaysWhatTheLineHasAndShouldHave) {
  const std::vector<std::pair<LineChange, std::string>> cases = {
      {{0, 3, 4, "\n", "\n"}, "indentation 3 spaces, expected 4"},
      {{0, 1, 0, "\n", "\n"}, "indentation 1 space, expected 0"},
      {{0, 0, 1, "\n", "\n"}, "indentation 0 spaces, expected 1"},
      {{0, 2, 2, "\r\n", "\n"}, "line break CR LF, expected LF"},
      {{0, 2, 2, "\r", "\r\n"}, "line break CR, expected CR LF"},
      {{0, 2, 2, "", "\r"}, "no line break at the end, expected CR"},
      // Both change: the indentation is what a reader fixes first.
      {{0, 2, 1, "\r\n", "\n"}, "indentation 2 spaces, expected 1"},
  };
  for (const auto& [change, message] : cases) {
    const LineFinding finding = FindingOf(change);
    EXPECT_EQ(finding.line, 1u);
    EXPECT_EQ(FindingMessage(finding), message);
  }
}

struct FormatCase {
  ReportFormat format;
  std::string name;
  std::string expected;
};

TEST(LineReport, WritesALineForEachFinding) {
  // Where a backslash parts folders (Windows), the workflow command gets "/" for it.
#ifdef _WIN32
  const std::string backslashed = "a/b";
#else
  const std::string backslashed = "a\\b";
#endif
  const std::string newLine = "::warning file=new%0Aline \"" + backslashed + "\".pas,line=";
  const std::vector<FormatCase> cases = {
      {ReportFormat::kGcc, "src/u.pas",
       "src/u.pas:12:1: warning: indentation 3 spaces, expected 4 [tabrosa]\n"
       "src/u.pas:13:1: warning: line break CR LF, expected LF [tabrosa]\n"
       "src/u.pas:14:1: warning: indentation 1 space, expected 0 [tabrosa]\n"},
      // A name the quickfix parser would misread is quoted as --check quotes it.
      {ReportFormat::kGcc, "a\nb.pas",
       "\"a\\nb.pas\":12:1: warning: indentation 3 spaces, expected 4 [tabrosa]\n"
       "\"a\\nb.pas\":13:1: warning: line break CR LF, expected LF [tabrosa]\n"
       "\"a\\nb.pas\":14:1: warning: indentation 1 space, expected 0 [tabrosa]\n"},
      {ReportFormat::kGithub, "src/u.pas",
       "::warning file=src/u.pas,line=12::indentation 3 spaces, expected 4 [tabrosa]\n"
       "::warning file=src/u.pas,line=13::line break CR LF, expected LF [tabrosa]\n"
       "::warning file=src/u.pas,line=14::indentation 1 space, expected 0 [tabrosa]\n"},
      // A workflow command's property escapes % : and ,.
      {ReportFormat::kGithub, "50%,a:b.pas",
       "::warning file=50%25%2Ca%3Ab.pas,line=12::indentation 3 spaces, expected 4 [tabrosa]\n"
       "::warning file=50%25%2Ca%3Ab.pas,line=13::line break CR LF, expected LF [tabrosa]\n"
       "::warning file=50%25%2Ca%3Ab.pas,line=14::indentation 1 space, expected 0 [tabrosa]\n"},
      // The workflow command's escapes name a file whose name holds a line break, a quote or
      // a backslash as it is.
      {ReportFormat::kGithub, "new\nline \"a\\b\".pas",
       newLine + "12::indentation 3 spaces, expected 4 [tabrosa]\n" + newLine +
           "13::line break CR LF, expected LF [tabrosa]\n" + newLine +
           "14::indentation 1 space, expected 0 [tabrosa]\n"},
      // A name with control characters a terminal acts on is quoted as messages quote it, and
      // then escaped: none of them reaches the log or the terminal as it is.
      {ReportFormat::kGithub, "a\r\n\x1b[2J.pas",
       "::warning file=\"a\\r\\n\\033[2J.pas\",line=12::indentation 3 spaces, expected 4 "
       "[tabrosa]\n"
       "::warning file=\"a\\r\\n\\033[2J.pas\",line=13::line break CR LF, expected LF "
       "[tabrosa]\n"
       "::warning file=\"a\\r\\n\\033[2J.pas\",line=14::indentation 1 space, expected 0 "
       "[tabrosa]\n"},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.name);
    LineReport report(c.format);
    EXPECT_EQ(report.Opening(), "");
    std::string text;
    for (const LineFinding& finding : Findings()) text += report.Text(c.name, finding);
    EXPECT_EQ(text, c.expected);
    EXPECT_EQ(report.Closing(), "");
  }
}

TEST(PathUri, EncodesWhatAUriCannotHold) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"src/u.pas", "src/u.pas"},       {"/home/me/u.pas", "file:///home/me/u.pas"},
      {"my unit.pas", "my%20unit.pas"}, {"50%#?.pas", "50%25%23%3F.pas"},
      {"\xC3\xA4.pas", "%C3%A4.pas"},   {"<stdin>", "%3Cstdin%3E"},
  };
  for (const auto& [path, uri] : cases) EXPECT_EQ(PathUri(path), uri) << path;
}

// A backslash is part of a name on POSIX systems; on Windows it parts folders, and a drive
// starts an absolute path, as the folder walk's "/" does.
struct SystemCase {
  std::string name;
  std::string onPosix;
  std::string onWindows;
};

const std::string& OnThisSystem(const SystemCase& c) {
#ifdef _WIN32
  return c.onWindows;
#else
  return c.onPosix;
#endif
}

TEST(PathUri, SpellsFoldersWithSlashesAsTheSystemPartsThem) {
  const std::vector<SystemCase> cases = {
      {"a\\b:c", "a%5Cb%3Ac", "a/b%3Ac"},
      {"bs\\sub\\u.pas", "bs%5Csub%5Cu.pas", "bs/sub/u.pas"},
      {"src\\sub/u.pas", "src%5Csub/u.pas", "src/sub/u.pas"},
      {"C:\\src\\u.pas", "C%3A%5Csrc%5Cu.pas", "file:///C:/src/u.pas"},
      {"d:/my src/u.pas", "d%3A/my%20src/u.pas", "file:///d:/my%20src/u.pas"},
      {"\\\\server\\share\\u.pas", "%5C%5Cserver%5Cshare%5Cu.pas", "file:////server/share/u.pas"},
  };
  for (const SystemCase& c : cases) EXPECT_EQ(PathUri(c.name), OnThisSystem(c)) << c.name;
}

// gcc's report names a file as --check lists it, which on Windows leaves a backslash as it is
// (editors' quickfix lists and the IDEs' message windows read it); a workflow command's file
// is the repository's path, with "/".
TEST(LineReport, NamesFilesWithBackslashesAsEachFormatsReaderReadsThem) {
  const LineFinding finding = Findings().front();
  const std::vector<std::pair<ReportFormat, SystemCase>> cases = {
      {ReportFormat::kGcc,
       {"bs\\sub\\u.pas", "\"bs\\\\sub\\\\u.pas\":12:1:", "bs\\sub\\u.pas:12:1:"}},
      {ReportFormat::kGithub,
       {"bs\\sub\\u.pas",
        "::warning file=bs\\sub\\u.pas,line=12::", "::warning file=bs/sub/u.pas,line=12::"}},
      {ReportFormat::kGithub,
       {"C:\\src\\u.pas",
        "::warning file=C%3A\\src\\u.pas,line=12::", "::warning file=C%3A/src/u.pas,line=12::"}},
  };
  for (const auto& [format, c] : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(LineReport(format).Text(c.name, finding).starts_with(OnThisSystem(c)))
        << LineReport(format).Text(c.name, finding);
  }
}

// The members that the SARIF 2.1.0 schema requires of each object the log holds, their types,
// and the values it allows. Answers what is wrong, or nothing.
std::vector<std::string> SarifShapeProblems(const json& log) {
  std::vector<std::string> problems;
  const auto require = [&](const json& object, const char* where, const char* member,
                           json::value_t type) {
    if (!object.is_object() || !object.contains(member)) {
      problems.push_back(std::string(where) + " lacks " + member);
      return false;
    }
    if (object[member].type() != type &&
        !(type == json::value_t::number_integer && object[member].is_number_integer())) {
      problems.push_back(std::string(where) + "." + member + " has the wrong type");
      return false;
    }
    return true;
  };
  if (require(log, "log", "version", json::value_t::string) && log["version"] != "2.1.0") {
    problems.push_back("version is not 2.1.0");
  }
  if (!require(log, "log", "runs", json::value_t::array)) return problems;
  for (const json& run : log["runs"]) {
    if (!require(run, "run", "tool", json::value_t::object)) continue;
    if (!require(run["tool"], "tool", "driver", json::value_t::object)) continue;
    const json& driver = run["tool"]["driver"];
    require(driver, "driver", "name", json::value_t::string);
    const json rules = driver.value("rules", json::array());
    for (const json& rule : rules) require(rule, "rule", "id", json::value_t::string);
    if (!run.contains("results")) continue;
    for (const json& result : run["results"]) {
      if (require(result, "result", "message", json::value_t::object) &&
          !result["message"].contains("text") && !result["message"].contains("id")) {
        problems.push_back("a message has neither text nor id");
      }
      const std::string level = result.value("level", "warning");
      if (level != "none" && level != "note" && level != "warning" && level != "error") {
        problems.push_back("a level the schema does not allow: " + level);
      }
      if (result.contains("ruleIndex")) {
        const auto index = result["ruleIndex"].get<long long>();
        if (index < -1 || index >= static_cast<long long>(rules.size()) ||
            (index >= 0 && rules[index]["id"] != result.value("ruleId", ""))) {
          problems.push_back("ruleIndex does not name the rule of ruleId");
        }
      }
      for (const json& location : result.value("locations", json::array())) {
        const json physical = location.value("physicalLocation", json::object());
        const json artifact = physical.value("artifactLocation", json::object());
        if (artifact.contains("uri") && !artifact["uri"].is_string()) {
          problems.push_back("a uri is no string");
        }
        const json region = physical.value("region", json::object());
        for (const char* member : {"startLine", "startColumn"}) {
          if (region.contains(member) && region[member].get<long long>() < 1) {
            problems.push_back(std::string(member) + " below 1");
          }
        }
      }
    }
  }
  return problems;
}

// The files' reports as the command makes them: each file's findings written into its own
// report, here one after the other in the order `madeOrder` gives, and shown in file order.
// With `firstTurnCame`, the first file's turn has come, and it writes straight through.
std::string SarifLog(const std::vector<std::string>& names,
                     const std::vector<std::size_t>& madeOrder, bool firstTurnCame) {
  LineReport lineReport(ReportFormat::kSarif);
  CapturedOutput output;
  TurnAlwaysCome turn;
  std::vector<FileReport> reports;
  for (std::size_t i = 0; i < names.size(); ++i) {
    reports.push_back(i == 0 && firstTurnCame ? FileReport(turn, output.Streams(), "tabrosa-format")
                                              : FileReport());
  }
  for (const std::size_t i : madeOrder) {
    if (names[i].empty()) continue;  // nothing to change
    for (const LineFinding& finding : Findings()) lineReport.Write(reports[i], names[i], finding);
  }
  RunOutcome outcome("tabrosa-format");
  EXPECT_EQ(WriteAll(output.Streams().out, lineReport.Opening()).Ok(), true);
  for (const FileReport& report : reports) outcome.Show(report, output.Streams());
  EXPECT_EQ(WriteAll(output.Streams().out, lineReport.Closing()).Ok(), true);
  return output.Text();
}

TEST(LineReport, SarifIsOneLogOfTheShapeTheSchemaRequires) {
  const json log = json::parse(SarifLog({"src/u.pas", "", "/abs/my unit.pas"}, {0, 1, 2}, false));
  EXPECT_EQ(SarifShapeProblems(log), std::vector<std::string>{});
  ASSERT_EQ(log["runs"].size(), 1u);
  const json& results = log["runs"][0]["results"];
  ASSERT_EQ(results.size(), 6u);
  EXPECT_EQ(results[0]["ruleId"], "indentation");
  EXPECT_EQ(results[0]["message"]["text"], "indentation 3 spaces, expected 4");
  EXPECT_EQ(results[0]["locations"][0]["physicalLocation"]["artifactLocation"]["uri"], "src/u.pas");
  EXPECT_EQ(results[0]["locations"][0]["physicalLocation"]["region"]["startLine"], 12);
  EXPECT_EQ(results[1]["ruleId"], "line-break");
  EXPECT_EQ(results[3]["locations"][0]["physicalLocation"]["artifactLocation"]["uri"],
            "file:///abs/my%20unit.pas");
  EXPECT_EQ(log["runs"][0]["tool"]["driver"]["name"], "tabrosa-format");
}

// Files are formatted side by side: a file's results may be made before those of the files
// in front of it. Whichever comes first, the log is one list of results in file order.
TEST(LineReport, SarifSeparatesResultsWhicheverFileIsMadeFirst) {
  struct Case {
    const char* name;
    std::vector<std::string> files;  // empty: nothing to change
    std::vector<std::size_t> madeOrder;
    bool firstTurnCame;
  };
  const std::vector<Case> cases = {
      {"in order", {"a.pas", "b.pas", "c.pas"}, {0, 1, 2}, false},
      {"last first", {"a.pas", "b.pas", "c.pas"}, {2, 1, 0}, false},
      {"the first without findings", {"", "b.pas", "c.pas"}, {2, 0, 1}, false},
      {"only the last", {"", "", "c.pas"}, {2, 0, 1}, false},
      {"the first written straight through", {"a.pas", "b.pas", "c.pas"}, {1, 0, 2}, true},
      {"the first written straight through, without findings", {"", "b.pas"}, {1, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = SarifLog(c.files, c.madeOrder, c.firstTurnCame);
    const json log = json::parse(text, nullptr, false);
    ASSERT_FALSE(log.is_discarded()) << text;
    std::vector<std::string> uris;
    for (const json& result : log["runs"][0]["results"]) {
      uris.push_back(result["locations"][0]["physicalLocation"]["artifactLocation"]["uri"]);
    }
    std::vector<std::string> expected;
    for (const std::string& file : c.files) {
      if (!file.empty()) expected.insert(expected.end(), Findings().size(), file);
    }
    EXPECT_EQ(uris, expected);
  }
}

TEST(LineReport, SarifWithoutFindingsIsAnEmptyLog) {
  LineReport report(ReportFormat::kSarif);
  const json log = json::parse(report.Opening() + report.Closing());
  EXPECT_EQ(SarifShapeProblems(log), std::vector<std::string>{});
  EXPECT_TRUE(log["runs"][0]["results"].empty());
}

// The checker itself finds what is missing.
TEST(SarifShapeProblems, FindsWhatIsMissing) {
  EXPECT_EQ(SarifShapeProblems(json::object()).size(), 2u);
  EXPECT_EQ(
      SarifShapeProblems(json::parse(R"({"version":"2.1.0","runs":[{"tool":{"driver":{}}}]})")),
      std::vector<std::string>{"driver lacks name"});
  EXPECT_EQ(SarifShapeProblems(json::parse(
                                   R"({"version":"2.1.0","runs":[{"tool":{"driver":{"name":"t"}},
                    "results":[{"message":{},"level":"bad"}]}]})"))
                .size(),
            2u);
}

}  // namespace
}  // namespace tabrosa::cli
