// Consumes section words from one line the way repeated matcher calls on the same string
// variable do (see line_scanner.h), but in time linear in the line for all calls together.
//
// For words without delimiter characters (all of the program's lists) a word taken is
// blanked rather than erased: a blank is a delimiter, a taken word is bounded by delimiters,
// so no later search can tell the difference. A failed search leaves no occurrence of its
// word behind the cut point, so that word is never searched again, and a word found is
// searched again only behind its last find. Lists with a word that holds a delimiter fall
// back to erasing, step by step.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tabrosa {

// A keyword list lower-cased for searching.
class CompiledWords {
 public:
  void Assign(const std::vector<std::string>& words);
  std::size_t Size() const { return words_.size(); }
  std::string_view Word(std::size_t i) const { return words_[i]; }
  // True when no word holds a delimiter character.
  bool AllPlain() const { return allPlain_; }

 private:
  std::vector<std::string> words_;
  bool allPlain_ = true;
};

class SectionWordScan {
 public:
  enum class Mode { kAuto, kStepByStep };

  // Starts on a copy of `line` with its string literals removed.
  void Reset(std::string_view line, const CompiledWords& words, Mode mode = Mode::kAuto);
  // One matcher call: the list index of the word taken, or -1 when none is found.
  int TakeOne();
  // The line as the calls so far left it, in its original letter case.
  std::string Remaining() const;

 private:
  int TakeOneBlanking();
  int TakeOneStepByStep();

  const CompiledWords* words_ = nullptr;
  bool stepByStep_ = false;
  std::string original_;   // literal-free copy in its own case
  std::string lowered_;    // the same, A to Z lower-cased; taken words blanked
  std::size_t start_ = 0;  // everything before it has been cut away
  std::vector<std::size_t> resume_;
  std::vector<char> exhausted_;
  std::vector<std::pair<std::size_t, std::size_t>> taken_;  // blanked ranges
};

// FindWord on a text that is already literal-free and lower-cased, for a lower-cased word.
long long FindLoweredWord(std::string_view word, std::string_view text);

// Appends the literal-free form of `text` to `out` (see RemoveLiterals).
void AppendWithoutLiterals(std::string_view text, std::string& out);

// Lower-cases A to Z in place.
void LowerAsciiInPlace(std::string& text);

}  // namespace tabrosa
