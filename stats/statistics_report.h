// The statistics report: 31 lines of counts over a list of text lines, as the statistics
// window shows them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tabrosa {

inline constexpr int kStatisticsReportLineCount = 31;

// The report for `lines` (each without its line break). The counts are taken on the text
// made of every line followed by CR LF, on its bytes as they stand.
std::vector<std::string> BuildStatisticsReport(const std::vector<std::string>& lines);
std::vector<std::string> BuildStatisticsReport(const std::vector<std::string_view>& lines);

}  // namespace tabrosa
