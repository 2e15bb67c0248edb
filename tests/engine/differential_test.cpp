// The fast implementation must give exactly the plain one's bytes, and tell the same lines
// examined, on thousands of random texts with the stored keyword lists and with lists that
// bend every rule the fast matchers rely on; also when it hands its result on in pieces far
// smaller than its lines.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/fast/indentation_pass.h"
#include "engine/text_sink.h"
#include "tests/engine/differential_support.h"
#include "tests/engine/engine_test_support.h"

namespace tabrosa::testing_util {
namespace {

struct ProgressLog final : FormatProgress {
  void LineExamined(std::ptrdiff_t lineIndex) override { indices.push_back(lineIndex); }
  std::vector<std::ptrdiff_t> indices;
};

struct Outcome {
  std::string text;
  std::vector<std::ptrdiff_t> examined;
};

// The fast result made in pieces of `pieceSize` bytes.
std::string FastInPieces(const std::string& text, const KeywordLists& lists,
                         std::string_view lineBreak, std::size_t pieceSize) {
  FormatOptions options;
  options.lineBreak = lineBreak;
  std::string result;
  StringSink collected(result);
  EXPECT_TRUE(fast::FormatFastInto(text, lists, options, collected, pieceSize));
  return result;
}

Outcome FormatWith(const std::string& text, const KeywordLists& lists, FormatEngine engine,
                   std::string_view lineBreak) {
  ProgressLog progress;
  FormatOptions options;
  options.engine = engine;
  options.lineBreak = lineBreak;
  options.progress = &progress;
  Outcome outcome;
  outcome.text = FormatText(text, lists, options);
  outcome.examined = std::move(progress.indices);
  return outcome;
}

class DifferentialTest : public testing::TestWithParam<ListVariant> {};

std::vector<ListVariant> AllVariants() {
  std::vector<ListVariant> variants;
  for (int v = 0; v < static_cast<int>(ListVariant::kCount); ++v)
    variants.push_back(static_cast<ListVariant>(v));
  return variants;
}

INSTANTIATE_TEST_SUITE_P(Lists, DifferentialTest, testing::ValuesIn(AllVariants()),
                         [](const auto& info) { return VariantName(info.param); });

TEST_P(DifferentialTest, FastAgreesWithPlainOnRandomTexts) {
  const KeywordLists lists = ListsFor(GetParam());
  std::mt19937 random(20261216u + static_cast<unsigned>(GetParam()));
  constexpr int kTexts = 1500;
  for (int round = 0; round < kTexts; ++round) {
    const std::string text = RandomPascalText(random, 40);
    const std::string_view lineBreak = round % 3 == 0 ? "\n" : "\r\n";
    const Outcome plain = FormatWith(text, lists, FormatEngine::kPlain, lineBreak);
    const Outcome fast = FormatWith(text, lists, FormatEngine::kFast, lineBreak);
    ASSERT_EQ(fast.text, plain.text) << "text " << round << ":\n" << text;
    ASSERT_EQ(fast.examined, plain.examined) << "text " << round << ":\n" << text;
    const std::size_t pieceSize = 1 + static_cast<std::size_t>(round % 40);
    ASSERT_EQ(FastInPieces(text, lists, lineBreak, pieceSize), plain.text)
        << "pieces of " << pieceSize << ", text " << round << ":\n"
        << text;
    ASSERT_EQ(IndentationOnlyProblem(text, plain.text), "") << "text " << round << ":\n" << text;
  }
}

}  // namespace
}  // namespace tabrosa::testing_util
