#include "statistics_report.h"

#include <array>

#include "line_scanner.h"
#include "source_counts.h"

namespace tabrosa {
namespace {

// The keywords counted, in the order of the report.
constexpr std::array<std::string_view, 9> kCountedWords = {
    "type", "var", "class", "record", "function", "procedure", "begin", "end", ";"};

template <typename Line>
std::string JoinWithCrLf(const std::vector<Line>& lines) {
  std::size_t size = 0;
  for (const auto& line : lines) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const auto& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

std::string LowerCased(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = LowerAscii(c);
  return lower;
}

std::vector<std::string> BuildReport(long long rowCount, const std::string& text) {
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
  addCount("Count of words: ", CountWords(text));
  // The length of RemoveSpaces(text), without building the copy.
  addCount("Count of characters: ",
           static_cast<long long>(text.size()) - CountOccurrences(" ", text));
  const std::string lower = LowerCased(text);
  for (const std::string_view word : kCountedWords) {
    addCount("Count of " + std::string(word) + ": ", CountOccurrences(word, lower));
  }
  report.resize(kStatisticsReportLineCount);  // five empty lines end the report
  return report;
}

}  // namespace

std::vector<std::string> BuildStatisticsReport(const std::vector<std::string>& lines) {
  return BuildReport(static_cast<long long>(lines.size()), JoinWithCrLf(lines));
}

std::vector<std::string> BuildStatisticsReport(const std::vector<std::string_view>& lines) {
  return BuildReport(static_cast<long long>(lines.size()), JoinWithCrLf(lines));
}

}  // namespace tabrosa
