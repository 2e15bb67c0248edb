// When long work (the formatting pass, the editor taking its result) draws the window: at most
// every so many milliseconds, often enough to look alive and seldom enough to cost little.
// The clock is read only every few hundred lines, as a line takes microseconds.
#pragma once

#include <QElapsedTimer>

namespace tabrosa {

inline constexpr qint64 kRepaintIntervalMs = 40;

class TRepaintPacer {
 public:
  explicit TRepaintPacer(qint64 intervalMs = kRepaintIntervalMs);

  // Called once per line; true when the window should be drawn now.
  bool LineDone();
  // The window has just been drawn.
  void Drawn() { sinceDrawn_.restart(); }

 private:
  static constexpr int kLinesPerClockRead = 256;

  qint64 intervalMs_;
  QElapsedTimer sinceDrawn_;
  int linesSinceClock_ = 0;
};

}  // namespace tabrosa
