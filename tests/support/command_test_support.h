// Shared bits of the tests that run the built command.
#pragma once

#include <string>
#include <string_view>

#include "tests/support/scratch_folder.h"

namespace tabrosa::cli::testing {

inline const std::string kBom = "\xEF\xBB\xBF";

// A small unit and the command's output for it, with LF breaks; see WithBreaks.
inline const std::string kUnformatted = "begin\nx := 1;\n   if x > 0 then\ny := 2;\nend;\n";
inline const std::string kFormatted = "begin\n x := 1;\n if x > 0 then\n  y := 2;\nend;\n";

// `text` with every LF replaced by `eol`.
inline std::string WithBreaks(std::string_view text, std::string_view eol) {
  std::string result;
  for (char c : text) {
    if (c == '\n') {
      result += eol;
    } else {
      result += c;
    }
  }
  return result;
}

// `text` without its CR bytes: CR LF breaks become LF.
inline std::string WithoutCarriageReturns(std::string_view text) {
  std::string result;
  for (char c : text) {
    if (c != '\r') result += c;
  }
  return result;
}

// The start-up sample of the desktop program and its formatted form (CR LF breaks).
inline std::string SampleUnit() {
  return ReadBytes(TABROSA_TEST_DATA_DIR "/sample.pas");
}
inline std::string SampleUnitFormatted() {
  return ReadBytes(TABROSA_TEST_DATA_DIR "/sample.expected.pas");
}

inline bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

}  // namespace tabrosa::cli::testing
