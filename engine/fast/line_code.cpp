#include "engine/fast/line_code.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/fast/code_part.h"
#include "engine/text_rules.h"

namespace tabrosa::fast {
namespace {

// Everything the bytewise reader needs to know of a byte, packed so that one load serves:
// its lower case in bits 0-7, whether it may start a literal or a comment, its LineCode::Char
// bits, and whether it is a letter.
constexpr std::uint32_t kSpecialBit = 1u << 8;
constexpr int kCharShift = 9;
constexpr int kLetterShift = 13;

constexpr auto kCharInfo = [] {
  std::array<std::uint32_t, 256> table{};
  for (int c = 0; c < 256; ++c) {
    const char lower = LowerAscii(static_cast<char>(c));
    std::uint32_t info = static_cast<unsigned char>(lower);
    if (IsLowerLetter(lower)) info |= 1u << kLetterShift;
    unsigned chars = c == ' ' ? 0u : unsigned{LineCode::kNonSpace};
    if (c == '{') chars |= LineCode::kOpenBrace;
    if (c == '}') chars |= LineCode::kCloseBrace;
    if (c == ';') chars |= LineCode::kSemicolon;
    if (c == '\'' || c == '{' || c == '/') info |= kSpecialBit;
    table[static_cast<std::size_t>(c)] = info | (chars << kCharShift);
  }
  return table;
}();

// The code's length, or -1 when a raw line turns out to hold a quote or a "{".
template <bool kRawLine>
std::ptrdiff_t SummariseBytewise(const unsigned char* in, std::size_t size, unsigned char* out,
                                 const std::uint64_t* pairBits, LineCode& code) {
  std::uint32_t seen = 0;
  LetterPairs pairs = 0;
  std::uint32_t previous = 0;  // the info of the byte before
  std::size_t n = 0;
  for (; n < size; ++n) {
    const std::uint32_t info = kCharInfo[in[n]];
    if (kRawLine && (info & kSpecialBit) != 0) [[unlikely]] {
      if (in[n] != '/') return -1;
      if (n + 1 < size && in[n + 1] == '/') break;  // the rest is a comment
    }
    seen |= info;
    const auto lower = static_cast<unsigned char>(info);
    const std::uint64_t twoLetters = (previous & info) >> kLetterShift & 1u;
    pairs |= pairBits[LetterPairBits::Index(static_cast<unsigned char>(previous), lower)] &
             (0 - twoLetters);
    previous = info;
    out[n] = lower;
  }
  code.letterPairs = pairs;
  code.chars = (seen >> kCharShift) & 15u;
  return static_cast<std::ptrdiff_t>(n);
}

#if defined(__SSE2__)

// Lines shorter than this are read byte by byte.
constexpr std::size_t kFewBytes = 8;

// Bits 0 to n-1 of a 16-bit lane mask.
unsigned FirstBits(std::size_t n) {
  return n >= 16 ? 0xFFFFu : (1u << n) - 1;
}

// The bits that `table` gives the sixteen indices in `low` and `high`.
inline std::uint64_t PairBitsOf(const std::uint64_t* table, __m128i low, __m128i high) {
  alignas(16) std::uint16_t indices[16];
  _mm_store_si128(reinterpret_cast<__m128i*>(indices), low);
  _mm_store_si128(reinterpret_cast<__m128i*>(indices + 8), high);
  std::uint64_t bits = 0;
  for (int j = 0; j < 16; ++j) bits |= table[indices[j]];
  return bits;
}

unsigned Matches(__m128i bytes, char c) {
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
}

// The same as SummariseBytewise, sixteen bytes at a time: the lowered bytes, the characters and
// the bit numbers of letter pairs come from vector operations; only setting those bits goes
// byte by byte.
template <bool kRawLine>
std::ptrdiff_t SummariseSixteenAtATime(const unsigned char* in, std::size_t size,
                                       unsigned char* out, const std::uint64_t* pairBits,
                                       LineCode& code) {
  const __m128i beforeA = _mm_set1_epi8('A' - 1);
  const __m128i afterZ = _mm_set1_epi8('Z' + 1);
  const __m128i caseBit = _mm_set1_epi8(0x20);
  const __m128i letterA = _mm_set1_epi8('a');
  const __m128i lastLetter = _mm_set1_epi8(25);
  const __m128i low5 = _mm_set1_epi8(31);
  const __m128i lowIndex = _mm_set1_epi16(31);
  const __m128i highIndex = _mm_set1_epi16(31 << 5);
  const __m128i laneNumbers = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);

