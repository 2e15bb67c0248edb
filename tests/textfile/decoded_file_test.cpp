// A file's content as the text every front end works on: which encoding and mark it has, its
// text, its first line break, what is refused, and the bytes written back.
#include "textfile/decoded_file.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tabrosa {
namespace {

using namespace std::string_literals;

// A std::string, so that the cases can join it to literals with +.
const std::string kMark(kUtf8Mark);

// `content` is the file's bytes, mark included, and `text` is what Text() must give: UTF-8 for a
// UTF-16 file, otherwise the very bytes behind the mark, even when they are not valid UTF-8.
struct EncodingCase {
  const char* name;
  std::string content;
  ByteOrderMark mark;
  TextEncoding encoding;
  std::string text;
};

// Shared by the tests for decoding, viewing, keeping and writing back, so a case added here must
// hold in all of them: it has to decode, and to encode to its own bytes again.
const std::vector<EncodingCase>& EncodingCases() {
  // Static, since a reference to the list is returned. Literals with a NUL inside need the s
  // suffix: without it "\xFF\xFEx\0" would end after three bytes. Some literals are split because
  // a hex escape takes every hex digit that follows, so "\xFE" and "a" in one literal would be
  // read as a single escape. In the big-endian case, D8 3D DE 00 is the pair D83D DE00, thus
  // U+1F600, which is F0 9F 98 80 in UTF-8.
  static const std::vector<EncodingCase> cases = {
      {"empty", "", ByteOrderMark::kNone, TextEncoding::kUtf8, ""},
      {"ascii", "begin", ByteOrderMark::kNone, TextEncoding::kUtf8, "begin"},
      {"ascii, CR LF", "a\r\nb\r\n", ByteOrderMark::kNone, TextEncoding::kUtf8, "a\r\nb\r\n"},
      {"UTF-8", "gr\xC3\xBC\xC3\x9F \xE2\x82\xAC", ByteOrderMark::kNone, TextEncoding::kUtf8,
       "gr\xC3\xBC\xC3\x9F \xE2\x82\xAC"},
      {"mark, then text", kMark + "begin", ByteOrderMark::kUtf8, TextEncoding::kUtf8WithMark,
       "begin"},
      {"mark is no text", kMark + "unit A;\r\n", ByteOrderMark::kUtf8, TextEncoding::kUtf8WithMark,
       "unit A;\r\n"},
      {"mark alone", kMark, ByteOrderMark::kUtf8, TextEncoding::kUtf8WithMark, ""},
      // Only the first one is the mark.
      {"second mark is text", kMark + kMark, ByteOrderMark::kUtf8, TextEncoding::kUtf8WithMark,
       kMark},
      {"second mark, then text", kMark + kMark + "x", ByteOrderMark::kUtf8,
       TextEncoding::kUtf8WithMark, kMark + "x"},
      {"mark not at the start", " " + kMark, ByteOrderMark::kNone, TextEncoding::kUtf8,
       " " + kMark},
      {"part of a mark", "\xEF\xBB", ByteOrderMark::kNone, TextEncoding::kEightBit, "\xEF\xBB"},
      {"Latin-1 umlauts", "gr\xFC\xDF", ByteOrderMark::kNone, TextEncoding::kEightBit,
       "gr\xFC\xDF"},
      {"euro and quotes", "\x80 \x93x\x94", ByteOrderMark::kNone, TextEncoding::kEightBit,
       "\x80 \x93x\x94"},
      {"bytes Windows-1252 leaves undefined", "\x81\x8D\x8F\x90\x9D\xE9", ByteOrderMark::kNone,
       TextEncoding::kEightBit, "\x81\x8D\x8F\x90\x9D\xE9"},
      {"overlong is no UTF-8", "\xC0\xAF", ByteOrderMark::kNone, TextEncoding::kEightBit,
       "\xC0\xAF"},
      {"surrogate is no UTF-8", "\xED\xA0\x80", ByteOrderMark::kNone, TextEncoding::kEightBit,
       "\xED\xA0\x80"},
      {"truncated is no UTF-8", "ab\xC3", ByteOrderMark::kNone, TextEncoding::kEightBit, "ab\xC3"},
      {"lone FF", "\xFF", ByteOrderMark::kNone, TextEncoding::kEightBit, "\xFF"},
      {"UTF-16 mark not at the start", "a\xFF\xFE", ByteOrderMark::kNone, TextEncoding::kEightBit,
       "a\xFF\xFE"},
      // The mark stays a mark: the text behind it is 8-bit.
      {"mark, then no UTF-8", kMark + "\xFF", ByteOrderMark::kUtf8, TextEncoding::kEightBitWithMark,
       "\xFF"},
      {"mark, then Windows-1252", kMark + "x := '\xE4';\r\n", ByteOrderMark::kUtf8,
       TextEncoding::kEightBitWithMark, "x := '\xE4';\r\n"},
      {"UTF-16 LE", "\xFF\xFEx\0\r\0\n\0\xFC\0\r\0"s, ByteOrderMark::kUtf16Le,
       TextEncoding::kUtf16Le, "x\r\n\xC3\xBC\r"},
      {"UTF-16 BE", "\xFE\xFF\xD8\x3D\xDE\x00\0\n"s, ByteOrderMark::kUtf16Be,
       TextEncoding::kUtf16Be, "\xF0\x9F\x98\x80\n"},
      {"UTF-16 LE mark alone", "\xFF\xFE", ByteOrderMark::kUtf16Le, TextEncoding::kUtf16Le, ""},
      {"UTF-16 BE mark alone", "\xFE\xFF", ByteOrderMark::kUtf16Be, TextEncoding::kUtf16Be, ""},
      // Three bytes of a UTF-32 mark are no UTF-32 mark.
      {"UTF-16 starting like UTF-32",
       "\xFF\xFE"
       "a\0"s,
       ByteOrderMark::kUtf16Le, TextEncoding::kUtf16Le, "a"},
      // A break's bytes inside another character are no break.
      {"UTF-16 break bytes in a character", "\xFF\xFE\x0A\x0D", ByteOrderMark::kUtf16Le,
       TextEncoding::kUtf16Le, "\xE0\xB4\x8A"},
      {"UTF-16 mark behind the mark is text", "\xFF\xFE\xFF\xFE", ByteOrderMark::kUtf16Le,
       TextEncoding::kUtf16Le, kMark},
  };
  return cases;
}

// The mark decides first, and the bytes behind it then tell UTF-8 from 8-bit text: EF BB BF before
// "begin" gives kUtf8WithMark, while the same mark before FF gives kEightBitWithMark. Without a
// mark, one sequence that is not valid UTF-8 makes the whole file 8-bit.
TEST(DecodedFile, TellsTheEncodingAndKeepsTheMarkAside) {
  for (const EncodingCase& c : EncodingCases()) {
    SCOPED_TRACE(c.name);
    DecodedFile file;
    ASSERT_TRUE(file.Decode(c.content).Ok());
    EXPECT_EQ(file.Mark(), c.mark);
    EXPECT_EQ(file.Encoding(), c.encoding);
    // The encoding alone must be enough to know the mark, so the two answers of a file cannot
    // disagree.
    EXPECT_EQ(MarkOf(c.encoding), c.mark);
    EXPECT_EQ(file.Text(), c.text);
  }
}

// Text as it is in the file is viewed, not copied: the command line reads large units.
TEST(DecodedFile, ViewsTheBytesOfAnyTextButUtf16) {
  for (const EncodingCase& c : EncodingCases()) {
    SCOPED_TRACE(c.name);
    DecodedFile file;
    ASSERT_TRUE(file.Decode(c.content).Ok());
    // UTF-16 is converted to UTF-8, so its text has no place in the content to point to.
    if (c.mark == ByteOrderMark::kUtf16Le || c.mark == ByteOrderMark::kUtf16Be) continue;
    // Equal pointers prove the view: for the mark and "begin" the text starts at byte 3 of the
    // content. It follows that content given to Decode must outlive the file, as the static cases
    // do here.
    EXPECT_EQ(file.Text().data(), c.content.data() + MarkBytes(c.mark).size());
  }
}

// DecodeKept takes the content over, so the text must survive both the temporary string passed in
// and the object that decoded it.
TEST(DecodedFile, KeptContentStandsAlone) {
  for (const EncodingCase& c : EncodingCases()) {
    SCOPED_TRACE(c.name);
    DecodedFile kept;
    {
      DecodedFile file;
      ASSERT_TRUE(file.DecodeKept(std::string(c.content)).Ok());
      // The source is destroyed at the closing brace, before the checks. Short strings commonly
      // lie inside the string object itself, so moving one changes its address, and a view carried
      // over unchanged would point into the dead object. Most cases are short enough to show that.
      kept = std::move(file);
    }
    EXPECT_EQ(kept.Mark(), c.mark);
    EXPECT_EQ(kept.Encoding(), c.encoding);
    EXPECT_EQ(kept.Text(), c.text);
    // Copying has the same concern as moving: the copy must give the text, whether it was kept as
    // it came or converted from UTF-16.
    const DecodedFile copy = kept;
    EXPECT_EQ(copy.Text(), c.text);
  }
}

// Decoded and encoded again, every file gives its own bytes.
TEST(DecodedFile, WritesBackTheSameBytes) {
  for (const EncodingCase& c : EncodingCases()) {
    SCOPED_TRACE(c.name);
    DecodedFile file;
    ASSERT_TRUE(file.Decode(c.content).Ok());
    // Only the text is handed back; the mark and the byte order must come from what Decode
    // remembered. For the mark followed by FF, Text() is the single byte FF and Encode has to put
    // EF BB BF before it again.
    EXPECT_EQ(file.Encode(std::string(file.Text())), c.content);
  }
}

// FF FE 00 00 also begins with the UTF-16 LE mark, so the UTF-32 mark must be looked for first;
// otherwise the file would decode as a NUL. With only three bytes, FF FE 00, it is UTF-16 with an
// odd length.
TEST(DecodedFile, RefusesUtf32AndUtf16ThatDoesNotDecode) {
  // Positions in the reasons count from the start of the file, mark included: in FF FE 78 00 00 DC
  // the mark takes bytes 0 and 1, "x" takes 2 and 3, and the lone DC00 is at byte 4. For a high
  // surrogate without its partner, the position is that of the high one.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"\xFF\xFE\0\0"s, "UTF-32 text is not supported; save it as UTF-8 or UTF-16"},
      {"\0\0\xFE\xFF"s, "UTF-32 text is not supported; save it as UTF-8 or UTF-16"},
      {"\xFF\xFE\0\0x\0\0\0"s, "UTF-32 text is not supported; save it as UTF-8 or UTF-16"},
      {"\0\0\xFE\xFF\0\0\0x"s, "UTF-32 text is not supported; save it as UTF-8 or UTF-16"},
      {"\xFF\xFEx", "invalid UTF-16: an odd number of bytes"},
      {"\xFF\xFE"
       "b",
       "invalid UTF-16: an odd number of bytes"},
      {"\xFF\xFE\0"s, "invalid UTF-16: an odd number of bytes"},
      {"\xFF\xFEx\0\x00\xDC"s, "invalid UTF-16: an unpaired surrogate at byte 4"},
      {"\xFE\xFF\xD8\x3D\0x"s, "invalid UTF-16: an unpaired surrogate at byte 2"},
  };
  for (const auto& [content, reason] : cases) {
    SCOPED_TRACE(testing::PrintToString(content));
    // Both ways of decoding must refuse alike, with the same reason and the same state afterwards.
    for (const bool kept : {false, true}) {
      DecodedFile file;
      // A successful decode comes first, so that the checks below show the old text being cleared;
      // a new file would be empty anyway.
      ASSERT_TRUE(file.Decode("left over").Ok());
      const DecodeResult decoded = kept ? file.DecodeKept(content) : file.Decode(content);
      EXPECT_FALSE(decoded.Ok());
      EXPECT_EQ(decoded.Reason(), reason);
      // After a refusal the file is as if empty: a caller that goes on finds neither the old text
      // nor part of the new one.
      EXPECT_EQ(file.Text(), "");
      EXPECT_EQ(file.Mark(), ByteOrderMark::kNone);
    }
  }
}

