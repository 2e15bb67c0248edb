// The formatting pass as the main window runs it: on the editor's text, with the keyword
// lists of the Options window, showing its progress in panel 0 of the status bar.
#include <QPlainTextEdit>

#include "app/forms.h"
#include "app/options_keyword_lists.h"
#include "app/repaint_pacer.h"
#include "app/status_bar.h"
#include "app/tform1.h"
#include "app/tform2.h"
#include "engine/format.h"
#include "ui/busy_work.h"
#include "ui/window_placement.h"

namespace tabrosa {

namespace {

// Keeps panel 0 at the index of the line the pass examines, a number that only rises; while the
// editor takes the result it stays at the last line examined. Drawing the window for every
// line would make a long unit crawl, so the screen follows every few tens of milliseconds, and
// then the event loop answers what waits (a screen reader's questions among it).
class TPassProgress final : public FormatProgress {
 public:
  TPassProgress(TForm1& form, qint64 repaintIntervalMs) : form_(form), pacer_(repaintIntervalMs) {}

  void LineExamined(std::ptrdiff_t lineIndex) override {
    if (lineIndex > lastExamined_) {
      lastExamined_ = lineIndex;
      form_.StatusBar1->SetPanelNumber(0, lineIndex);
    }
    if (pacer_.LineDone()) Repaint();
  }

  // Draws the window and the status bar at once, and lets the event loop answer.
  void Repaint() {
    form_.repaint();
    form_.StatusBar1->repaint();
    TBusyWork::AnswerEvents();
    pacer_.Drawn();
  }

 private:
  TForm1& form_;
  TRepaintPacer pacer_;
  std::ptrdiff_t lastExamined_ = -1;
};

}  // namespace

void TForm1::Button1Click() {
  const TBusyWork busy;
  const TWaitCursor wait;
  TPassProgress progress(*this, RepaintIntervalMs);
  std::string result;
  {
    // The pass looks only at ASCII bytes (spaces, punctuation, keywords), so working on UTF-8
    // gives the same indentation as any 8-bit encoding and loses no character.
    const QByteArray text = MemoLines.Text().toUtf8();
    const std::string_view before(text.constData(), static_cast<std::size_t>(text.size()));
    FormatOptions options;
    options.lineBreak = "\n";
    options.progress = &progress;
    result = FormatText(before, KeywordListsOf(*Form2), options);
    // An unchanged text leaves the editor and its undo history alone.
    if (result == before) {
      progress.Repaint();
      return;
    }
  }  // The working copy goes before the editor grows by the result.
  progress.Repaint();
  MemoLines.SetUtf8Text(
      std::move(result), [&](int /*linesTaken*/) { progress.Repaint(); }, RepaintIntervalMs,
      [&] { progress.Repaint(); });
  progress.Repaint();
}

}  // namespace tabrosa
