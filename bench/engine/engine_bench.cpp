// Speed of the formatter: a realistic multi-megabyte unit against merely splitting it into
// lines, the shapes of input that would go quadratic if any step copied or erased lines
// from the front, and a result far larger than its source handed on in pieces.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/fast/leading_spaces.h"
#include "engine/fast/line_code.h"
#include "engine/fast/work_lines.h"
#include "engine/format.h"
#include "engine/text_lines.h"

namespace tabrosa {
namespace {

std::string ReadFixture(const char* name) {
  std::ifstream in(std::filesystem::path(TABROSA_TEST_DATA) / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string Repeat(const std::string& piece, std::size_t bytes) {
  std::string text;
  text.reserve(bytes + piece.size());
  while (text.size() < bytes) text += piece;
  return text;
}

// A realistic unit: the file that TABROSA_BENCH_UNIT names (real code, e.g. made by
// real_unit.sh), or else the fixture units over and over, a mix of declarations, blocks and
// comments.
const std::string& RealisticUnit() {
  static const std::string text = [] {
    if (const char* path = std::getenv("TABROSA_BENCH_UNIT"); path != nullptr && *path != '\0') {
      std::ifstream in(path, std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      return bytes.str();
    }
    return Repeat(ReadFixture("unit_customer_form.pas") + ReadFixture("unit_classes.pas") +
                      ReadFixture("unit_control_flow.pas"),
                  8u << 20);
  }();
  return text;
}

void Format(benchmark::State& state, const std::string& text,
            FormatEngine engine = FormatEngine::kFast) {
  FormatOptions options;
  options.engine = engine;
  for (auto _ : state) benchmark::DoNotOptimize(FormatText(text, StoredKeywordLists(), options));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_FormatRealisticUnit(benchmark::State& state) {
  Format(state, RealisticUnit());
}
BENCHMARK(BM_FormatRealisticUnit)->Unit(benchmark::kMillisecond);

// The plain implementation, for scale, on the first megabyte.
// Hands the result on and forgets it, as a comparison or a write to a file does.
class CountingSink final : public TextSink {
 public:
  bool Take(std::string_view piece) override {
    bytes += piece.size();
    return true;
  }
  std::size_t bytes = 0;
};

// A deep nesting: 90 KB of source become 64 MiB formatted, which FormatTextInto never holds
// (its memory is that of the source and one piece). Bytes processed count the result.
void BM_FormatDeepNestingInto(benchmark::State& state) {
  const std::string text = Repeat("begin\n", 8192 * 6) + Repeat("end;\n", 8192 * 5);
  std::size_t made = 0;
  for (auto _ : state) {
    CountingSink sink;
    FormatTextInto(text, StoredKeywordLists(), FormatOptions{}, sink);
    made = sink.bytes;
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * made));
}
BENCHMARK(BM_FormatDeepNestingInto)->Unit(benchmark::kMillisecond);

void BM_FormatRealisticUnitPlain(benchmark::State& state) {
  Format(state, RealisticUnit().substr(0, 1u << 20), FormatEngine::kPlain);
}
BENCHMARK(BM_FormatRealisticUnitPlain)->Unit(benchmark::kMillisecond);

void BM_SplitRealisticUnit(benchmark::State& state) {
  const std::string& text = RealisticUnit();
  for (auto _ : state) benchmark::DoNotOptimize(SplitLines(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SplitRealisticUnit)->Unit(benchmark::kMillisecond);

// Reading every line's code: sixteen bytes at a time against one at a time.
void ReadLineCodes(benchmark::State& state, fast::LineCodeReader::Method method) {
  const fast::TWorkLines lines(RealisticUnit());
  const fast::LetterPairBits pairBits(StoredKeywordLists().startWords);
  fast::LineCodeReader reader(pairBits, method);
  for (auto _ : state)
    for (std::ptrdiff_t i = 0; i < lines.Count(); ++i)
      benchmark::DoNotOptimize(
          reader.Read(fast::WithoutLeadingSpaces(lines.Original(i)), lines.BytesAfter(i)).chars);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * RealisticUnit().size()));
}
BENCHMARK_CAPTURE(ReadLineCodes, sixteen_at_a_time, fast::LineCodeReader::Method::kSixteenAtATime)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadLineCodes, bytewise, fast::LineCodeReader::Method::kBytewise)
    ->Unit(benchmark::kMillisecond);

// Shapes of input, each at growing sizes so that the complexity shows.
enum Shape { kCodeLine, kLiteralLine, kShortLines, kEndLines, kObjectEndPairs, kWordSoupLine };

std::string MakeInput(Shape shape, std::size_t bytes) {
  switch (shape) {
    case kCodeLine:
      return Repeat("if x then begin y := Format('%d', [i]); end else appendend := 1; ", bytes);
    case kLiteralLine:
      return Repeat("'abc''d' ", bytes);
    case kShortLines:
      return Repeat("begin\nif a then\nx := 1;\nend;\n", bytes);
    case kEndLines:
      return Repeat("end\n", bytes);
    case kObjectEndPairs:
      return "begin\n" + Repeat("object\nend;\n", bytes);
    case kWordSoupLine:
      return Repeat("xend xbegin forx endfor ifif tryentry ", bytes);
  }
  return {};
}

void BM_Shape(benchmark::State& state, Shape shape) {
  const std::string text = MakeInput(shape, static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(FormatText(text, StoredKeywordLists()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.SetComplexityN(state.range(0));
}

#define TABROSA_SHAPE_BENCHMARK(name, shape) \
  BENCHMARK_CAPTURE(BM_Shape, name, shape)   \
      ->RangeMultiplier(4)                   \
      ->Range(1 << 20, 16 << 20)             \
      ->Unit(benchmark::kMillisecond)        \
      ->Complexity(benchmark::oN)

TABROSA_SHAPE_BENCHMARK(long_code_line, kCodeLine);
TABROSA_SHAPE_BENCHMARK(literal_line, kLiteralLine);
TABROSA_SHAPE_BENCHMARK(short_lines, kShortLines);
TABROSA_SHAPE_BENCHMARK(end_lines, kEndLines);
TABROSA_SHAPE_BENCHMARK(object_end_pairs, kObjectEndPairs);
TABROSA_SHAPE_BENCHMARK(word_soup_line, kWordSoupLine);

// The sizes the formatter must handle: a 50 MB single line and a 2-million-line file.
void BM_FiftyMegabyteLine(benchmark::State& state) {
  Format(state, MakeInput(kCodeLine, 50u << 20));
}
BENCHMARK(BM_FiftyMegabyteLine)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_TwoMillionLines(benchmark::State& state) {
  Format(state, Repeat("begin\nif a then\nx := 1;\nend;\n", 2'000'000 / 4 * 27));
}
BENCHMARK(BM_TwoMillionLines)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace tabrosa

BENCHMARK_MAIN();
