// Every tests/data/NAME.pas comes out as tests/data/NAME.expected.pas, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "format.h"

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

}  // namespace
}  // namespace tabrosa
