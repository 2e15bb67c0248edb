#include "text_codec.h"

#include <QStringDecoder>
#include <array>
#include <optional>
#include <string>

#include "utf16_text.h"

namespace tabrosa {

namespace {

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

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

// CR LF and a lone CR become "\n".
QByteArray WithUnixLineBreaks(QByteArrayView bytes) {
  QByteArray result;
  result.reserve(bytes.size());
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r') {
      result.append(bytes[i]);
      continue;
    }
    result.append('\n');
    if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
  }
  return result;
}

QString WithUnixLineBreaks(QString text) {
  return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

std::optional<Utf16ByteOrder> Utf16Order(TTextEncoding encoding) {
  if (encoding == TTextEncoding::Utf16Le) return Utf16ByteOrder::kLittleEndian;
  if (encoding == TTextEncoding::Utf16Be) return Utf16ByteOrder::kBigEndian;
  return std::nullopt;
}

// A UTF-16 file's line breaks are code units: they are found in its text, not in its bytes.
TDecodedText DecodeUtf16(QByteArrayView bytes, Utf16ByteOrder order) {
  const TTextEncoding encoding =
      order == Utf16ByteOrder::kLittleEndian ? TTextEncoding::Utf16Le : TTextEncoding::Utf16Be;
  std::string utf8;
  const IoResult decoded = DecodeUtf16File(
      std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())), order, utf8);
  if (!decoded.Ok()) return {{}, encoding, QString::fromStdString(decoded.Reason())};
  return {WithUnixLineBreaks(QString::fromStdString(utf8)), encoding, {}};
}

QByteArray WithCrLf(const QByteArray& bytes) {
  QByteArray result;
  result.reserve(bytes.size() + bytes.count('\n'));
  for (char c : bytes) {
    if (c == '\n') result.append('\r');
    result.append(c);
  }
  return result;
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

QString EncodingName(TTextEncoding encoding) {
  switch (encoding) {
    case TTextEncoding::Utf8:
      return QStringLiteral("UTF-8");
    case TTextEncoding::Utf8WithBom:
      return QStringLiteral("UTF-8 with byte-order mark");
    case TTextEncoding::Windows1252:
      return QStringLiteral("Windows-1252");
    case TTextEncoding::Utf16Le:
      return QStringLiteral("UTF-16 LE");
    case TTextEncoding::Utf16Be:
      return QStringLiteral("UTF-16 BE");
  }
  return {};
}

TDecodedText DecodeText(QByteArrayView bytes) {
  const std::string_view view(bytes.data(), static_cast<std::size_t>(bytes.size()));
  if (const auto order = Utf16FileByteOrder(view)) return DecodeUtf16(bytes, *order);
  const QByteArray unix = WithUnixLineBreaks(bytes);
  const bool hasBom = unix.startsWith(kUtf8Bom);
  const QByteArrayView body = hasBom ? QByteArrayView(unix).sliced(3) : QByteArrayView(unix);

  // Only a text that encodes back to the very same bytes counts as UTF-8; fromUtf8 turns
  // every invalid sequence into U+FFFD, which would not.
  // A second mark after the first is a character of the text.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
  QString utf8 = decoder.decode(body);
  if (utf8.toUtf8() == body)
    return {std::move(utf8), hasBom ? TTextEncoding::Utf8WithBom : TTextEncoding::Utf8, {}};

  QString text(unix.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < unix.size(); ++i)
    text[i] = QChar(Windows1252ToUnicode(static_cast<unsigned char>(unix[i])));
  return {std::move(text), TTextEncoding::Windows1252, {}};
}

TEncodedText EncodeText(QStringView text, TTextEncoding encoding) {
  if (encoding == TTextEncoding::Windows1252) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
      const int byte = UnicodeToWindows1252(text[i].unicode());
      if (byte < 0) return {{}, i};
      bytes[i] = static_cast<char>(byte);
    }
    return {WithCrLf(bytes), -1};
  }

  if (const qsizetype bad = FirstLoneSurrogate(text); bad >= 0) return {{}, bad};
  if (const auto order = Utf16Order(encoding)) {
    QString withCrLf = text.toString();
    withCrLf.replace(u'\n', QStringLiteral("\r\n"));
    return {QByteArray::fromStdString(EncodeUtf16File(withCrLf.toStdString(), *order)), -1};
  }
  QByteArray bytes;
  if (encoding == TTextEncoding::Utf8WithBom) bytes = kUtf8Bom;
  bytes += text.toUtf8();
  return {WithCrLf(bytes), -1};
}

}  // namespace tabrosa
