#include "section_word_scan.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "code_part.h"
#include "text_rules.h"

namespace tabrosa::fast {

void LowerAsciiInPlace(std::string& text) {
  for (char& c : text) c = LowerAscii(c);
}

std::size_t FindFrom(std::string_view text, std::string_view word, std::size_t from) {
  const std::size_t m = word.size();
  if (m == 0 || m > text.size() || from > text.size() - m) return std::string_view::npos;
  const char* const begin = text.data();
  const char* const last = begin + (text.size() - m);  // the last place the word can start
  const char first = word[0];
  for (const char* p = begin + from; p <= last; ++p) {
    p = static_cast<const char*>(std::memchr(p, first, static_cast<std::size_t>(last - p) + 1));
    if (p == nullptr) break;
    std::size_t k = 1;
    while (k < m && p[k] == word[k]) ++k;
    if (k == m) return static_cast<std::size_t>(p - begin);
  }
  return std::string_view::npos;
}

namespace {

// FindFrom on a text followed by kLinePadding readable bytes, sixteen places at a time;
// inlined into the scans that call it for every candidate word.
[[gnu::always_inline]] inline std::size_t FindPadded(std::string_view text, std::string_view word,
                                                     std::size_t from) {
#if defined(__SSE2__)
  const std::size_t m = word.size();
  if (m < 2 || m > text.size() || from > text.size() - m) return FindFrom(text, word, from);
  const std::size_t starts = text.size() - m + 1;  // the places a word can start
  const __m128i first = _mm_set1_epi8(word[0]);
  const __m128i second = _mm_set1_epi8(word[1]);
  for (std::size_t p = from; p < starts; p += 16) {
    // The places whose first two bytes match; the loads reach at most 16 bytes past a place.
    const auto* at = reinterpret_cast<const __m128i*>(text.data() + p);
    const __m128i here = _mm_loadu_si128(at);
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + p + 1));
    auto matches = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_and_si128(_mm_cmpeq_epi8(here, first), _mm_cmpeq_epi8(next, second))));
    if (starts - p < 16) matches &= (1u << (starts - p)) - 1;
    for (; matches != 0; matches &= matches - 1) {
      const std::size_t q = p + static_cast<std::size_t>(std::countr_zero(matches));
      std::size_t k = 2;
      while (k < m && text[q + k] == word[k]) ++k;
      if (k == m) return q;
    }
  }
  return std::string_view::npos;
#else
  return FindFrom(text, word, from);
#endif
}

}  // namespace

namespace {

template <std::size_t (*Find)(std::string_view, std::string_view, std::size_t)>
long long FindLoweredWordWith(std::string_view word, std::string_view text) {
  if (word.empty()) return 0;
  std::size_t start = 0;  // the search cuts the text up to here
  for (std::size_t p = Find(text, word, 0); p != std::string_view::npos;
       p = Find(text, word, start)) {
    const std::size_t end = p + word.size();
    const bool wholeLeft = p == start || IsDelimiter(text[p - 1]);
    const bool wholeRight = end == text.size() || IsDelimiter(text[end]);
    if (wholeLeft && wholeRight) return static_cast<long long>(p - start) + 1;
    start = end;
  }
  return 0;
}

}  // namespace

long long FindLoweredWord(std::string_view word, std::string_view text) {
  return FindLoweredWordWith<FindFrom>(word, text);
}

long long FindLoweredWordPadded(std::string_view word, std::string_view text) {
  return FindLoweredWordWith<FindPadded>(word, text);
}

void CompiledWords::Assign(const std::vector<std::string>& words, const PairBits& pairBits) {
  words_ = words;
  pairBits_ = &pairBits;
  nonEmpty_ = 0;
  blankable_ = words_.size() <= kFiltered;
  std::array<std::uint64_t, 64> wordsNeeding{};  // for each signature bit
  for (std::size_t k = 0; k < words_.size(); ++k) {
    std::string& word = words_[k];
    LowerAsciiInPlace(word);
    if (std::any_of(word.begin(), word.end(), IsDelimiter)) blankable_ = false;
    if (word.empty() || k >= kFiltered) continue;
    nonEmpty_ |= 1ull << k;
    for (std::uint64_t pairs = pairBits.SignatureOf(word).pairs; pairs != 0; pairs &= pairs - 1)
      wordsNeeding[static_cast<std::size_t>(std::countr_zero(pairs))] |= 1ull << k;
  }
  // A set of missing bits excludes what its lowest bit excludes and what the rest exclude.
  for (std::size_t slice = 0; slice < excludedBy_.size(); ++slice) {
    auto& table = excludedBy_[slice];
    table[0] = 0;
    for (unsigned missing = 1; missing < 256; ++missing)
      table[missing] =
          table[missing & (missing - 1)] |
          wordsNeeding[8 * slice + static_cast<std::size_t>(std::countr_zero(missing))];
  }
}

