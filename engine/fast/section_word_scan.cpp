/*
 * Takes a list's words from one line, call by call, once Start has set both. Blankable lists are
 * searched by position, with the cut, the resume positions and the untried words carried over
 * between calls. Other lists go to the plain matcher with a copy of the line.
 */
#include "engine/fast/section_word_scan.h"

#include <algorithm>
#include <bit>

#include "engine/fast/read_ahead.h"
#include "engine/fast/word_search.h"
#include "engine/plain/line_scanner.h"
#include "engine/text_rules.h"

namespace tabrosa::fast {

void SectionWordScan::Start(std::string_view code, WordSet possible, const WordList& words) {
  words_ = &words;
  stepByStep_ = !words.Blankable();
  if (stepByStep_) {
    line_.assign(code);
    return;
  }
  text_ = code;  // copied when the first word is taken
  start_ = 0;
  untried_ = possible;
  found_ = 0;
}

int SectionWordScan::TakeOne() {
  return stepByStep_ ? TakeStepByStep() : TakeBlanking();
}

int SectionWordScan::TakeBlanking() {
  // Lowest bit first gives list order, and each call starts again from the first word still
  // untried.
  for (WordSet pending = untried_; pending != 0; pending &= pending - 1) {
    const int k = std::countr_zero(pending);
    const WordSet bit = WordSet{1} << k;
    const std::string_view word = words_->Word(static_cast<std::size_t>(k));
    std::size_t from = start_;
    if ((found_ & bit) != 0) from = std::max(from, resume_[static_cast<std::size_t>(k)]);
    for (std::size_t p = FindInCode(text_, word, from); p != std::string_view::npos;
         p = FindInCode(text_, word, start_)) {
      const std::size_t end = p + word.size();
      // Judged only on what is left after the cut. In "xend end", the "end" at 1 fails and moves
      // start_ to 4; the one at 5 is then taken.
      if (IsWholeWordAt(text_.substr(start_), p - start_, word.size())) {
        // Copy and blanks keep every byte in its place, so start_ and resume_ stay valid.
        if (text_.data() != blanked_.data()) text_ = CopyWithReadAhead(text_, blanked_);
        std::fill(blanked_.begin() + static_cast<std::ptrdiff_t>(p),
                  blanked_.begin() + static_cast<std::ptrdiff_t>(end), ' ');
        resume_[static_cast<std::size_t>(k)] = end;
        found_ |= bit;
        return k;
      }
      start_ = end;  // an occurrence that is not a whole word cuts the line up to its end
    }
    untried_ &= ~bit;  // no occurrence is left behind the cut
  }
  return -1;
}

int SectionWordScan::TakeStepByStep() {
  return plain::TakeFirstWord(line_, words_->Words());
}

}  // namespace tabrosa::fast
