// The editor's text seen as a list of lines, the way every command works on it:
// - the count ignores a line break at the very end, and an empty text has no lines;
// - assigning lines makes the text every line followed by a line break, the last included;
// - a file is read in its own encoding (see text_codec.h) and written back in it, with CR LF
//   line breaks.
// Replacing the text is one step that a single undo takes back.
#pragma once

#include <QString>
#include <QStringList>

#include "text_codec.h"

class QPlainTextEdit;

namespace tabrosa {

class TMemoLines {
 public:
  explicit TMemoLines(QPlainTextEdit& memo);

  int Count() const;
  // Line i (from 0) without its line break.
  QString Line(int i) const;
  // The whole text, line breaks as "\n", exactly as the editor holds it.
  QString Text() const;

  // Makes `text` the editor's text in one undoable step, changing only the lines that differ;
  // `text` may hold any kind of line break. The cursor stays on its line and the view where
  // it was.
  void SetText(const QString& text);
  void Assign(const QStringList& lines);

  // Replaces the text with the file's. On failure (TCommandFailure) nothing changes.
  void LoadFromFile(const QString& path);
  // Replaces the text with that of a file's bytes, as loading that file does. Answers why
  // the bytes are no text (then nothing changes), or an empty text.
  QString LoadFromBytes(QByteArrayView bytes);
  // Writes the text in the encoding of the file last loaded (UTF-8 before any load).
  void SaveToFile(const QString& path) const;

  TTextEncoding Encoding() const { return encoding_; }

 private:
  void SetDecoded(const TDecodedText& file);

  QPlainTextEdit& memo_;
  TTextEncoding encoding_ = TTextEncoding::Utf8;
};

}  // namespace tabrosa
