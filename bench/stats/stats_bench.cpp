// Counting a 100 MB source text: each count of the statistics report on its own, and the
// whole report.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/text_lines.h"
#include "stats/source_counts.h"
#include "stats/statistics_report.h"

namespace tabrosa {
namespace {

// Decimal megabytes: 100,000,000 bytes, not 100 << 20.
constexpr std::size_t kTextSize = 100u * 1000u * 1000u;

// Pascal-like lines repeated up to the size, every line followed by CR LF.
const std::string& HundredMegabyteText() {
  // Built once, on the first call, and shared by the benchmarks. They fetch it before their timed
  // loops, so building it is not measured.
  static const std::string text = [] {
    const std::string unit =
        "procedure TForm1.Execute(Sender: TObject);\r\n"
        "var\r\n"
        "  i, Count : Integer;\r\n"
        "begin\r\n"
        "  for i := 0 to Count - 1 do\r\n"
        "  begin\r\n"
        "    { append the line } List.Add('Value ' + IntToStr(i));\r\n"
        "  end;\r\n"
        "end;\r\n"
        "\r\n";
    std::string result;
    // Whole units are appended, so the text may pass kTextSize by less than one unit; the extra
    // room avoids a reallocation. The unit has 193 bytes, so 518,135 of them make 100,000,055
    // bytes.
    result.reserve(kTextSize + unit.size());
    while (result.size() < kTextSize) result += unit;
    return result;
  }();
  return text;
}

// Call it after the timed loop, when the iteration count is final. It uses the text's real size,
// and widens both factors first: 100 iterations already make about 10,000,000,000 bytes, too many
// for 32 bits.
void SetBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(HundredMegabyteText().size()));
}

void BM_CountWords(benchmark::State& state) {
  const std::string& text = HundredMegabyteText();
  // DoNotOptimize keeps the compiler from dropping a count whose result nobody reads.
  for (auto _ : state) benchmark::DoNotOptimize(CountWords(text));
  SetBytes(state);
}
BENCHMARK(BM_CountWords)->Unit(benchmark::kMillisecond);

void BM_RemoveSpaces(benchmark::State& state) {
  const std::string& text = HundredMegabyteText();
  for (auto _ : state) benchmark::DoNotOptimize(RemoveSpaces(text).size());
  SetBytes(state);
}
BENCHMARK(BM_RemoveSpaces)->Unit(benchmark::kMillisecond);

void BM_CountOccurrences(benchmark::State& state, const char* word) {
  const std::string& text = HundredMegabyteText();
  for (auto _ : state) benchmark::DoNotOptimize(CountOccurrences(word, text));
  SetBytes(state);
}
// The text holds no "type", "class", "record" or "function", so those runs time a search that
// finds nothing. A semicolon stands five times in each unit, about 2.6 million times in all.
BENCHMARK_CAPTURE(BM_CountOccurrences, type, "type")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CountOccurrences, var, "var")->Unit(benchmark::kMillisecond);
// The macro only turns the case name into a string for the report, which is why a C++ keyword can
// stand here.
BENCHMARK_CAPTURE(BM_CountOccurrences, class, "class")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CountOccurrences, record, "record")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CountOccurrences, function, "function")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CountOccurrences, procedure, "procedure")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CountOccurrences, begin, "begin")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CountOccurrences, end, "end")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CountOccurrences, semicolon, ";")->Unit(benchmark::kMillisecond);

// The whole report from the text's lines: joining, lower-casing and all eleven counts.
void BM_WholeReport(benchmark::State& state) {
  // Splitting happens once, outside the timing. The views need the text to stay alive, which it
  // does as a static.
  const std::vector<std::string_view> lines = SplitLines(HundredMegabyteText());
  for (auto _ : state) benchmark::DoNotOptimize(BuildStatisticsReport(lines));
  SetBytes(state);
}
BENCHMARK(BM_WholeReport)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tabrosa

BENCHMARK_MAIN();
