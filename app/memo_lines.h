// The editor's text seen as a list of lines, the way every command works on it:
// - the count ignores a line break at the very end, and an empty text has no lines;
// - assigning lines makes the text every line followed by a line break, the last included;
// - a file is read in its own encoding (see decoded_file.h and text_codec.h) and written back
//   in it, with the line breaks that "Line breaks when saving" asks for (see line_break.h).
// Replacing the text is one step that a single undo takes back.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <string_view>

#include "app/text_codec.h"
#include "app/text_edits.h"
#include "textfile/line_break.h"
#include "textfile/text_encoding.h"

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

  // SetText for a UTF-8 text with "\n" line breaks, such as the formatter gives. The text is
  // let go as soon as the edits it needs are known, before the editor takes them. `progress`
  // is told the lines the editor has taken, about every `progressIntervalMs`; `planning`, when
  // given, is called as often before, while the edits are worked out.
  void SetUtf8Text(std::string&& text, const TEditProgressFn& progress = {},
                   qint64 progressIntervalMs = kRepaintIntervalMs,
                   const std::function<void()>& planning = {});

  // A file's text as loading it puts it into the editor, read from the file's bytes.
  struct TLoadedText {
    QString text;  // line breaks all "\n"
    TextEncoding encoding = TextEncoding::kUtf8;
    LineBreak lineBreak = LineBreak::kCrLf;  // the kind of the file's first line break
    QString failure;                         // why the bytes are no text; empty when they are
  };
  static TLoadedText Decode(std::string_view bytes);
  // Replaces the text with the file's; the editor then holds no unsaved edits.
  void Load(const TLoadedText& file);
  // Replaces the text with that of a file's bytes, as loading that file does. Answers why
  // the bytes are no text (then nothing changes), or an empty text.
  QString LoadFromBytes(std::string_view bytes);

  // The content of a file in `encoding` holding the editor text `text`, every line break
  // written as `lineBreak`. When the encoding cannot hold a character of the text, the content
  // is empty and `unencodableAt` tells where.
  static TFileText Encode(QStringView text, TextEncoding encoding, LineBreak lineBreak);
  // The bytes a save writes: the text in the encoding of the file last loaded (UTF-8 before
  // any load), or in `encoding` when given, with the line breaks `choice` gives.
  TFileText BytesForSaving(EolChoice choice) const;
  TFileText BytesForSaving(EolChoice choice, TextEncoding encoding) const;

  TextEncoding Encoding() const { return encoding_; }
  // The encoding of later saves, e.g. UTF-8 for a text its file's encoding cannot hold.
  void SetEncoding(TextEncoding encoding) { encoding_ = encoding; }
  // The kind of the first line break of the file last loaded (CR LF before any load).
  LineBreak LoadedLineBreak() const { return loadedLineBreak_; }

 private:
  // Runs `replace`, keeping the scroll position of the view.
  void KeepingTheView(const std::function<void()>& replace);

  QPlainTextEdit& memo_;
  TextEncoding encoding_ = TextEncoding::kUtf8;
  LineBreak loadedLineBreak_ = LineBreak::kCrLf;
};

}  // namespace tabrosa
