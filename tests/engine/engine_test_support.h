// Formatting through the engine's entry point with either implementation, for tests that
// hold both to the same expectations.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/format.h"
#include "engine/plain/format_plain.h"

namespace tabrosa::testing_util {

inline constexpr FormatEngine kEngines[] = {FormatEngine::kFast, FormatEngine::kPlain};

inline std::string EngineName(FormatEngine engine) {
  return engine == FormatEngine::kFast ? "Fast" : "Plain";
}

inline std::string Format(std::string_view text, FormatEngine engine,
                          const KeywordLists& keywords = StoredKeywordLists(),
                          std::string_view lineBreak = "\r\n") {
  FormatOptions options;
  options.engine = engine;
  options.lineBreak = lineBreak;
  return FormatText(text, keywords, options);
}

// The lines as the formatted text holds them.
inline std::vector<std::string> FormatLines(const std::vector<std::string>& lines,
                                            FormatEngine engine,
                                            const KeywordLists& keywords = StoredKeywordLists()) {
  return plain::SplitLines(Format(plain::JoinLines(lines, "\n"), engine, keywords, "\n"));
}

}  // namespace tabrosa::testing_util
