#include "saved_line_breaks.h"

namespace tabrosa {

namespace {

// How an encoding writes a carriage return and a line feed, and what it puts in front of a
// text (a byte-order mark). Asked of the encoder itself, so that every encoding it knows is
// covered; a code unit is as long as its carriage return.
struct TBreakUnits {
  QByteArray start;
  QByteArray cr;
  QByteArray lf;
};

TBreakUnits BreakUnitsOf(TTextEncoding encoding) {
  TBreakUnits units;
  units.start = EncodeText(u"", encoding).bytes;
  units.cr = EncodeText(u"\r", encoding).bytes.sliced(units.start.size());
  // A "\n" of the text is written as CR LF.
  units.lf = EncodeText(u"\n", encoding).bytes.sliced(units.start.size() + units.cr.size());
  return units;
}

// Where the text begins: behind its byte-order mark, if it has one.
qsizetype TextStart(QByteArrayView bytes, const TBreakUnits& units) {
  return bytes.startsWith(units.start) ? units.start.size() : 0;
}

bool HoldsAt(QByteArrayView bytes, qsizetype at, QByteArrayView unit) {
  return bytes.sliced(at).startsWith(unit);
}

}  // namespace

TLineBreak FirstLineBreak(QByteArrayView bytes, TTextEncoding encoding) {
  const TBreakUnits units = BreakUnitsOf(encoding);
  const qsizetype step = units.cr.size();
  for (qsizetype at = TextStart(bytes, units); at + step <= bytes.size(); at += step) {
    if (HoldsAt(bytes, at, units.lf)) return TLineBreak::Lf;
    if (HoldsAt(bytes, at, units.cr))
      return HoldsAt(bytes, at + step, units.lf) ? TLineBreak::CrLf : TLineBreak::Cr;
  }
  return TLineBreak::CrLf;
}

TLineBreak LineBreakToWrite(TSaveLineBreaks choice, TLineBreak loaded) {
  switch (choice) {
    case TSaveLineBreaks::CrLf:
      break;
    case TSaveLineBreaks::AsLoaded:
      return loaded;
    case TSaveLineBreaks::Lf:
      return TLineBreak::Lf;
  }
  return TLineBreak::CrLf;
}

QByteArray WithLineBreak(QByteArray bytes, TTextEncoding encoding, TLineBreak lineBreak) {
  if (lineBreak == TLineBreak::CrLf) return bytes;
  const TBreakUnits units = BreakUnitsOf(encoding);
  const QByteArray& replacement = lineBreak == TLineBreak::Lf ? units.lf : units.cr;
  const qsizetype step = units.cr.size();
  const qsizetype breakSize = units.cr.size() + units.lf.size();

  // Rewritten in place: a break only gets shorter. The editor's text holds no carriage return
  // of its own, so every CR LF of the bytes is a line break.
  qsizetype at = TextStart(bytes, units);
  qsizetype out = at;
  char* data = bytes.data();
  while (at < bytes.size()) {
    if (HoldsAt(bytes, at, units.cr) && HoldsAt(bytes, at + step, units.lf)) {
      std::copy(replacement.begin(), replacement.end(), data + out);
      out += replacement.size();
      at += breakSize;
      continue;
    }
    const qsizetype unit = std::min(step, bytes.size() - at);
    std::copy(data + at, data + at + unit, data + out);
    out += unit;
    at += unit;
  }
  bytes.truncate(out);
  return bytes;
}

}  // namespace tabrosa
