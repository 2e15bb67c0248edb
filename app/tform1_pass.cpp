// The formatting pass as the main window runs it: on the editor's text, with the keyword
// lists of the Options window, showing its progress in panel 0 of the status bar.
#include <QElapsedTimer>
#include <QPlainTextEdit>

#include "form_support.h"
#include "format.h"
#include "forms.h"
#include "options_keyword_lists.h"
#include "status_bar.h"
#include "tform1.h"
#include "tform2.h"

namespace tabrosa {

namespace {

// Keeps panel 0 at the index of the line in work. Drawing the window for every line would
// make a long unit crawl, so the screen follows at most every few tens of milliseconds.
class TPassProgress final : public FormatProgress {
 public:
  explicit TPassProgress(TForm1& form) : form_(form) { sinceRepaint_.start(); }

  void LineExamined(std::ptrdiff_t lineIndex) override {
    form_.StatusBar1->SetPanelNumber(0, lineIndex);
    // The clock is read only every few hundred lines: they take microseconds, and reading it
    // for every line would add a good part of the pass's own time.
    if (++linesSinceClock_ < kLinesPerClockRead) return;
    linesSinceClock_ = 0;
    if (sinceRepaint_.elapsed() >= kRepaintIntervalMs) Repaint();
  }

  // Draws the window and the status bar at once.
  void Repaint() {
    form_.repaint();
    form_.StatusBar1->repaint();
    sinceRepaint_.restart();
  }

 private:
  static constexpr qint64 kRepaintIntervalMs = 40;
  static constexpr int kLinesPerClockRead = 256;
  TForm1& form_;
  QElapsedTimer sinceRepaint_;
  int linesSinceClock_ = 0;
};

}  // namespace

void TForm1::Button1Click() {
  const TWaitCursor wait;
  // The pass looks only at ASCII bytes (spaces, punctuation, keywords), so working on UTF-8
  // gives the same indentation as any 8-bit encoding and loses no character.
  const QString before = Form1->MemoLines.Text();
  const QByteArray text = before.toUtf8();
  TPassProgress progress(*Form1);
  FormatOptions options;
  options.lineBreak = "\n";
  options.progress = &progress;
  const std::string result =
      FormatText(std::string_view(text.constData(), text.size()), KeywordListsOf(*Form2), options);
  // The last index shows while the editor takes the new text.
  progress.Repaint();

  QString after = QString::fromUtf8(result);
  // An unchanged text leaves the editor and its undo history alone.
  if (after != before) Form1->MemoLines.SetText(after);
}

}  // namespace tabrosa
