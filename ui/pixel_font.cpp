#include "ui/pixel_font.h"

#include <QStringList>

namespace tabrosa {

QFont PixelFont(const QString& family, int pixelSize, QFont::Weight weight) {
  QFont font;
  // Listed fallbacks keep the choice predictable where the named family is missing.
  font.setFamilies(
      QStringList{family, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  return font;
}

}  // namespace tabrosa
