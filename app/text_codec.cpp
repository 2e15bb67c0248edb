#include "app/text_codec.h"

#include <QStringDecoder>
#include <array>

namespace tabrosa {

namespace {

// Windows-1252 bytes 0x80 to 0x9F. The five bytes the code page leaves undefined map to the
// control characters of the same value, so that they too survive a load and a save.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

char16_t Windows1252ToUnicode(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
  return byte;
}

// -1 when Windows-1252 has no byte for `c`.
int UnicodeToWindows1252(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  for (std::size_t i = 0; i < kHighControls.size(); ++i)
    if (kHighControls[i] == c) return static_cast<int>(0x80 + i);
  return -1;
}

QString WithUnixLineBreaks(QString text) {
  return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

// A surrogate without its partner cannot be written in any encoding.
qsizetype FirstLoneSurrogate(QStringView text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      ++i;
      continue;
    }
    if (c.isSurrogate()) return i;
  }
  return -1;
}

}  // namespace

QString EncodingName(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kUtf8:
      return QStringLiteral("UTF-8");
    case TextEncoding::kUtf8WithMark:
      return QStringLiteral("UTF-8 with byte-order mark");
    case TextEncoding::kEightBit:
      return QStringLiteral("Windows-1252");
    case TextEncoding::kEightBitWithMark:
      return QStringLiteral("Windows-1252 behind a UTF-8 byte-order mark");
    case TextEncoding::kUtf16Le:
      return QStringLiteral("UTF-16 LE");
    case TextEncoding::kUtf16Be:
      return QStringLiteral("UTF-16 BE");
  }
  return {};
}

QString EditorText(std::string_view text, TextEncoding encoding) {
  const auto size = static_cast<qsizetype>(text.size());
  if (IsEightBit(encoding)) {
    QString result(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
      result[i] = QChar(Windows1252ToUnicode(static_cast<unsigned char>(text[i])));
    return WithUnixLineBreaks(std::move(result));
  }
  // A mark at the start of the text is a second one, behind the file's: a character of it.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
  return WithUnixLineBreaks(decoder.decode(QByteArrayView(text.data(), size)));
}

TFileText FileText(QStringView text, TextEncoding encoding) {
  if (IsEightBit(encoding)) {
    std::string bytes(static_cast<std::size_t>(text.size()), '\0');
    for (qsizetype i = 0; i < text.size(); ++i) {
      const int byte = UnicodeToWindows1252(text[i].unicode());
      if (byte < 0) return {{}, i};
      bytes[static_cast<std::size_t>(i)] = static_cast<char>(byte);
    }
    return {std::move(bytes), -1};
  }
  if (const qsizetype bad = FirstLoneSurrogate(text); bad >= 0) return {{}, bad};
  const QByteArray utf8 = text.toUtf8();
  return {std::string(utf8.constData(), static_cast<std::size_t>(utf8.size())), -1};
}

}  // namespace tabrosa
