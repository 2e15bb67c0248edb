// Looking for drawn text in a picture: dark pixels on a light background.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

namespace tabrosa::test {

inline bool IsInk(QRgb pixel) {
  return qGray(pixel) < 128;
}

// The smallest rectangle holding every ink pixel of `area`; empty when there is none.
inline QRect InkBounds(const QImage& image, QRect area) {
  area &= image.rect();
  QRect bounds;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (IsInk(image.pixel(x, y))) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

inline bool HasInk(const QImage& image, QRect area) {
  return !InkBounds(image, area).isEmpty();
}

}  // namespace tabrosa::test
