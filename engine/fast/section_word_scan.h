// Consumes section words from one line the way repeated matcher calls on the same string
// variable do (see line_scanner.h), but in time linear in the line for all calls together.
//
// For words without delimiter characters (all of the program's lists) a word taken is
// blanked rather than erased: a blank is a delimiter, a taken word is bounded by delimiters,
// so no later search can tell the difference. A failed search leaves no occurrence of its
// word behind the cut point, so that word is never searched again, and a word found is
// searched again only behind its last find. Lists with a word that holds a delimiter, or
// with more than 64 words, are taken step by step as the matchers are written.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "line_code.h"
#include "text_signature.h"

namespace tabrosa::fast {

// A keyword list lower-cased for searching.
class CompiledWords {
 public:
  // Candidates() speaks for this many words at the most; later words are always possible.
  static constexpr std::size_t kFiltered = 64;

  // `pairBits` must outlive the words.
  void Assign(const std::vector<std::string>& words, const PairBits& pairBits = DefaultPairBits());
  std::size_t Size() const { return words_.size(); }
  std::string_view Word(std::size_t i) const { return words_[i]; }
  // Of the first kFiltered words, those that may occur in a text with this signature; empty
  // words never do.
  std::uint64_t Candidates(const TextSignature& text) const;
  // The signature of a lower-cased text, as Candidates reads it.
  TextSignature SignatureOf(std::string_view lowered) const {
    return pairBits_->SignatureOf(lowered);
  }
  // True when the blanking scan applies: at most 64 words, none holding a delimiter.
  bool Blankable() const { return blankable_; }

 private:
  std::vector<std::string> words_;
  const PairBits* pairBits_ = &DefaultPairBits();
  // For each byte of a signature and each set of bits missing from it: the words that need
  // one of those bits.
  std::vector<std::array<std::uint64_t, 256>> excludedBy_ =
      std::vector<std::array<std::uint64_t, 256>>(8);
  std::uint64_t nonEmpty_ = 0;
  bool blankable_ = true;
};

class SectionWordScan {
 public:
  enum class Mode { kAuto, kStepByStep };

  // Starts on a copy of `line` with its string literals removed.
  void Reset(std::string_view line, const CompiledWords& words, Mode mode = Mode::kAuto);
  // Starts on a code that is already literal-free and lower-cased and is followed by
  // kLinePadding readable bytes, with words.Candidates() of its signature. Remaining() is not
  // available then.
  void ResetOnLoweredCode(std::string_view code, std::uint64_t candidates,
                          const CompiledWords& words);
  // One matcher call: the list index of the word taken, or -1 when none is found.
  int TakeOne();
  // The line as the calls so far left it, in its original letter case.
  std::string Remaining() const;

 private:
  void Start(const CompiledWords& words, bool stepByStep, std::uint64_t candidates);
  int TakeOneBlanking();
  // Makes blanked_ the searched text.
  void CopyToBlank();
  int TakeOneStepByStep();

  const CompiledWords* words_ = nullptr;
  bool stepByStep_ = false;
  std::string original_;  // literal-free copy in its own case
  std::string lowered_;   // the same, A to Z lower-cased, for the step-by-step scan
  std::string blanked_;   // the searched text, taken words blanked, and padding
  // What the blanking scan searches: blanked_, or the caller's code until the first word is
  // taken.
  std::string_view text_;
  bool keepTaken_ = true;         // Remaining() needs the taken ranges
  std::size_t start_ = 0;         // everything before it has been cut away
  std::uint64_t candidates_ = 0;  // words that may still be found
  std::uint64_t found_ = 0;       // words with a valid resume_ position
  std::vector<std::size_t> resume_;
  std::vector<std::pair<std::size_t, std::size_t>> taken_;  // blanked ranges
};

// The first occurrence of `word` in `text` at or after `from`, or npos.
std::size_t FindFrom(std::string_view text, std::string_view word, std::size_t from);

// FindWord on a text that is already literal-free and lower-cased, for a lower-cased word.
long long FindLoweredWord(std::string_view word, std::string_view text);
// The same on a text followed by kLinePadding readable bytes.
long long FindLoweredWordPadded(std::string_view word, std::string_view text);

// Lower-cases A to Z in place.
void LowerAsciiInPlace(std::string& text);

}  // namespace tabrosa::fast
