#include "text_codec.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tabrosa {

namespace {

std::string Str(const QByteArray& bytes) {
  return bytes.toStdString();
}
std::u16string U16(const QString& text) {
  return text.toStdU16String();
}

struct DecodeCase {
  const char* name;
  QByteArray bytes;
  QString text;
  TTextEncoding encoding;
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
  *os << c.name;
}

class DecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, GivesTextAndEncoding) {
  const DecodeCase& c = GetParam();
  const TDecodedText decoded = DecodeText(c.bytes);
  EXPECT_EQ(U16(decoded.text), U16(c.text));
  EXPECT_EQ(decoded.encoding, c.encoding);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DecodeTest,
    testing::Values(DecodeCase{"Empty", "", "", TTextEncoding::Utf8},
                    DecodeCase{"AsciiCrLf", "a\r\nb\r\n", "a\nb\n", TTextEncoding::Utf8},
                    DecodeCase{"LoneCrAndLf", "a\rb\nc\r", "a\nb\nc\n", TTextEncoding::Utf8},
                    DecodeCase{"CrCrLf", "a\r\r\nb", "a\n\nb", TTextEncoding::Utf8},
                    DecodeCase{"Utf8", "gr\xC3\xBC\xC3\x9F \xE2\x82\xAC",
                               QString::fromUtf8(u8"grüß €"), TTextEncoding::Utf8},
                    DecodeCase{"BomIsNoText", "\xEF\xBB\xBFunit A;\r\n", "unit A;\n",
                               TTextEncoding::Utf8WithBom},
                    DecodeCase{"SecondBomIsText", "\xEF\xBB\xBF\xEF\xBB\xBF",
                               QString(QChar(0xFEFF)), TTextEncoding::Utf8WithBom},
                    DecodeCase{"Latin1Umlaut", "gr\xFC\xDF", QString::fromUtf8(u8"grüß"),
                               TTextEncoding::Windows1252},
                    DecodeCase{"EuroAndQuotes", "\x80 \x93x\x94", QString::fromUtf8(u8"€ “x”"),
                               TTextEncoding::Windows1252},
                    DecodeCase{"UndefinedBytes", "\x81\x8D\x8F\x90\x9D\xE9",
                               QString::fromUtf16(u"\u0081\u008D\u008F\u0090\u009D\u00E9"),
                               TTextEncoding::Windows1252},
                    DecodeCase{"OverlongIsNotUtf8", "\xC0\xAF", QString::fromUtf8(u8"À¯"),
                               TTextEncoding::Windows1252},
                    DecodeCase{"SurrogateIsNotUtf8", "\xED\xA0\x80",
                               QString::fromUtf8(u8"í\u00A0€"), TTextEncoding::Windows1252},
                    DecodeCase{"TruncatedIsNotUtf8", "ab\xC3", QString::fromUtf8(u8"abÃ"),
                               TTextEncoding::Windows1252},
                    DecodeCase{"BomThenInvalid", "\xEF\xBB\xBF\xFF", QString::fromUtf8(u8"ï»¿ÿ"),
                               TTextEncoding::Windows1252},
                    DecodeCase{"Utf16Le", QByteArray("\xFF\xFEx\0\r\0\n\0\xFC\0\r\0", 12),
                               QString::fromUtf8(u8"x\nü\n"), TTextEncoding::Utf16Le},
                    DecodeCase{"Utf16Be", QByteArray("\xFE\xFF\xD8\x3D\xDE\x00\0\n", 8),
                               QString::fromUtf8(u8"😀\n"), TTextEncoding::Utf16Be},
                    // A break's bytes inside another character are no break.
                    DecodeCase{"Utf16BreakBytesInACharacter", QByteArray("\xFF\xFE\x0A\x0D", 4),
                               QString(QChar(0x0D0A)), TTextEncoding::Utf16Le}),
    [](const auto& info) { return std::string(info.param.name); });

// Every file survives a load and a save byte for byte, line breaks written as CR LF.
struct RoundTripCase {
  const char* name;
  QByteArray file;
  QByteArray saved;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) {
  *os << c.name;
}

class RoundTripTest : public testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTripTest, SavesTheSameBytes) {
  const RoundTripCase& c = GetParam();
  const TDecodedText decoded = DecodeText(c.file);
  const TEncodedText encoded = EncodeText(decoded.text, decoded.encoding);
  EXPECT_EQ(encoded.unencodableAt, -1);
  EXPECT_EQ(Str(encoded.bytes), Str(c.saved));
}

QByteArray EveryByteButLineBreaks() {
  QByteArray bytes;
  for (int b = 0; b < 256; ++b)
    if (b != '\r' && b != '\n') bytes.append(static_cast<char>(b));
  return bytes;
}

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
                    RoundTripCase{"Utf16Le", QByteArray("\xFF\xFE\xAC\x20\n\0", 6),
                                  QByteArray("\xFF\xFE\xAC\x20\r\0\n\0", 8)},
                    RoundTripCase{"Utf16Be", QByteArray("\xFE\xFF\xD8\x3D\xDE\x00", 6),
                                  QByteArray("\xFE\xFF\xD8\x3D\xDE\x00", 6)}),
    [](const auto& info) { return std::string(info.param.name); });

struct UnencodableCase {
  const char* name;
  QString text;
  TTextEncoding encoding;
  qsizetype at;
};

void PrintTo(const UnencodableCase& c, std::ostream* os) {
  *os << c.name;
}

class UnencodableTest : public testing::TestWithParam<UnencodableCase> {};

TEST_P(UnencodableTest, NamesTheFirstCharacterAndWritesNothing) {
  const UnencodableCase& c = GetParam();
  const TEncodedText encoded = EncodeText(c.text, c.encoding);
  EXPECT_EQ(encoded.unencodableAt, c.at);
  EXPECT_TRUE(encoded.bytes.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UnencodableTest,
    testing::Values(
        UnencodableCase{"PolishL", QString::fromUtf8(u8"ab\nłó"), TTextEncoding::Windows1252, 3},
        UnencodableCase{"Emoji", QString::fromUtf8(u8"x😀"), TTextEncoding::Windows1252, 1},
        UnencodableCase{"LoneSurrogateUtf8", QString::fromUtf16(u"a\xD800z"), TTextEncoding::Utf8,
                        1},
        UnencodableCase{"LoneLowSurrogateBom", QString::fromUtf16(u"\xDC00"),
                        TTextEncoding::Utf8WithBom, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecodeTextTest, RefusesUtf16ThatDoesNotDecode) {
  const TDecodedText odd = DecodeText(QByteArray("\xFF\xFEx", 3));
  EXPECT_EQ(odd.failure, QStringLiteral("invalid UTF-16: an odd number of bytes"));
  EXPECT_TRUE(odd.text.isEmpty());
  const TDecodedText lone = DecodeText(QByteArray("\xFF\xFEx\0\x00\xDC", 6));
  EXPECT_EQ(lone.failure, QStringLiteral("invalid UTF-16: an unpaired surrogate at byte 4"));
}

TEST(EncodeTextTest, Windows1252HoldsItsOwnCharacters) {
  const TEncodedText encoded =
      EncodeText(QString::fromUtf8(u8"€ŠžŸ\u0081é"), TTextEncoding::Windows1252);
  EXPECT_EQ(Str(encoded.bytes), "\x80\x8A\x9E\x9F\x81\xE9");
}

}  // namespace

}  // namespace tabrosa
