// What the desktop program adds to the text-file model: 8-bit text read as Windows-1252 with
// every byte kept, "\n" line breaks in the editor, and the characters an encoding cannot hold.
#include "app/text_codec.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/memo_lines.h"

namespace tabrosa {

namespace {

// Copies by length, so NUL bytes inside the UTF-16 files stay in the string and do not end it.
std::string Str(const QByteArray& bytes) {
  return bytes.toStdString();
}
// Compares by UTF-16 code unit, which is what QString holds, so no conversion can hide a
// difference.
std::u16string U16(const QString& text) {
  return text.toStdU16String();
}

struct EditorTextCase {
  // Becomes the suffix of the test's name, so it must be unique in its suite and hold only letters
  // and digits, as GoogleTest demands.
  const char* name;
  QByteArray text;  // as the model gives it: UTF-8 or 8-bit, without the mark
  // Given to `EditorText`, not detected by it. It decides how the bytes are read; for the two
  // UTF-16 values the text is already UTF-8, as the ü in "Utf16Le" shows with C3 BC.
  TextEncoding encoding;
  QString editorText;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the case
// type. Without it a failure would dump the raw bytes of the struct.
void PrintTo(const EditorTextCase& c, std::ostream* os) {
  *os << c.name;
}

class EditorTextTest : public testing::TestWithParam<EditorTextCase> {};

TEST_P(EditorTextTest, MapsEveryCharacterAndBreak) {
  const EditorTextCase& c = GetParam();
  EXPECT_EQ(U16(EditorText(Str(c.text), c.encoding)), U16(c.editorText));
}

// "CrCrLf" shows the pairing rule: in 0D 0D 0A the first CR is a break alone and CR LF is the
// second, giving two "\n". "UndefinedBytes" shows that a byte with no Windows-1252 character
// becomes the code point of the same number, so 81 is U+0081 and can be written back.
// "Utf16BreakBytesInACharacter" holds U+0D0A, whose two UTF-16 bytes look like CR LF but must stay
// one character.
INSTANTIATE_TEST_SUITE_P(
    Texts, EditorTextTest,
    testing::Values(
        EditorTextCase{"Empty", "", TextEncoding::kUtf8, ""},
        EditorTextCase{"AsciiCrLf", "a\r\nb\r\n", TextEncoding::kUtf8, "a\nb\n"},
        EditorTextCase{"LoneCrAndLf", "a\rb\nc\r", TextEncoding::kUtf8, "a\nb\nc\n"},
        EditorTextCase{"CrCrLf", "a\r\r\nb", TextEncoding::kUtf8, "a\n\nb"},
        EditorTextCase{"Utf8", "gr\xC3\xBC\xC3\x9F \xE2\x82\xAC", TextEncoding::kUtf8,
                       QString::fromUtf8(u8"grüß €")},
        EditorTextCase{"BomIsNoText", "unit A;\r\n", TextEncoding::kUtf8WithMark, "unit A;\n"},
        EditorTextCase{"SecondBomIsText", "\xEF\xBB\xBF", TextEncoding::kUtf8WithMark,
                       QString(QChar(0xFEFF))},
        EditorTextCase{"Latin1Umlaut", "gr\xFC\xDF", TextEncoding::kEightBit,
                       QString::fromUtf8(u8"grüß")},
        EditorTextCase{"EuroAndQuotes", "\x80 \x93x\x94", TextEncoding::kEightBit,
                       QString::fromUtf8(u8"€ “x”")},
        EditorTextCase{"UndefinedBytes", "\x81\x8D\x8F\x90\x9D\xE9", TextEncoding::kEightBit,
                       QString::fromUtf16(u"\u0081\u008D\u008F\u0090\u009D\u00E9")},
        EditorTextCase{"OverlongIsNotUtf8", "\xC0\xAF", TextEncoding::kEightBit,
                       QString::fromUtf8(u8"À¯")},
        EditorTextCase{"SurrogateIsNotUtf8", "\xED\xA0\x80", TextEncoding::kEightBit,
                       QString::fromUtf8(u8"í\u00A0€")},
        EditorTextCase{"TruncatedIsNotUtf8", "ab\xC3", TextEncoding::kEightBit,
                       QString::fromUtf8(u8"abÃ")},
        EditorTextCase{"Windows1252LineBreaks", "\xE4\r\n\xE4\r", TextEncoding::kEightBit,
                       QString::fromUtf8(u8"ä\nä\n")},
        // The mark is kept aside: only the text behind it is shown.
        EditorTextCase{"BomThenInvalid", "\xFF", TextEncoding::kEightBitWithMark,
                       QString::fromUtf8(u8"ÿ")},
        EditorTextCase{"Utf16Le", "x\r\n\xC3\xBC\r", TextEncoding::kUtf16Le,
                       QString::fromUtf8(u8"x\nü\n")},
        EditorTextCase{"Utf16Be", "\xF0\x9F\x98\x80\n", TextEncoding::kUtf16Be,
                       QString::fromUtf8(u8"😀\n")},
        EditorTextCase{"Utf16BreakBytesInACharacter", "\xE0\xB4\x8A", TextEncoding::kUtf16Le,
                       QString(QChar(0x0D0A))},
        // Behind the file's UTF-16 mark, a second one is a character of the text.
        EditorTextCase{"Utf16SecondMarkIsText", "\xEF\xBB\xBFx", TextEncoding::kUtf16Le,
                       QString(QChar(0xFEFF)) + u'x'}),
    [](const auto& info) { return std::string(info.param.name); });

// Every file survives a load and a save byte for byte, line breaks written as CR LF.
struct RoundTripCase {
  const char* name;
  // The whole file as it lies on disk, with its mark if it has one, unlike the text in
  // EditorTextCase.
  QByteArray file;
  // Differs from `file` in the line breaks alone, and equals it where these are CR LF already or
  // absent.
  QByteArray saved;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) {
  *os << c.name;
}

class RoundTripTest : public testing::TestWithParam<RoundTripCase> {};

// The encoding found by `Decode` goes straight into `Encode` and is not compared with an expected
// value. A wrong choice is noticed when it changes the bytes, as reading invalid UTF-8 with
// replacement characters would.
TEST_P(RoundTripTest, SavesTheSameBytes) {
  const RoundTripCase& c = GetParam();
  const TMemoLines::TLoadedText loaded = TMemoLines::Decode(Str(c.file));
  // An ASSERT, since after a failed load the text and the encoding mean nothing and the checks
  // below would mislead.
  ASSERT_TRUE(loaded.failure.isEmpty()) << loaded.failure.toStdString();
  const TFileText encoded = TMemoLines::Encode(loaded.text, loaded.encoding, LineBreak::kCrLf);
  // -1 says that every character had a place in the encoding; otherwise this is the index of the
  // first that had none.
  EXPECT_EQ(encoded.unencodableAt, -1);
  EXPECT_EQ(encoded.bytes, Str(c.saved));
}

// Gives 254 bytes, 00 included. CR and LF are left out because a save rewrites them as breaks and
// the bytes would no longer match. The run from 80 upwards is not valid UTF-8, which forces the
// 8-bit reading.
QByteArray EveryByteButLineBreaks() {
  QByteArray bytes;
  // The counter is an int because a char could never reach 256 and the loop would not end.
  for (int b = 0; b < 256; ++b)
    if (b != '\r' && b != '\n') bytes.append(static_cast<char>(b));
  return bytes;
}

// The UTF-16 cases pass their length because a literal would otherwise end at its first NUL. In
// "Utf16Le" the file is the mark FF FE, AC 20 for the euro sign and 0A 00 for the break; saving
// puts 0D 00 before the break, so six bytes become eight. "Utf16Be" holds the surrogate pair D83D
// DE00, which must come back as the same two units.
INSTANTIATE_TEST_SUITE_P(
    Files, RoundTripTest,
    testing::Values(RoundTripCase{"Empty", "", ""},
                    RoundTripCase{"LfBecomesCrLf", "a\nb\n", "a\r\nb\r\n"},
                    RoundTripCase{"NoFinalBreak", "a\r\nb", "a\r\nb"},
                    RoundTripCase{"Utf8", "\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80\r\n",
                                  "\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80\r\n"},
                    RoundTripCase{"Utf8Bom", "\xEF\xBB\xBFx\n", "\xEF\xBB\xBFx\r\n"},
                    RoundTripCase{"EveryWindows1252Byte", EveryByteButLineBreaks() + "\r\n",
                                  EveryByteButLineBreaks() + "\r\n"},
                    RoundTripCase{"InvalidUtf8", "a\xC3(\r\n", "a\xC3(\r\n"},
                    RoundTripCase{"BomThenInvalid", "\xEF\xBB\xBF\xFF", "\xEF\xBB\xBF\xFF"},
                    RoundTripCase{"BomThenEveryWindows1252Byte",
                                  "\xEF\xBB\xBF" + EveryByteButLineBreaks() + "\n",
                                  "\xEF\xBB\xBF" + EveryByteButLineBreaks() + "\r\n"},
                    RoundTripCase{"Utf16Le", QByteArray("\xFF\xFE\xAC\x20\n\0", 6),
                                  QByteArray("\xFF\xFE\xAC\x20\r\0\n\0", 8)},
                    RoundTripCase{"Utf16Be", QByteArray("\xFE\xFF\xD8\x3D\xDE\x00", 6),
                                  QByteArray("\xFE\xFF\xD8\x3D\xDE\x00", 6)},
                    RoundTripCase{"Utf16SecondMark", QByteArray("\xFF\xFE\xFF\xFEx\0", 6),
                                  QByteArray("\xFF\xFE\xFF\xFEx\0", 6)}),
    [](const auto& info) { return std::string(info.param.name); });

struct UnencodableCase {
  const char* name;
  QString text;
  TextEncoding encoding;
  // Index into `text` in UTF-16 code units, counted before line breaks are widened. In "PolishL"
  // a, b and "\n" take 0 to 2, so ł is at 3, and it stays 3 in `Encode`, where the break becomes
  // two characters.
  qsizetype at;
};

void PrintTo(const UnencodableCase& c, std::ostream* os) {
  *os << c.name;
}

class UnencodableTest : public testing::TestWithParam<UnencodableCase> {};

// Both layers must report the same index, and both must give back no bytes at all, so a caller
// cannot write half a text by mistake.
TEST_P(UnencodableTest, NamesTheFirstCharacterAndWritesNothing) {
  const UnencodableCase& c = GetParam();
  const TFileText encoded = FileText(c.text, c.encoding);
  EXPECT_EQ(encoded.unencodableAt, c.at);
  EXPECT_TRUE(encoded.bytes.empty());
  const TFileText saved = TMemoLines::Encode(c.text, c.encoding, LineBreak::kCrLf);
  EXPECT_EQ(saved.unencodableAt, c.at);
  EXPECT_TRUE(saved.bytes.empty());
}

// A surrogate without its partner has no valid form in any Unicode encoding, so it is refused even
// for UTF-16. An emoji is reported at the first unit of its pair, hence 1 in "x😀".
INSTANTIATE_TEST_SUITE_P(
    Texts, UnencodableTest,
    testing::Values(UnencodableCase{"PolishL", QString::fromUtf8(u8"ab\nłó"),
                                    TextEncoding::kEightBit, 3},
                    UnencodableCase{"PolishLBehindMark", QString::fromUtf8(u8"łó"),
                                    TextEncoding::kEightBitWithMark, 0},
                    UnencodableCase{"Emoji", QString::fromUtf8(u8"x😀"), TextEncoding::kEightBit, 1},
                    UnencodableCase{"LoneSurrogateUtf8", QString::fromUtf16(u"a\xD800z"),
                                    TextEncoding::kUtf8, 1},
                    UnencodableCase{"LoneLowSurrogateBom", QString::fromUtf16(u"\xDC00"),
                                    TextEncoding::kUtf8WithMark, 0},
                    UnencodableCase{"LoneSurrogateUtf16", QString::fromUtf16(u"ab\xD800"),
                                    TextEncoding::kUtf16Be, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The euro sign, U+20AC, must become 80, while é keeps its number, E9. U+0081 goes back to the
// byte 81, the reverse of the "UndefinedBytes" case above.
TEST(FileTextTest, Windows1252HoldsItsOwnCharacters) {
  const TFileText encoded = FileText(QString::fromUtf8(u8"€ŠžŸ\u0081é"), TextEncoding::kEightBit);
  EXPECT_EQ(encoded.bytes, "\x80\x8A\x9E\x9F\x81\xE9");
}

// `FileText` changes neither the breaks nor, for UTF-16, the byte form: ä comes out as the UTF-8
// bytes C3 A4. CR LF and real UTF-16 bytes appear in the result of `TMemoLines::Encode`.
TEST(FileTextTest, KeepsTheEditorsLineBreaks) {
  EXPECT_EQ(FileText(QString::fromUtf8(u8"ä\nb\n"), TextEncoding::kEightBit).bytes, "\xE4\nb\n");
  EXPECT_EQ(FileText(QString::fromUtf8(u8"ä\nb\n"), TextEncoding::kUtf16Le).bytes, "\xC3\xA4\nb\n");
}

TEST(EncodingNameTest, NamesEveryEncoding) {
  EXPECT_EQ(EncodingName(TextEncoding::kUtf8), "UTF-8");
  EXPECT_EQ(EncodingName(TextEncoding::kUtf8WithMark), "UTF-8 with byte-order mark");
  EXPECT_EQ(EncodingName(TextEncoding::kEightBit), "Windows-1252");
  EXPECT_EQ(EncodingName(TextEncoding::kEightBitWithMark),
            "Windows-1252 behind a UTF-8 byte-order mark");
  EXPECT_EQ(EncodingName(TextEncoding::kUtf16Le), "UTF-16 LE");
  EXPECT_EQ(EncodingName(TextEncoding::kUtf16Be), "UTF-16 BE");
}

}  // namespace

}  // namespace tabrosa
