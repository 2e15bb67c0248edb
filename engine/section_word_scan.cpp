/*
 * Takes section words out of a line, one per call. Reset must come first: it strips the literals
 * and keeps two copies of equal length, one in its own case and one lower-cased, so an offset
 * found in the lowered copy also fits the other. TakeOne then searches in list order, and
 * Remaining gives back the line without what the calls cut or took. FindLoweredWord applies the
 * same cutting rule to a text it leaves unchanged.
 */
#include "section_word_scan.h"

#include <algorithm>

#include "line_scanner.h"

namespace tabrosa {

void LowerAsciiInPlace(std::string& text) {
  for (char& c : text) c = LowerAscii(c);
}

// Adds to `out` without clearing it. For a'b'c'd the first pair takes b with it, the third
// apostrophe has no partner and goes alone, and acd is appended.
void AppendWithoutLiterals(std::string_view text, std::string& out) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t open = text.find('\'', pos);
    if (open == std::string_view::npos) break;
    out.append(text, pos, open - pos);
    const std::size_t close = text.find('\'', open + 1);
    if (close == std::string_view::npos) {
      // A lone apostrophe is dropped, the text after it stays.
      pos = open + 1;
      break;
    }
    pos = close + 1;
  }
  if (pos < text.size()) out.append(text, pos, std::string_view::npos);
}

long long FindLoweredWord(std::string_view word, std::string_view text) {
  if (word.empty()) return 0;
  std::size_t start = 0;  // the search cuts the text up to here
  for (std::size_t p = text.find(word); p != std::string_view::npos; p = text.find(word, start)) {
    const std::size_t end = p + word.size();
    const bool wholeLeft = p == start || IsDelimiter(text[p - 1]);
    const bool wholeRight = end == text.size() || IsDelimiter(text[end]);
    // Counted from the last cut, not from the start of `text`: for end in "bend end" the hit at 1
    // cuts up to 4, the hit at 5 is whole, and the result is 5 - 4 + 1 = 2.
    if (wholeLeft && wholeRight) return static_cast<long long>(p - start) + 1;
    start = end;
  }
  return 0;
}

void CompiledWords::Assign(const std::vector<std::string>& words) {
  words_ = words;
  allPlain_ = true;
  for (std::string& word : words_) {
    LowerAsciiInPlace(word);
    if (std::any_of(word.begin(), word.end(), IsDelimiter)) allPlain_ = false;
  }
}

// Keeps only a pointer to `words`, which must stay alive and unchanged while this scan is used,
// since resume_ and exhausted_ are sized from it.
void SectionWordScan::Reset(std::string_view line, const CompiledWords& words, Mode mode) {
  words_ = &words;
  stepByStep_ = mode == Mode::kStepByStep || !words.AllPlain();
  original_.clear();
  AppendWithoutLiterals(line, original_);
  lowered_ = original_;
  LowerAsciiInPlace(lowered_);
  start_ = 0;
  resume_.assign(words.Size(), 0);
  exhausted_.assign(words.Size(), 0);
  taken_.clear();
}

int SectionWordScan::TakeOne() {
  return stepByStep_ ? TakeOneStepByStep() : TakeOneBlanking();
}

int SectionWordScan::TakeOneBlanking() {
  const std::size_t size = lowered_.size();
  for (std::size_t k = 0; k < words_->Size(); ++k) {
    if (exhausted_[k]) continue;
    const std::string_view word = words_->Word(k);
    if (word.empty()) {
      exhausted_[k] = 1;
      continue;
    }
    std::size_t p = lowered_.find(word, std::max(start_, resume_[k]));
    for (; p != std::string::npos; p = lowered_.find(word, start_)) {
      const std::size_t end = p + word.size();
      const bool wholeLeft = p == start_ || IsDelimiter(lowered_[p - 1]);
      const bool wholeRight = end == size || IsDelimiter(lowered_[end]);
      if (wholeLeft && wholeRight) {
        std::fill(lowered_.begin() + static_cast<std::ptrdiff_t>(p),
                  lowered_.begin() + static_cast<std::ptrdiff_t>(end), ' ');
        taken_.emplace_back(p, end);
        resume_[k] = end;
        return static_cast<int>(k);
      }
      // The cut holds for every word of the list, and a match may begin right at it: with the word
      // end, "endend" is refused at 0, then taken at 3 because p equals start_.
      start_ = end;  // a non-whole occurrence cuts the line up to its end
    }
    exhausted_[k] = 1;
  }
  return -1;
}

// The matcher word by word as written: cut the line in front of every non-whole occurrence,
// erase the word taken.
int SectionWordScan::TakeOneStepByStep() {
  for (std::size_t k = 0; k < words_->Size(); ++k) {
    const std::string_view word = words_->Word(k);
    if (word.empty()) continue;
    for (std::size_t p = lowered_.find(word); p != std::string::npos; p = lowered_.find(word)) {
      const std::size_t end = p + word.size();
      const bool wholeLeft = p == 0 || IsDelimiter(lowered_[p - 1]);
      const bool wholeRight = end == lowered_.size() || IsDelimiter(lowered_[end]);
      if (wholeLeft && wholeRight) {
        lowered_.erase(p, word.size());
        original_.erase(p, word.size());
        return static_cast<int>(k);
      }
      lowered_.erase(0, end);
      // Both strings lose the same bytes, or later offsets would no longer fit original_.
      original_.erase(0, end);
    }
  }
  return -1;
}

std::string SectionWordScan::Remaining() const {
  if (stepByStep_) return original_;
  // Words of later list positions can be taken in front of earlier ones.
  auto taken = taken_;
  std::sort(taken.begin(), taken.end());
  std::string result;
  std::size_t pos = start_;
  for (const auto& [from, to] : taken) {
    // A range taken before a later cut lies wholly in front of it and is already gone.
    if (to <= pos) continue;
    if (from > pos) result.append(original_, pos, from - pos);
    pos = to;
  }
  if (pos < original_.size()) result.append(original_, pos, std::string::npos);
  return result;
}

}  // namespace tabrosa