std::uint64_t CompiledWords::Candidates(const TextSignature& text) const {
  const std::uint64_t missing = ~text.pairs;
  std::uint64_t excluded = 0;
  const auto* table = excludedBy_.data();
  for (std::size_t slice = 0; slice < 8; ++slice)
    excluded |= table[slice][(missing >> (8 * slice)) & 255];
  return nonEmpty_ & ~excluded;
}

void SectionWordScan::Start(const CompiledWords& words, bool stepByStep, std::uint64_t candidates) {
  words_ = &words;
  stepByStep_ = stepByStep || !words.Blankable();
  start_ = 0;
  candidates_ = stepByStep_ ? 0 : candidates;
  found_ = 0;
  if (resume_.size() < words.Size()) resume_.resize(words.Size());
  taken_.clear();
}

void SectionWordScan::Reset(std::string_view line, const CompiledWords& words, Mode mode) {
  original_.clear();
  AppendWithoutLiterals(line, original_);
  lowered_ = original_;
  LowerAsciiInPlace(lowered_);
  keepTaken_ = true;
  Start(words, mode == Mode::kStepByStep, words.Candidates(words.SignatureOf(lowered_)));
  blanked_.assign(lowered_);
  blanked_.append(kLinePadding, '\0');
  text_ = std::string_view(blanked_.data(), lowered_.size());
}

void SectionWordScan::ResetOnLoweredCode(std::string_view code, std::uint64_t candidates,
                                         const CompiledWords& words) {
  Start(words, false, candidates);
  keepTaken_ = false;
  if (stepByStep_) {
    original_ = code;
    lowered_ = code;
  } else {
    text_ = code;  // copied when the first word is taken
  }
}

int SectionWordScan::TakeOne() {
  return stepByStep_ ? TakeOneStepByStep() : TakeOneBlanking();
}

void SectionWordScan::CopyToBlank() {
  // Sixteen bytes at a time: both texts have the padding for it.
  const std::size_t size = text_.size();
  const std::size_t needed = RoundUpToSixteen(size) + kLinePadding;
  if (blanked_.size() < needed) blanked_.resize(needed);
  CopyInSixteens(blanked_.data(), text_.data(), size);
  text_ = std::string_view(blanked_.data(), size);
}

int SectionWordScan::TakeOneBlanking() {
  const std::size_t size = text_.size();
  for (std::uint64_t pending = candidates_; pending != 0; pending &= pending - 1) {
    const int k = std::countr_zero(pending);
    const std::uint64_t bit = 1ull << k;
    const std::string_view word = words_->Word(static_cast<std::size_t>(k));
    std::size_t from = start_;
    if ((found_ & bit) != 0) from = std::max(from, resume_[static_cast<std::size_t>(k)]);
    for (std::size_t p = FindPadded(text_, word, from); p != std::string::npos;
         p = FindPadded(text_, word, start_)) {
      const std::size_t end = p + word.size();
      const bool wholeLeft = p == start_ || IsDelimiter(text_[p - 1]);
      const bool wholeRight = end == size || IsDelimiter(text_[end]);
      if (wholeLeft && wholeRight) {
        if (text_.data() != blanked_.data()) CopyToBlank();
        for (std::size_t blank = p; blank < end; ++blank) blanked_[blank] = ' ';
        if (keepTaken_) taken_.emplace_back(p, end);
        resume_[static_cast<std::size_t>(k)] = end;
        found_ |= bit;
        return k;
      }
      start_ = end;  // a non-whole occurrence cuts the line up to its end
    }
    candidates_ &= ~bit;  // no occurrence left behind the cut point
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
    if (to <= pos) continue;
    if (from > pos) result.append(original_, pos, from - pos);
    pos = to;
  }
  if (pos < original_.size()) result.append(original_, pos, std::string::npos);
  return result;
}

}  // namespace tabrosa::fast
