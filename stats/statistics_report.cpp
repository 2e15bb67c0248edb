#include "stats/statistics_report.h"

#include <algorithm>
#include <array>

#include "engine/text_rules.h"
#include "stats/source_counts.h"

namespace tabrosa {
namespace {

// The keywords counted, in the order of the report.
constexpr std::array<std::string_view, 9> kCountedWords = {
    "type", "var", "class", "record", "function", "procedure", "begin", "end", ";"};

// The counted text, lower-cased: every line followed by CR LF. Lower-casing maps letters
// onto letters, so words and non-space characters count the same as in the original, and
// one copy of a large text serves every count.
template <typename Line>
std::string JoinLowerCasedWithCrLf(const std::vector<Line>& lines) {
  std::size_t size = 0;
  for (const auto& line : lines) size += line.size() + 2;
  std::string text(size, '\0');
  char* out = text.data();
  for (const auto& line : lines) {
    out = std::transform(line.begin(), line.end(), out, LowerAscii);
    *out++ = '\r';
    *out++ = '\n';
  }
  return text;
}

std::vector<std::string> BuildReport(long long rowCount, const std::string& lower) {
  std::vector<std::string> report;
  report.reserve(kStatisticsReportLineCount);
  const auto addCount = [&report](std::string_view label, long long count) {
    report.push_back(std::string(label) + std::to_string(count));
    report.emplace_back();
  };

  report.emplace_back("SouceCode-Information");  // the heading is spelled so on purpose
  report.emplace_back();
  report.emplace_back();
  addCount("Count of rows: ", rowCount);
  addCount("Count of words: ", CountWords(lower));
  // The length of RemoveSpaces of the text, without building that copy.
  addCount("Count of characters: ",
           static_cast<long long>(lower.size()) - CountOccurrences(" ", lower));
  for (const std::string_view word : kCountedWords) {
    addCount("Count of " + std::string(word) + ": ", CountOccurrences(word, lower));
  }
  report.resize(kStatisticsReportLineCount);  // five empty lines end the report
  return report;
}

}  // namespace

std::vector<std::string> BuildStatisticsReport(const std::vector<std::string>& lines) {
  return BuildReport(static_cast<long long>(lines.size()), JoinLowerCasedWithCrLf(lines));
}

std::vector<std::string> BuildStatisticsReport(const std::vector<std::string_view>& lines) {
  return BuildReport(static_cast<long long>(lines.size()), JoinLowerCasedWithCrLf(lines));
}

}  // namespace tabrosa
