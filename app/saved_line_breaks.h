// The line breaks of a saved file. The editor writes CR LF, or the kind of line break the file
// had when it was loaded, or LF, as the Options window's "Line breaks when saving" says.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include "text_codec.h"

namespace tabrosa {

enum class TLineBreak { CrLf, Lf, Cr };

// The choices of "Line breaks when saving".
enum class TSaveLineBreaks { CrLf, AsLoaded, Lf };

// The kind of the first line break in a file's bytes, read in `encoding`; CR LF for a file
// without any.
TLineBreak FirstLineBreak(QByteArrayView bytes, TTextEncoding encoding);

// The line break a save writes, for a text whose file had `loaded`.
TLineBreak LineBreakToWrite(TSaveLineBreaks choice, TLineBreak loaded);

// `bytes`, a text in `encoding` with CR LF line breaks as EncodeText gives it, with `lineBreak`
// in their place.
QByteArray WithLineBreak(QByteArray bytes, TTextEncoding encoding, TLineBreak lineBreak);

}  // namespace tabrosa
