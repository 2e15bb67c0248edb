/*
 * Finds words by testing the first two bytes at sixteen places at once, then comparing the rest
 * only where both match; without SSE2 the standard search does it. HoldsWholeWord repeats this on
 * an ever shorter code.
 */
#include "engine/fast/word_search.h"

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/text_rules.h"

namespace tabrosa::fast {

std::size_t FindInCode(std::string_view code, std::string_view word, std::size_t from) {
#if defined(__SSE2__)
  const std::size_t size = word.size();
  // The vector search needs two bytes to compare. Testing size against code.size() first keeps the
  // subtraction from wrapping round.
  if (size < 2 || size > code.size() || from > code.size() - size) return code.find(word, from);
  const std::size_t places = code.size() - size + 1;
  const __m128i first = _mm_set1_epi8(word[0]);
  const __m128i second = _mm_set1_epi8(word[1]);
  for (std::size_t p = from; p < places; p += 16) {
    // The places whose first two bytes match; the loads reach at most 16 bytes past a place.
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(code.data() + p));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(code.data() + p + 1));
    auto matches = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_and_si128(_mm_cmpeq_epi8(here, first), _mm_cmpeq_epi8(next, second))));
    // Drops places where the word would run past the code: 20 bytes and a word of 3 give 18
    // places, so the step at 16 keeps two bits.
    if (places - p < 16) matches &= (1u << (places - p)) - 1;
    for (; matches != 0; matches &= matches - 1) {
      const std::size_t q = p + static_cast<std::size_t>(std::countr_zero(matches));
      std::size_t k = 2;
      while (k < size && code[q + k] == word[k]) ++k;
      if (k == size) return q;
    }
  }
  return std::string_view::npos;
#else
  return code.find(word, from);
#endif
}

bool HoldsWholeWord(std::string_view code, std::string_view word) {
  // An empty word would cut nothing off, so the loop could run forever.
  if (word.empty()) return false;
  for (std::size_t p = FindInCode(code, word, 0); p != std::string_view::npos;
       p = FindInCode(code, word, 0)) {
    if (IsWholeWordAt(code, p, word.size())) return true;
    code.remove_prefix(p + word.size());
  }
  return false;
}

}  // namespace tabrosa::fast
