// UTF-16 files turned into UTF-8 and back: every character survives, and bytes that are no
// UTF-16 are refused with the first fault named.
#include "textfile/utf16_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "textfile/text_encoding.h"

namespace tabrosa {
namespace {

using namespace std::string_literals;

// Only the little-endian bytes are written down; Swapped derives the big-endian file from them.
struct Utf16Case {
  const char* name;
  std::string littleEndian;  // the file in UTF-16 LE, mark included
  std::string utf8;
};

// The mark is swapped with the rest, so FF FE becomes FE FF and the result is a complete
// big-endian file. A last byte without a partner stays where it is.
std::string Swapped(const std::string& littleEndian) {
  std::string bigEndian = littleEndian;
  for (std::size_t i = 0; i + 1 < bigEndian.size(); i += 2)
    std::swap(bigEndian[i], bigEndian[i + 1]);
  return bigEndian;
}

TEST(Utf16Text, DecodesAndEncodesBothByteOrders) {
  // The pair 3D D8 00 DE is D83D DE00, thus U+1F600. The highest case, DBFF DFFF, is U+10FFFF, the
  // last code point there is.
  const std::vector<Utf16Case> cases = {
      {"empty", "\xFF\xFE"s, ""},
      {"ascii",
       "\xFF\xFE"
       "b\0e\0\r\0\n\0"s,
       "be\r\n"},
      {"two-byte letter", "\xFF\xFE\xFC\0"s, "\xC3\xBC"},
      {"three-byte letter", "\xFF\xFE\xAC\x20"s, "\xE2\x82\xAC"},
      {"surrogate pair", "\xFF\xFE\x3D\xD8\x00\xDE"s, "\xF0\x9F\x98\x80"},
      {"NUL", "\xFF\xFE\0\0x\0"s, "\0x"s},
      {"second mark is text", "\xFF\xFE\xFF\xFE"s, "\xEF\xBB\xBF"},
      {"highest", "\xFF\xFE\xFF\xDB\xFF\xDF"s, "\xF4\x8F\xBF\xBF"},
  };
  for (const Utf16Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [order, file] :
         {std::pair{Utf16ByteOrder::kLittleEndian, c.littleEndian},
          std::pair{Utf16ByteOrder::kBigEndian, Swapped(c.littleEndian)}}) {
      // Guards the test's own data: a case written without its mark would fail here and not as a
      // decoding fault.
      ASSERT_TRUE(
          file.starts_with(order == Utf16ByteOrder::kLittleEndian ? kUtf16LeMark : kUtf16BeMark));
      std::string utf8;
      ASSERT_TRUE(DecodeUtf16File(file, order, utf8).Ok());
      EXPECT_EQ(utf8, c.utf8);
      // Takes the text without a mark and must write the mark itself, for the result to equal the
      // file.
      EXPECT_EQ(EncodeUtf16File(c.utf8, order), file);
    }
  }
}

TEST(Utf16Text, RefusesBytesThatAreNoUtf16) {
  // The first fault is named, counted from the start of the file. In 3D D8 3D D8 00 DE, behind the
  // mark, the second and third units form a pair, but the first has no partner, so byte 2 is
  // reported.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"\xFF\xFE"
       "b"s,
       "invalid UTF-16: an odd number of bytes"},
      {"\xFF\xFE"
       "b\0\x3D\xD8"
       "e\0"s,
       "invalid UTF-16: an unpaired surrogate at byte 4"},
      {"\xFF\xFE"
       "b\0\x3D\xD8"s,
       "invalid UTF-16: an unpaired surrogate at byte 4"},
      {"\xFF\xFE\x00\xDE\x3D\xD8"s, "invalid UTF-16: an unpaired surrogate at byte 2"},
      {"\xFF\xFE\x3D\xD8\x3D\xD8\x00\xDE"s, "invalid UTF-16: an unpaired surrogate at byte 2"},
  };
  for (const auto& [file, reason] : cases) {
    SCOPED_TRACE(testing::PrintToString(file));
    std::string utf8 = "left over";
    const DecodeResult decoded = DecodeUtf16File(file, Utf16ByteOrder::kLittleEndian, utf8);
    EXPECT_FALSE(decoded.Ok());
    EXPECT_EQ(decoded.Reason(), reason);
    // Neither the old text nor the part decoded before the fault may remain, such as the "b" of
    // the second case.
    EXPECT_EQ(utf8, "");
  }
}

