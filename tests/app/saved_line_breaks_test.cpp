// The line breaks of a saved file: the kind a file has, the kind a save writes, and the bytes
// rewritten with it in every encoding.
#include "saved_line_breaks.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tabrosa {

namespace {

// Checks the three steps that decide a saved file's line breaks. FirstLineBreak finds the kind in
// a file's raw bytes, LineBreakToWrite combines that kind with the user's choice, and
// WithLineBreak rewrites encoded bytes to the kind chosen. The first and the last run over tables
// of cases, each with a name for the test's title; the middle one is small enough for a loop.
struct FirstBreakCase {
  const char* name;
  QByteArray bytes;
  TTextEncoding encoding;
  TLineBreak expected;
};

// GoogleTest finds this through the argument's type, so it must stay in the same namespace as the
// struct. Without it a failure would print the case as raw bytes.
void PrintTo(const FirstBreakCase& c, std::ostream* os) {
  *os << c.name;
}

// Has nothing of its own; it only ties the table of cases to the test below.
class FirstLineBreakTest : public testing::TestWithParam<FirstBreakCase> {};

TEST_P(FirstLineBreakTest, IsTheKindOfTheFirstBreak) {
  const FirstBreakCase& c = GetParam();
  EXPECT_EQ(FirstLineBreak(c.bytes, c.encoding), c.expected);
}

// Text without a break counts as CR LF. A carriage return is a break of its own unless a line feed
// follows, even as the last byte. The UTF-16 cases give their length because of the zero bytes.
// The lambda turns the name into part of the test's name, so names must be unique and hold no
// spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(
    Files, FirstLineBreakTest,
    testing::Values(
        FirstBreakCase{"Empty", "", TTextEncoding::Utf8, TLineBreak::CrLf},
        FirstBreakCase{"NoBreak", "end.", TTextEncoding::Utf8, TLineBreak::CrLf},
        FirstBreakCase{"CrLf", "a\r\nb\n", TTextEncoding::Utf8, TLineBreak::CrLf},
        FirstBreakCase{"Lf", "a\nb\r\n", TTextEncoding::Utf8, TLineBreak::Lf},
        FirstBreakCase{"LoneCr", "a\rb\r\n", TTextEncoding::Utf8, TLineBreak::Cr},
        FirstBreakCase{"CrAtTheEnd", "a\r", TTextEncoding::Utf8, TLineBreak::Cr},
        FirstBreakCase{"BomThenLf", "\xEF\xBB\xBF\nx", TTextEncoding::Utf8WithBom, TLineBreak::Lf},
        FirstBreakCase{"Windows1252Lf", "\xE4\x80\n", TTextEncoding::Windows1252, TLineBreak::Lf},
        FirstBreakCase{"Utf16LeLf", QByteArray("\xFF\xFEx\0\n\0", 6), TTextEncoding::Utf16Le,
                       TLineBreak::Lf},
        FirstBreakCase{"Utf16BeCrLf", QByteArray("\xFE\xFF\0x\0\r\0\n", 8), TTextEncoding::Utf16Be,
                       TLineBreak::CrLf},
        // U+0A0D holds the byte of a line feed, but it is no line break.
        FirstBreakCase{"Utf16LeCharacterWithBreakByte", QByteArray("\xFF\xFE\x0D\x0A\r\0", 6),
                       TTextEncoding::Utf16Le, TLineBreak::Cr}),
    [](const auto& info) { return std::string(info.param.name); });

// Only "as loaded" looks at the loaded kind. For a file with lone carriage returns the three
// choices give CR LF, CR and LF, so CR is written only if it was loaded.
TEST(LineBreakToWriteTest, FollowsTheChoice) {
  for (TLineBreak loaded : {TLineBreak::CrLf, TLineBreak::Lf, TLineBreak::Cr}) {
    EXPECT_EQ(LineBreakToWrite(TSaveLineBreaks::CrLf, loaded), TLineBreak::CrLf);
    EXPECT_EQ(LineBreakToWrite(TSaveLineBreaks::AsLoaded, loaded), loaded);
    EXPECT_EQ(LineBreakToWrite(TSaveLineBreaks::Lf, loaded), TLineBreak::Lf);
  }
}

// One text as the editor holds it, and the bytes expected after encoding and rewriting.
struct RewriteCase {
  const char* name;
  QString text;  // the editor's text, "\n" line breaks
  TTextEncoding encoding;
  TLineBreak lineBreak;
  QByteArray expected;
};

void PrintTo(const RewriteCase& c, std::ostream* os) {
  *os << c.name;
}

class WithLineBreakTest : public testing::TestWithParam<RewriteCase> {};

TEST_P(WithLineBreakTest, RewritesEveryBreakAndNothingElse) {
  const RewriteCase& c = GetParam();
  // The input of WithLineBreak comes from the real encoder, which writes each "\n" as CR LF, and
  // is not spelled out in the table.
  const TEncodedText crlf = EncodeText(c.text, c.encoding);
  // A value of -1 means that every character had a place in the encoding. ASSERT stops the case
  // here, since other bytes would not be worth comparing.
  ASSERT_EQ(crlf.unencodableAt, -1);
  // Both sides become std::string, which keeps its length, so zero bytes in UTF-16 results are
  // compared too.
  EXPECT_EQ(WithLineBreak(crlf.bytes, c.encoding, c.lineBreak).toStdString(),
            c.expected.toStdString());
}

// The Utf16Le case is the delicate one: U+0A0D is stored as the bytes 0D 0A, which look like CR LF
// but are one character and must stay. Rewriting has to go by 2-byte units there: "x", a break,
// that character and a break give 10 bytes with the mark. The "Lf" case has two breaks in a row,
// which must not merge.
INSTANTIATE_TEST_SUITE_P(
    Texts, WithLineBreakTest,
    testing::Values(
        RewriteCase{"CrLfStays", "a\nb\n", TTextEncoding::Utf8, TLineBreak::CrLf, "a\r\nb\r\n"},
        RewriteCase{"Lf", "a\n\nb\n", TTextEncoding::Utf8, TLineBreak::Lf, "a\n\nb\n"},
        RewriteCase{"Cr", "a\nb", TTextEncoding::Utf8, TLineBreak::Cr, "a\rb"},
        RewriteCase{"Empty", "", TTextEncoding::Utf8, TLineBreak::Lf, ""},
        RewriteCase{"Utf8Characters", QString::fromUtf8(u8"ä€\n😀\n"), TTextEncoding::Utf8,
                    TLineBreak::Lf, "\xC3\xA4\xE2\x82\xAC\n\xF0\x9F\x98\x80\n"},
        RewriteCase{"BomKept", "x\ny", TTextEncoding::Utf8WithBom, TLineBreak::Lf,
                    "\xEF\xBB\xBFx\ny"},
        RewriteCase{"Windows1252", QString::fromUtf8(u8"€\nÿ\n"), TTextEncoding::Windows1252,
                    TLineBreak::Lf, "\x80\n\xFF\n"},
        RewriteCase{"Utf16Le", QString::fromUtf16(u"x\n\u0A0D\n"), TTextEncoding::Utf16Le,
                    TLineBreak::Lf, QByteArray("\xFF\xFEx\0\n\0\x0D\x0A\n\0", 10)},
        RewriteCase{"Utf16BeCr", QString::fromUtf16(u"x\ny"), TTextEncoding::Utf16Be,
                    TLineBreak::Cr, QByteArray("\xFE\xFF\0x\0\r\0y", 8)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace tabrosa
