// Takes the words of one keyword list from a line's code, one per call, exactly as repeated
// matcher calls on the same line variable take them: in list order, the first word of the
// list that stands in what is left of the line as a whole word, every occurrence that is not a
// whole word cutting the line up to its end.
//
// The calls together take time linear in the line: a word taken is blanked rather than
// erased (a blank is a delimiter, and a taken word is bounded by delimiters, so no later
// search can tell the difference), a word that was not found has no occurrence left behind
// the cut and is never searched again, and a word found is searched again only behind its
// last find. Lists that do not allow this (see WordList::Blankable) are taken step by step
// by the line scanner's own matcher.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/fast/word_list.h"

namespace tabrosa::fast {

class SectionWordScan {
 public:
  // Starts on `code` (literal-free and lower-cased; it must outlive the scan) for `words`;
  // `possible` holds at least every word of the list that may stand in the code.
  void Start(std::string_view code, WordSet possible, const WordList& words);
  // One matcher call: the list index of the word taken, or -1 when none is found.
  int TakeOne();

 private:
  int TakeBlanking();
  int TakeStepByStep();

  const WordList* words_ = nullptr;
  bool stepByStep_ = false;
  std::string_view text_;  // the code, or blanked_ once a word has been taken
  std::string blanked_;
  std::size_t start_ = 0;  // everything before it has been cut away
  WordSet untried_ = 0;    // words that may still be found
  WordSet found_ = 0;      // words with a resume_ position
  std::array<std::size_t, WordList::kMaxWords> resume_{};
  std::string line_;  // what is left of the line, step by step
};

}  // namespace tabrosa::fast
