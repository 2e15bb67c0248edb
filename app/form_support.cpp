#include "form_support.h"

#include "pixel_font.h"

#include <QApplication>

QFont ClassicSansFont(int pixelSize) {
  return tabrosa::PixelFont(QStringLiteral("MS Sans Serif"), pixelSize);
}

TWaitCursor::TWaitCursor() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
}
TWaitCursor::~TWaitCursor() {
  QApplication::restoreOverrideCursor();
}
