// Every tests/data/NAME.pas comes out as tests/data/NAME.expected.pas, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/engine/engine_test_support.h"

namespace tabrosa {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

using testing_util::Format;
using testing_util::kEngines;

TEST(FixturesTest, EveryFixtureFormatsToItsExpectedText) {
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(TABROSA_TEST_DATA)) {
    const fs::path input = entry.path();
    const std::string name = input.filename().string();
    if (input.extension() != ".pas" || name.find(".expected.") != std::string::npos) continue;
    const fs::path expected = input.parent_path() / (input.stem().string() + ".expected.pas");
    ASSERT_TRUE(fs::exists(expected)) << "no expected output for " << name;
    for (const FormatEngine engine : kEngines) {
      EXPECT_EQ(Format(ReadBytes(input), engine), ReadBytes(expected)) << name;
      // Formatting is stable: the result formats to itself.
      EXPECT_EQ(Format(ReadBytes(expected), engine), ReadBytes(expected)) << name;
    }
    ++checked;
  }
  EXPECT_GE(checked, 3);
}

// Lists with more words than one signature table holds are searched list by list; the
// result must not change. Here: the stored lists plus end words that never occur.
TEST(FixturesTest, ListsTooLongForOneTableFormatTheSame) {
  KeywordLists lists = StoredKeywordLists();
  for (int i = 0; i < 60; ++i) lists.endWords.push_back("qzend" + std::to_string(i));
  for (const char* name :
       {"sample.pas", "unit_classes.pas", "unit_control_flow.pas", "unit_customer_form.pas"}) {
    const std::string text = ReadBytes(fs::path(TABROSA_TEST_DATA) / name);
    for (const FormatEngine engine : kEngines)
      EXPECT_EQ(Format(text, engine, lists), Format(text, engine)) << name;
  }
}

}  // namespace
}  // namespace tabrosa
