#include "app/repaint_pacer.h"

namespace tabrosa {

TRepaintPacer::TRepaintPacer(qint64 intervalMs) : intervalMs_(intervalMs) {
  sinceDrawn_.start();
}

// Once the interval has passed, every 256th call answers true until Drawn() restarts the clock.
bool TRepaintPacer::LineDone() {
  if (++linesSinceClock_ < kLinesPerClockRead) return false;
  linesSinceClock_ = 0;
  return sinceDrawn_.elapsed() >= intervalMs_;
}

}  // namespace tabrosa