  LetterPairs pairs = 0;
  // Where the code so far holds each LineCode::Char, lane by lane.
  __m128i nonSpaces = _mm_setzero_si128();
  __m128i semicolons = _mm_setzero_si128();
  __m128i closeBraces = _mm_setzero_si128();
  __m128i openBraces = _mm_setzero_si128();
  __m128i previous = _mm_setzero_si128();         // the chunk before, lowered
  __m128i previousLetters = _mm_setzero_si128();  // and where it has letters
  std::size_t length = size;
  for (std::size_t n = 0; n < length; n += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + n));
    if constexpr (kRawLine) {
      const __m128i specials = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\'')),
                                                         _mm_cmpeq_epi8(bytes, _mm_set1_epi8('{'))),
                                            _mm_cmpeq_epi8(bytes, _mm_set1_epi8('/')));
      const unsigned valid = FirstBits(length - n);
      if ((static_cast<unsigned>(_mm_movemask_epi8(specials)) & valid) != 0) [[unlikely]] {
        unsigned stops = (Matches(bytes, '\'') | Matches(bytes, '{')) & valid;
        if (const unsigned slashes = Matches(bytes, '/') & valid; slashes != 0) {
          const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + n + 1));
          const unsigned doubled = slashes & Matches(next, '/') & FirstBits(length - n - 1);
          if (doubled != 0) {  // the rest is a comment
            const auto at = static_cast<std::size_t>(std::countr_zero(doubled));
            stops &= FirstBits(at);
            length = n + at;
          }
        }
        if (stops != 0) return -1;
      }
    }
    const auto count = static_cast<char>(std::min<std::size_t>(length - n, 16));
    const __m128i inCode = _mm_cmplt_epi8(laneNumbers, _mm_set1_epi8(count));
    nonSpaces = _mm_or_si128(nonSpaces,
                             _mm_andnot_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')), inCode));
    semicolons =
        _mm_or_si128(semicolons, _mm_and_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(';')), inCode));
    closeBraces =
        _mm_or_si128(closeBraces, _mm_and_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('}')), inCode));
    openBraces =
        _mm_or_si128(openBraces, _mm_and_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('{')), inCode));

    // Signed compares: bytes above 127 are negative and never upper case.
    const __m128i upper =
        _mm_and_si128(_mm_cmpgt_epi8(bytes, beforeA), _mm_cmplt_epi8(bytes, afterZ));
    const __m128i lower = _mm_add_epi8(bytes, _mm_and_si128(upper, caseBit));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + n), lower);

    // The places where a letter follows a letter, within the code.
    const __m128i letterIndex = _mm_sub_epi8(lower, letterA);
    const __m128i letters = _mm_cmpeq_epi8(_mm_min_epu8(letterIndex, lastLetter), letterIndex);
    const __m128i lettersBefore =
        _mm_or_si128(_mm_slli_si128(letters, 1), _mm_srli_si128(previousLetters, 15));
    previousLetters = letters;
    const __m128i counted = _mm_and_si128(inCode, _mm_and_si128(letters, lettersBefore));

    // LetterPairBits::Index of each pair, 0 where no pair counts: the low five bits of the letter
    // before, then those of the letter.
    const __m128i before = _mm_or_si128(_mm_slli_si128(lower, 1), _mm_srli_si128(previous, 15));
    previous = lower;
    const __m128i first = _mm_and_si128(_mm_and_si128(before, low5), counted);
    const __m128i second = _mm_and_si128(_mm_and_si128(lower, low5), counted);
    const __m128i low = _mm_unpacklo_epi8(second, first);  // second | first << 8
    const __m128i high = _mm_unpackhi_epi8(second, first);
    pairs |= PairBitsOf(pairBits,
                        _mm_or_si128(_mm_and_si128(low, lowIndex),
                                     _mm_and_si128(_mm_srli_epi16(low, 3), highIndex)),
                        _mm_or_si128(_mm_and_si128(high, lowIndex),
                                     _mm_and_si128(_mm_srli_epi16(high, 3), highIndex)));
  }
  code.letterPairs = pairs;
  code.chars = (_mm_movemask_epi8(nonSpaces) != 0 ? LineCode::kNonSpace : 0u) |
               (_mm_movemask_epi8(semicolons) != 0 ? LineCode::kSemicolon : 0u) |
               (_mm_movemask_epi8(closeBraces) != 0 ? LineCode::kCloseBrace : 0u) |
               (_mm_movemask_epi8(openBraces) != 0 ? LineCode::kOpenBrace : 0u);
  return static_cast<std::ptrdiff_t>(length);
}

#endif

}  // namespace

template <bool kRawLine>
bool LineCodeReader::Summarise(const char* in, std::size_t size) {
  const std::size_t needed = size + kReadAhead;
  if (lowered_.size() < needed) lowered_.resize(needed);
  const auto* bytes = reinterpret_cast<const unsigned char*>(in);
  auto* out = reinterpret_cast<unsigned char*>(lowered_.data());
  std::ptrdiff_t length;
#if defined(__SSE2__)
  // A few bytes cost less one at a time than a step with its setting up; short lines
  // ("end;", "begin") are many.
  if (method_ == Method::kSixteenAtATime && size >= kFewBytes) {
    length = SummariseSixteenAtATime<kRawLine>(bytes, size, out, pairBits_.Table(), code_);
  } else
#endif
  {
    length = SummariseBytewise<kRawLine>(bytes, size, out, pairBits_.Table(), code_);
  }
  if (length < 0) return false;
  code_.text = std::string_view(lowered_.data(), static_cast<std::size_t>(length));
  return true;
}

const LineCode& LineCodeReader::Read(std::string_view line, std::size_t readableAfter) {
  if (readableAfter < kReadAhead) line = CopyWithReadAhead(line, copied_);
  if (Summarise<true>(line.data(), line.size())) return code_;
  // A line with a literal or a brace comment: stripped the way the line scanner strips it.
  StripCommentsAndStringsInto(line, stripped_);
  const std::size_t size = stripped_.size();
  stripped_.append(kReadAhead, '\0');
  Summarise<false>(stripped_.data(), size);
  return code_;
}

}  // namespace tabrosa::fast
