#include "engine/plain/line_scanner.h"

#include <vector>

#include "engine/text_rules.h"

namespace tabrosa::plain {

namespace {

constexpr std::size_t kNone = std::string::npos;

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = LowerAscii(c);
  return lowered;
}

// Deletes positions from..to (0-based, both included); nothing when to < from.
void DeleteRange(std::string& text, std::size_t from, std::size_t to) {
  if (from == kNone || to == kNone || to < from) return;
  text.erase(from, to - from + 1);
}

// The first occurrence of `word` in `text`, letter case ignored; kNone when there is none and
// for an empty word.
std::size_t FirstOccurrence(std::string_view word, const std::string& text) {
  if (word.empty()) return kNone;
  return Lowered(text).find(Lowered(word));
}

}  // namespace

int TakeFirstWord(std::string& line, const std::vector<std::string>& words) {
  line = RemoveLiterals(line);
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    std::size_t p = FirstOccurrence(word, line);
    while (p != kNone) {
      if (IsWholeWordAt(line, p, word.size())) {
        line.erase(p, word.size());
        return static_cast<int>(i);
      }
      // Not a whole word: the line is cut up to the end of this occurrence.
      line.erase(0, p + word.size());
      p = FirstOccurrence(word, line);
    }
  }
  return -1;
}

std::string IndentString(long long n) {
  return n > 0 ? std::string(static_cast<std::size_t>(n), ' ') : std::string();
}

std::string TrimLeadingSpaces(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && text[first] == ' ') ++first;
  return std::string(text.substr(first));
}

std::string StripCommentsAndStrings(std::string_view line) {
  std::string code(line);

  // String literals: the opening apostrophe becomes "_"; when a closing one follows, the
  // whole literal goes, the "_" with it.
  for (std::size_t p = code.find('\''); p != kNone; p = code.find('\'')) {
    code[p] = '_';
    const std::size_t q = code.find('\'');
    if (q != kNone) DeleteRange(code, p, q);
  }

  // Comments: whichever of "//" and "{" comes first decides the order of the two removals.
  const std::size_t c = code.find("//");
  const std::size_t b = code.find('{');
  if (b != kNone && (c == kNone || c < b)) {
    if (c != kNone) code.resize(c);
    DeleteRange(code, code.find('{'), code.find('}'));
  } else {
    DeleteRange(code, b, code.find('}'));
    if (const std::size_t cut = code.find("//"); cut != kNone) code.resize(cut);
  }
  return code;
}

std::string RemoveLiterals(std::string_view text) {
  std::string result(text);
  for (std::size_t p = result.find('\''); p != kNone; p = result.find('\'')) {
    result.erase(p, 1);
    const std::size_t q = result.find('\'');
    if (q != kNone) DeleteRange(result, p, q);
  }
  return result;
}

long long FindWord(std::string_view word, std::string_view text) {
  std::string copy = RemoveLiterals(text);
  std::size_t p = FirstOccurrence(word, copy);
  while (p != kNone) {
    if (IsWholeWordAt(copy, p, word.size())) return static_cast<long long>(p) + 1;
    copy.erase(0, p + word.size());
    p = FirstOccurrence(word, copy);
  }
  return 0;
}

int IsSectionStart(std::string& line, const KeywordLists& keywords) {
  return TakeFirstWord(line, keywords.startWords) >= 0 ? 1 : 0;
}

int TakeSectionStart(std::string& line, const KeywordLists& keywords, std::string& blockStack) {
  const int index = TakeFirstWord(line, keywords.startWords);
  if (index < 0) return 0;
  blockStack.push_back(SectionCode(index));
  return 1;
}

int IsSectionEnd(std::string& line, const KeywordLists& keywords) {
  return TakeFirstWord(line, keywords.endWords) >= 0 ? -1 : 0;
}

int TakeSectionEnd(std::string& line, const KeywordLists& keywords, std::string& blockStack) {
  if (TakeFirstWord(line, keywords.endWords) < 0) return 0;
  DropLastMarker(blockStack);
  return -1;
}

void DropLastMarker(std::string& text) {
  const std::size_t pos = text.rfind(BlockMarker);
  if (pos != kNone) text.erase(pos, 1);
}

}  // namespace tabrosa::plain
