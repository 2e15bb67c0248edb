// Turns the bytes of a source file into editor text and back, so that nothing is lost:
// valid UTF-8 stays UTF-8 (a byte-order mark is kept aside and written again), UTF-16 with
// its byte-order mark stays UTF-16 in its byte order, anything else is read as Windows-1252
// with every one of the 256 byte values mapped to its own character.
// In editor text every line break is "\n"; in a file it is CR LF.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace tabrosa {

enum class TTextEncoding { Utf8, Utf8WithBom, Windows1252, Utf16Le, Utf16Be };

// The name shown to the user, e.g. "Windows-1252".
QString EncodingName(TTextEncoding encoding);

struct TDecodedText {
  QString text;  // line breaks (CR LF, lone CR, lone LF) all "\n"
  TTextEncoding encoding = TTextEncoding::Utf8;
  // Why the bytes are no text (UTF-16 that does not decode); empty when they are.
  QString failure;
};

TDecodedText DecodeText(QByteArrayView bytes);

struct TEncodedText {
  QByteArray bytes;
  // Index in the text of the first character the encoding cannot hold, -1 when there is none
  // (then `bytes` holds the whole text).
  qsizetype unencodableAt = -1;
};

// The text in `encoding`, every "\n" written as CR LF.
TEncodedText EncodeText(QStringView text, TTextEncoding encoding);

}  // namespace tabrosa
