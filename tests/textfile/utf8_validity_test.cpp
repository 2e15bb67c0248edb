// What tells a UTF-8 file from an 8-bit one: only shortest-form UTF-8 of scalar values is UTF-8.
#include "textfile/utf8_validity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabrosa {
namespace {

using namespace std::string_literals;

// Runs one table of byte strings through IsValidUtf8 and compares each answer with the expected
// one. A row's name is printed when its comparison fails, so a new case needs just a new row.
// Valid rows sit on the edges of the allowed ranges and rejected ones just beyond them. Some rows
// put text before or behind a run of eight ASCII bytes, where the check changes pace.
struct ValidityCase {
  const char* name;
  // A std::string can hold a zero byte; the "NUL" row needs the s suffix for it, as a plain
  // literal would end at the zero.
  std::string bytes;
  bool valid;
};

TEST(Utf8Validity, TellsUtf8FromOtherBytes) {
  const std::string ascii8 = "abcdefgh";  // one block of the ASCII fast path
  // E0 A0 80 is U+0800, the first value that needs three bytes; E0 9F BF would spell U+07FF, which
  // two bytes already hold.
  const std::vector<ValidityCase> cases = {
      {"empty", "", true},
      {"ascii", "begin end.", true},
      {"NUL", "a\0b"s, true},
      {"two bytes", "gr\xC3\xBC\xC3\x9F", true},
      {"lowest two-byte", "\xC2\x80", true},
      {"highest two-byte", "\xDF\xBF", true},
      {"lowest three-byte", "\xE0\xA0\x80", true},
      {"last before the surrogates", "\xED\x9F\xBF", true},
      {"first after the surrogates", "\xEE\x80\x80", true},
      {"noncharacter U+FFFF", "\xEF\xBF\xBF", true},
      {"mark in the text", "x\xEF\xBB\xBF", true},
      {"lowest four-byte", "\xF0\x90\x80\x80", true},
      {"highest scalar value", "\xF4\x8F\xBF\xBF", true},
      {"after a block", ascii8 + "\xE2\x82\xAC", true},
      {"across a block", "abcdef\xE2\x82\xAC" + ascii8 + "\xF0\x9F\x98\x80", true},
      {"lone continuation", "\x80", false},
      {"overlong two-byte C0", "\xC0\xAF", false},
      {"overlong two-byte C1", "\xC1\xBF", false},
      {"overlong three-byte", "\xE0\x9F\xBF", false},
      {"overlong four-byte", "\xF0\x8F\xBF\xBF", false},
      {"high surrogate", "\xED\xA0\x80", false},
      {"low surrogate", "\xED\xBF\xBF", false},
      {"above U+10FFFF", "\xF4\x90\x80\x80", false},
      {"lead F5", "\xF5\x80\x80\x80", false},
      {"lead FF", "\xFF", false},
      {"truncated two-byte", "ab\xC3", false},
      {"truncated three-byte", "\xE2\x82", false},
      {"truncated four-byte", "\xF0\x9F\x98", false},
      {"ascii instead of continuation", "\xC3(", false},
      {"second continuation missing", "\xE2\x82(", false},
      {"third continuation missing", "\xF0\x9F(\x80", false},
      {"Windows-1252 after a block", ascii8 + "gr\xFC\xDF", false},
      {"fault in the last byte", ascii8 + ascii8 + "\xC3", false},
  };
  for (const ValidityCase& c : cases) {
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every failing row.
    EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.name;
  }
}

}  // namespace
}  // namespace tabrosa
