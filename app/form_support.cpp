#include "form_support.h"

#include "pixel_font.h"

QFont ClassicSansFont(int pixelSize) {
  return tabrosa::PixelFont(QStringLiteral("MS Sans Serif"), pixelSize);
}
