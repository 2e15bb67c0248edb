/*
 * Compares the end of a file name with a set of suffixes, folding A to Z only, whatever the
 * locale. The suffixes are in lower case from the start, so Matches folds just the name.
 */
#include "selection/source_extensions.h"

#include <algorithm>

namespace tabrosa {

namespace {

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return LowerAscii(c); });
  return lower;
}

// lowerSuffix must already be in lower case: a suffix ".PAS" would match nothing.
bool EndsWithIgnoringCase(std::string_view text, std::string_view lowerSuffix) {
  if (text.size() < lowerSuffix.size()) return false;
  return std::equal(lowerSuffix.begin(), lowerSuffix.end(), text.end() - lowerSuffix.size(),
                    [](char s, char t) { return s == LowerAscii(t); });
}

}  // namespace

SourceExtensions SourceExtensions::Default() {
  return SourceExtensions({".pas", ".pp", ".inc", ".dpr", ".dpk", ".lpr"});
}

// For "pas,.INC" the first round stores ".pas" and leaves ".INC", which loses its dot and is
// stored as ".inc". "pas," leaves an empty last entry, so the whole list is refused.
std::optional<SourceExtensions> SourceExtensions::Parse(std::string_view list) {
  std::vector<std::string> suffixes;
  for (;;) {
    const std::size_t comma = list.find(',');
    std::string_view entry = list.substr(0, comma);
    if (entry.starts_with('.')) entry.remove_prefix(1);
    if (entry.empty()) return std::nullopt;
    suffixes.push_back("." + LowerAscii(entry));
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return SourceExtensions(std::move(suffixes));
}

SourceExtensions SourceExtensions::TakingBareExtensions() const {
  SourceExtensions extensions = *this;
  extensions.bareExtensions_ = true;
  return extensions;
}

bool SourceExtensions::Matches(std::string_view name) const {
  // Else a name that is nothing but the extension is no source file.
  const std::size_t shortest = bareExtensions_ ? 0 : 1;
  // For the suffix ".pas" a name needs 4 + 1 = 5 characters, so "a.pas" matches and ".pas" does
  // not, unless bare extensions count.
  return std::any_of(suffixes_.begin(), suffixes_.end(), [&](const std::string& suffix) {
    return name.size() >= suffix.size() + shortest && EndsWithIgnoringCase(name, suffix);
  });
}

}  // namespace tabrosa
