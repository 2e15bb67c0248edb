#include "line_scanner.h"

#include "block_stack.h"
#include "section_word_scan.h"

namespace tabrosa {

std::string IndentString(long long n) {
  return n > 0 ? std::string(static_cast<std::size_t>(n), ' ') : std::string();
}

std::string TrimLeadingSpaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

namespace {

// Deletes from the first "{" through the first "}" when both are there and in that order.
void EraseFirstBraceComment(std::string& code) {
  const std::size_t open = code.find('{');
  const std::size_t close = code.find('}');
  if (open != std::string::npos && close != std::string::npos && close >= open)
    code.erase(open, close - open + 1);
}

void CutAtLineComment(std::string& code) {
  const std::size_t slashes = code.find("//");
  if (slashes != std::string::npos) code.resize(slashes);
}

}  // namespace

namespace {

// Phase 2 on a literal-free code: the comment that starts first wins, and a "//" inside a
// removed brace comment cuts nothing.
void StripComments(std::string& code) {
  const std::size_t slashes = code.find("//");
  const std::size_t open = code.find('{');
  const bool slashesFirst =
      open != std::string::npos && (slashes == std::string::npos || slashes < open);
  if (slashesFirst) {
    CutAtLineComment(code);
    EraseFirstBraceComment(code);
  } else {
    EraseFirstBraceComment(code);
    CutAtLineComment(code);
  }
}

}  // namespace

void StripCommentsAndStringsInto(std::string_view line, std::string& code) {
  code.clear();
  // Most lines hold neither a literal nor a brace: then only a "//" can cut them.
  if (line.find('\'') == std::string_view::npos && line.find('{') == std::string_view::npos) {
    code.append(line.substr(0, line.find("//")));
    return;
  }
  AppendWithoutLiterals(line, code, "_");  // a lone apostrophe joins the word after it
  StripComments(code);
}

std::string StripCommentsAndStrings(std::string_view line) {
  std::string code;
  StripCommentsAndStringsInto(line, code);
  return code;
}

std::string RemoveLiterals(std::string_view text) {
  std::string result;
  AppendWithoutLiterals(text, result);
  return result;
}

long long FindWord(std::string_view word, std::string_view text) {
  std::string loweredWord(word);
  LowerAsciiInPlace(loweredWord);
  std::string loweredText = RemoveLiterals(text);
  LowerAsciiInPlace(loweredText);
  return FindLoweredWord(loweredWord, loweredText);
}

namespace {

// One matcher call on `line`; the list index of the word taken, or -1.
int TakeOneWord(std::string& line, const std::vector<std::string>& words) {
  CompiledWords compiled;
  compiled.Assign(words);
  SectionWordScan scan;
  scan.Reset(line, compiled);
  const int index = scan.TakeOne();
  line = scan.Remaining();
  return index;
}

}  // namespace

int IsSectionStart(std::string& line, const KeywordSource& keywords) {
  return TakeOneWord(line, KeywordLists::ReadFrom(keywords).startWords) >= 0 ? 1 : 0;
}

int TakeSectionStart(std::string& line, const KeywordSource& keywords, TBlockStack& blockStack) {
  const int index = TakeOneWord(line, KeywordLists::ReadFrom(keywords).startWords);
  if (index < 0) return 0;
  blockStack.Push(SectionCode(index));
  return 1;
}

int IsSectionEnd(std::string& line, const KeywordSource& keywords) {
  return TakeOneWord(line, KeywordLists::ReadFrom(keywords).endWords) >= 0 ? -1 : 0;
}

int TakeSectionEnd(std::string& line, const KeywordSource& keywords, TBlockStack& blockStack) {
  if (TakeOneWord(line, KeywordLists::ReadFrom(keywords).endWords) < 0) return 0;
  blockStack.DropLastMarker();
  return -1;
}

void DropLastMarker(std::string& text) {
  const std::size_t pos = text.rfind(BlockMarker);
  if (pos != std::string::npos) text.erase(pos, 1);
}

}  // namespace tabrosa