// Text that is not valid UTF-8 cannot come from a decoded file; it is still written, each
// stray byte as U+FFFD.
TEST(Utf16Text, EncodesStrayBytesAsReplacementCharacters) {
  EXPECT_EQ(EncodeUtf16File("a\xFF"
                            "b\xC3",
                            Utf16ByteOrder::kLittleEndian),
            "\xFF\xFE"
            "a\0\xFD\xFF"
            "b\0\xFD\xFF"s);
  // Each of the three bytes of an encoded surrogate is replaced on its own, giving three U+FFFD
  // and not one.
  EXPECT_EQ(EncodeUtf16File("\xED\xA0\x80", Utf16ByteOrder::kBigEndian),
            "\xFE\xFF\xFF\xFD\xFF\xFD\xFF\xFD"s);
}

// Encoded in pieces, cut anywhere (inside a character too), the text gives the bytes it gives
// whole: a character cut in two is encoded once, and one cut short at the end is U+FFFD.
TEST(Utf16Encoder, PiecesCutAnywhereGiveTheWholeTextsBytes) {
  const std::vector<std::pair<const char*, std::string>> texts = {
      {"ascii", "begin\r\n x;\r\n"},
      {"letters of two, three and four bytes", "gr\xC3\xBC\xC3\x9F \xE2\x82\xAC \xF0\x9F\x98\x80!"},
      {"characters side by side", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xE2\x82\xAC\xC3\xBC"},
      {"stray bytes",
       "a\xFF\x80\xBF"
       "b\xC3"
       "c"},
      {"a sequence broken by its third byte", "\xE2\x82x\xF0\x9F\x98y"},
      {"surrogates and overlong forms", "\xED\xA0\x80\xC0\x80\xE0\x80\x80\xF4\x90\x80\x80"},
      {"cut short at the end", "x\xF0\x9F\x98"},
      {"a lead byte at the end", "x\xE2"},
  };
  for (const auto& [name, text] : texts) {
    for (const Utf16ByteOrder order : {Utf16ByteOrder::kLittleEndian, Utf16ByteOrder::kBigEndian}) {
      // Utf16Encoder writes no mark, so the two bytes of it are cut from the whole.
      const std::string whole = EncodeUtf16File(text, order).substr(2);
      // A character takes at most four bytes in UTF-8. Pieces of one byte cut every longer
      // character at each place, and pieces of five can hold a whole character and part of the
      // next.
      for (std::size_t pieceSize = 1; pieceSize <= 5; ++pieceSize) {
        SCOPED_TRACE(std::string(name) + ", pieces of " + std::to_string(pieceSize));
        // A new encoder for each size, since it carries the bytes of an unfinished character from
        // one call to the next.
        Utf16Encoder encoder(order);
        std::string encoded;
        // One buffer serves every call, so MaxEncodedSize must also allow for bytes held back from
        // earlier pieces, and for what Finish writes.
        std::string room(Utf16Encoder::MaxEncodedSize(pieceSize), '?');
        for (std::size_t at = 0; at < text.size(); at += pieceSize) {
          const std::string_view piece = std::string_view(text).substr(at, pieceSize);
          encoded.append(room.data(), encoder.Encode(piece, room.data()));
        }
        // Must come last: only now is it known that no more bytes follow, and a held-back
        // "\xF0\x9F\x98" would otherwise be lost.
        encoded.append(room.data(), encoder.Finish(room.data()));
        EXPECT_EQ(encoded, whole);
      }
    }
  }
}

}  // namespace
}  // namespace tabrosa
