/*
 * Builds altered keyword lists and random Pascal-like texts, and reports whether formatting
 * changed anything besides leading spaces. ListsFor starts from the stored lists and changes them
 * by variant, and VariantName gives the matching label. RandomPascalText joins pieces and line
 * breaks from two fixed tables, drawing its choices from the caller's generator, so the same state
 * gives the same text. IndentationOnlyProblem compares input and output line by line through
 * WithoutIndentation.
 */
#include "tests/engine/differential_support.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/plain/format_plain.h"

namespace tabrosa::testing_util {

// Words are inserted at fixed positions, so the stored start words must be numerous enough:
// begin() + 9 follows one insertion and needs at least eight of them, and a position past the end
// is undefined. kCount leaves the lists as stored.
KeywordLists ListsFor(ListVariant variant) {
  KeywordLists lists = StoredKeywordLists();
  switch (variant) {
    case ListVariant::kStored:
    case ListVariant::kCount:
      break;
    case ListVariant::kManyWords:
      for (int i = 0; i < 70; ++i) lists.endWords.push_back("zq" + std::to_string(i));
      // Words past the 64th that do occur in the texts.
      lists.endWords.push_back("append");
      lists.startWords.insert(lists.startWords.begin() + 5, "endif");
      break;
    case ListVariant::kDelimiterWords:
      lists.startWords.insert(lists.startWords.begin() + 2, "else if");
      lists.endWords.insert(lists.endWords.begin(), "end;");
      lists.endWords.push_back("x.y");
      break;
    case ListVariant::kEmptyWords:
      lists.startWords.insert(lists.startWords.begin(), "");
      lists.startWords.insert(lists.startWords.begin() + 9, "");
      lists.endWords.push_back("");
      break;
    case ListVariant::kDuplicates:
      lists.startWords.push_back("begin");
      lists.startWords.insert(lists.startWords.begin() + 3, "if");
      lists.endWords.push_back("end");
      break;
    case ListVariant::kUpperCase:
      // Words of even length change and the others stay: "if" becomes "IF", "begin" remains.
      for (std::string& word : lists.startWords)
        if (word.size() % 2 == 0) std::transform(word.begin(), word.end(), word.begin(), ::toupper);
      lists.endWords = {"End", "UNTIL"};
      break;
    case ListVariant::kFewWords:
      lists.startWords = {"begin", "if", "case"};
      lists.endWords = {"end"};
      break;
    case ListVariant::kNoWords:
      lists = KeywordLists{};
      break;
  }
  return lists;
}

std::string VariantName(ListVariant variant) {
  // A name stands at the index of its enum value, so a new variant needs its name at the same
  // place; one left out at the end would be a null pointer.
  static constexpr std::array<const char*, static_cast<std::size_t>(ListVariant::kCount)> kNames = {
      "Stored",     "ManyWords", "DelimiterWords", "EmptyWords",
      "Duplicates", "UpperCase", "FewWords",       "NoWords"};
  return kNames.at(static_cast<std::size_t>(variant));
}

namespace {

const std::vector<std::string>& Pieces() {
  // A piece listed more than once is drawn more often: a single space three times as often as "(".
  static const std::vector<std::string> pieces = {
      // The words of both lists, the pass's own words and the declaration stop words.
      "begin", "end", "End", "END", "finally", "except", "repeat", "until", "case", "try", "else",
      "while", "for", "If", "if", "with", "initialization", "finallization", "finalization",
      "record", "class", "object", "var", "const", "type", "uses", "interface", "implementation",
      "then", "do", "of",
      // Identifiers holding them.
      "endif", "append", "recordset", "beginning", "xend", "tryst", "format", "elsewhere",
      "TypeInfo", "variant", "constant", "_end", "end_", "end1", "forend", "Ifx",
      // Punctuation, delimiters and not.
      ";", ";", ".", ",", "(", ")", ":", ":=", "=", "[", "]", "+", "-", "*", "/", "\\", "?", "@",
      "^", "#", "$", "<", ">", "&",
      // Literals: complete, empty, with doubled quotes, lone quotes.
      "'abc'", "''", "'it''s'", "'end'", "'", "'begin;'",
      // Comments.
      "{", "}", "{ begin }", "{ end", "}", "//", "// end", "(*", "*)", "{//}", "//{",
      // Spaces, tabs and bytes above 127.
      " ", " ", " ", "  ", "\t", "\xC3\xA4", "\x80", "\xFF", std::string(1, '\0')};
  return pieces;
}

const std::vector<std::string>& LineBreaks() {
  static const std::vector<std::string> breaks = {"\r\n", "\r\n", "\n", "\n", "\r"};
  return breaks;
}

template <typename T>
const T& Pick(std::mt19937& random, const std::vector<T>& items) {
  // The bounds are inclusive and the list must not be empty, as size() - 1 would wrap around to
  // the largest value.
  return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(random)];
}

}  // namespace

std::string RandomPascalText(std::mt19937& random, int maxLines) {
  std::uniform_int_distribution<int> percent(0, 99);
  std::string text;
  if (percent(random) < 5) text += "\xEF\xBB\xBF";
  const int lines = std::uniform_int_distribution<int>(0, maxLines)(random);
  for (int line = 0; line < lines; ++line) {
    const int kind = percent(random);
    if (kind < 8) {
      // Blank, or spaces only.
      text += std::string(static_cast<std::size_t>(percent(random) % 4), ' ');
    } else {
      text += std::string(static_cast<std::size_t>(percent(random) % 6), ' ');
      const int pieces = 1 + percent(random) % 9;
      for (int k = 0; k < pieces; ++k) {
        text += Pick(random, Pieces());
        // In about four cases of ten no space follows, so neighbours such as "for" and "end" merge
        // into one word.
        if (percent(random) < 60) text += ' ';
      }
    }
    // The last line goes without a break now and then.
    if (line + 1 < lines || percent(random) < 70) text += Pick(random, LineBreaks());
  }
  return text;
}

std::string_view WithoutIndentation(std::string_view line) {
  // Clamping npos gives an empty view for a line of spaces, where substr would otherwise throw.
  // The result points into the argument's text, which must outlive it.
  return line.substr(std::min(line.find_first_not_of(' '), line.size()));
}

// Returns the first problem found as text, or an empty string when there is none; lines are
// numbered from 0.
std::string IndentationOnlyProblem(std::string_view before, std::string_view after) {
  const std::vector<std::string> in = plain::SplitLines(before);
  const std::vector<std::string> out = plain::SplitLines(after);
  if (in.size() != out.size())
    return std::to_string(in.size()) + " lines became " + std::to_string(out.size());
  for (std::size_t i = 0; i < in.size(); ++i) {
    const std::string_view rest = WithoutIndentation(in[i]);
    const std::string_view formatted = out[i];
    const bool same = formatted == in[i];
    // Ending with the old rest is not enough: "x end" ends with "end", but its length without
    // indentation is 5, not 3.
    const bool reindented =
        formatted.ends_with(rest) && WithoutIndentation(formatted).size() == rest.size();
    if (!same && !reindented)
      return "line " + std::to_string(i) + " changed beyond its indentation";
  }
  return {};
}

}  // namespace tabrosa::testing_util