// The kind of the first line break is read in the text: behind the mark, and in UTF-16 in
// code units.
TEST(DecodedFile, TellsTheFirstLineBreakOfItsText) {
  struct Case {
    const char* name;
    std::string content;
    LineBreak expected;
  };
  // Only the first break counts, so "a\nb\r\n" is LF, and a CR is lone unless an LF comes right
  // behind it, also at the end of the text. Text without a break gives CR LF. In the bytes 0D 0A
  // 0D 00 the first code unit is 0A0D, a character, and the second is 000D, so the answer is a
  // lone CR; a search through the bytes would have found CR LF.
  const std::vector<Case> cases = {
      {"empty", "", LineBreak::kCrLf},
      {"no break", "end.", LineBreak::kCrLf},
      {"CR LF", "a\r\nb\n", LineBreak::kCrLf},
      {"LF", "a\nb\r\n", LineBreak::kLf},
      {"lone CR", "a\rb\r\n", LineBreak::kCr},
      {"CR at the end", "a\r", LineBreak::kCr},
      {"mark, then LF", kMark + "\nx", LineBreak::kLf},
      {"Windows-1252, LF", "\xE4\x80\n", LineBreak::kLf},
      {"UTF-16 LE, LF", "\xFF\xFEx\0\n\0"s, LineBreak::kLf},
      {"UTF-16 BE, CR LF", "\xFE\xFF\0x\0\r\0\n"s, LineBreak::kCrLf},
      {"UTF-16 BE, lone CR", "\xFE\xFF\0x\0\r\0y"s, LineBreak::kCr},
      // U+0A0D holds the byte of a line feed, but it is no line break.
      {"UTF-16 LE, a character with a break's byte", "\xFF\xFE\x0D\x0A\r\0"s, LineBreak::kCr},
      {"UTF-16 LE, no break in its bytes' sense", "\xFF\xFE\x0A\x0D", LineBreak::kCrLf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DecodedFile file;
    ASSERT_TRUE(file.Decode(c.content).Ok());
    EXPECT_EQ(file.FirstLineBreak(), c.expected);
  }
}

// Keep gives the file's own first break, while Crlf and Lf ignore what the file holds.
TEST(DecodedFile, GivesTheBreakEachRuleWrites) {
  struct Case {
    std::string content;
    EolChoice choice;
    std::string_view expected;
  };
  // The break comes back as text and not in the file's encoding: for the UTF-16 BE file with 00
  // 0A, Keep gives the one byte "\n". Encoding it is left to the step that writes the file.
  const std::vector<Case> cases = {
      {"a\rb\n", EolChoice::Keep, "\r"},           {"a\nb\r\n", EolChoice::Keep, "\n"},
      {"a\nb", EolChoice::Crlf, "\r\n"},           {"a\r\nb", EolChoice::Lf, "\n"},
      {kMark + "\rx", EolChoice::Keep, "\r"},      {"\xFF\xFEx\0\r\0y\0"s, EolChoice::Keep, "\r"},
      {"\xFE\xFF\0x\0\n"s, EolChoice::Keep, "\n"}, {"\xFE\xFF\0x\0\n"s, EolChoice::Crlf, "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.content));
    DecodedFile file;
    ASSERT_TRUE(file.Decode(c.content).Ok());
    EXPECT_EQ(file.LineBreakFor(c.choice), c.expected);
  }
}

// Text whose every LF is a line break, as an editor holds it, written in a file's encoding
// with the break a save writes.
TEST(EncodeFileContent, WritesEveryLineBreakAndKeepsEveryOtherByte) {
  // `lfText` is UTF-8 or 8-bit text in which an LF is the only break; `expected` is the whole
  // file, mark included.
  struct Case {
    const char* name;
    std::string lfText;
    ByteOrderMark mark;
    LineBreak lineBreak;
    std::string expected;
  };
  // The mark alone picks the way of writing. Without one, or with the UTF-8 mark, the bytes go out
  // as they are, so FF stays FF; with a UTF-16 mark the text is converted. E2 82 AC 0A with CR LF
  // in UTF-16 LE becomes AC 20 0D 00 0A 00 behind the mark. Breaks have to be replaced as
  // characters, since U+0A0D is written as 0D 0A, which looks like a break in the bytes. No final
  // break is added, and empty text still gets its mark.
  const std::vector<Case> cases = {
      {"CR LF", "a\nb\n", ByteOrderMark::kNone, LineBreak::kCrLf, "a\r\nb\r\n"},
      {"no final break", "a\nb", ByteOrderMark::kNone, LineBreak::kCrLf, "a\r\nb"},
      {"LF", "a\n\nb\n", ByteOrderMark::kNone, LineBreak::kLf, "a\n\nb\n"},
      {"CR", "a\nb", ByteOrderMark::kNone, LineBreak::kCr, "a\rb"},
      {"empty", "", ByteOrderMark::kNone, LineBreak::kLf, ""},
      {"empty with a mark", "", ByteOrderMark::kUtf8, LineBreak::kCrLf, kMark},
      {"UTF-8 characters", "\xC3\xA4\xE2\x82\xAC\n\xF0\x9F\x98\x80\n", ByteOrderMark::kNone,
       LineBreak::kLf, "\xC3\xA4\xE2\x82\xAC\n\xF0\x9F\x98\x80\n"},
      {"mark kept, LF", "x\ny", ByteOrderMark::kUtf8, LineBreak::kLf, kMark + "x\ny"},
      {"mark kept, CR LF", "x\n", ByteOrderMark::kUtf8, LineBreak::kCrLf, kMark + "x\r\n"},
      {"Windows-1252", "\x80\n\xFF\n", ByteOrderMark::kNone, LineBreak::kLf, "\x80\n\xFF\n"},
      {"mark, then Windows-1252", "\xFF", ByteOrderMark::kUtf8, LineBreak::kCrLf, kMark + "\xFF"},
      // U+0A0D holds the byte of a CR; only the LF of the text is a break.
      {"UTF-16 LE", "x\n\xE0\xA8\x8D\n", ByteOrderMark::kUtf16Le, LineBreak::kLf,
       "\xFF\xFEx\0\n\0\x0D\x0A\n\0"s},
      {"UTF-16 LE, CR LF", "\xE2\x82\xAC\n", ByteOrderMark::kUtf16Le, LineBreak::kCrLf,
       "\xFF\xFE\xAC\x20\r\0\n\0"s},
      {"UTF-16 BE, CR", "x\ny", ByteOrderMark::kUtf16Be, LineBreak::kCr, "\xFE\xFF\0x\0\r\0y"s},
      {"UTF-16 BE, surrogate pair", "\xF0\x9F\x98\x80", ByteOrderMark::kUtf16Be, LineBreak::kCrLf,
       "\xFE\xFF\xD8\x3D\xDE\x00"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EncodeFileContent(c.lfText, c.mark, c.lineBreak), c.expected);
  }
}

// A mark does not name one encoding: no mark fits both kUtf8 and kEightBit, and the UTF-8 mark
// fits both forms that carry it. IsEightBit tells those pairs apart, and is false for UTF-16.
TEST(TextEncoding, NamesItsMarkAndWhetherItIsEightBit) {
  const std::vector<std::tuple<TextEncoding, ByteOrderMark, bool>> cases = {
      {TextEncoding::kUtf8, ByteOrderMark::kNone, false},
      {TextEncoding::kUtf8WithMark, ByteOrderMark::kUtf8, false},
      {TextEncoding::kEightBit, ByteOrderMark::kNone, true},
      {TextEncoding::kEightBitWithMark, ByteOrderMark::kUtf8, true},
      {TextEncoding::kUtf16Le, ByteOrderMark::kUtf16Le, false},
      {TextEncoding::kUtf16Be, ByteOrderMark::kUtf16Be, false},
  };
  for (const auto& [encoding, mark, eightBit] : cases) {
    EXPECT_EQ(MarkOf(encoding), mark);
    EXPECT_EQ(IsEightBit(encoding), eightBit);
  }
  // The lengths matter as much as the bytes: 0, 3, 2 and 2 are the offsets at which the text
  // begins in the content.
  EXPECT_EQ(MarkBytes(ByteOrderMark::kNone), "");
  EXPECT_EQ(MarkBytes(ByteOrderMark::kUtf8), "\xEF\xBB\xBF");
  EXPECT_EQ(MarkBytes(ByteOrderMark::kUtf16Le), "\xFF\xFE");
  EXPECT_EQ(MarkBytes(ByteOrderMark::kUtf16Be), "\xFE\xFF");
}

}  // namespace
}  // namespace tabrosa
