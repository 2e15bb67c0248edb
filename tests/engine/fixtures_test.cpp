// Every tests/data/NAME.pas comes out as tests/data/NAME.expected.pas, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "format.h"
#include "indentation_pass.h"
#include "keyword_lists.h"

namespace tabrosa {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(FixturesTest, EveryFixtureFormatsToItsExpectedText) {
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(TABROSA_TEST_DATA)) {
    const fs::path input = entry.path();
    const std::string name = input.filename().string();
    if (input.extension() != ".pas" || name.find(".expected.") != std::string::npos) continue;
    const fs::path expected = input.parent_path() / (input.stem().string() + ".expected.pas");
    ASSERT_TRUE(fs::exists(expected)) << "no expected output for " << name;
    EXPECT_EQ(FormatText(ReadBytes(input)), ReadBytes(expected)) << name;
    // Formatting is stable: the result formats to itself.
    EXPECT_EQ(FormatText(ReadBytes(expected)), ReadBytes(expected)) << name;
    ++checked;
  }
  EXPECT_GE(checked, 3);
}

// Lists with more words than one signature table holds are searched list by list; the
// result must not change. Here: the stored lists plus end words that never occur.
TEST(FixturesTest, ListsTooLongForOneTableFormatTheSame) {
  struct LongLists : KeywordSource {
    DefaultKeywordSource defaults;
    int StartCount() const override { return defaults.StartCount(); }
    std::string StartWord(int i) const override { return defaults.StartWord(i); }
    int EndCount() const override { return defaults.EndCount() + 60; }
    std::string EndWord(int i) const override {
      return i < defaults.EndCount() ? defaults.EndWord(i) : "qzend" + std::to_string(i);
    }
  } lists;
  for (const char* name :
       {"sample.pas", "unit_classes.pas", "unit_control_flow.pas", "unit_customer_form.pas"}) {
    const std::string text = ReadBytes(fs::path(TABROSA_TEST_DATA) / name);
    PassState state;
    RunIndentationPass(state, text, lists);
    EXPECT_EQ(state.WorkLines.Text(), FormatText(text)) << name;
  }
}

}  // namespace
}  // namespace tabrosa
