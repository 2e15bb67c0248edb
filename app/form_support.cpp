/*
 * Supplies the windows' classic font, sized in pixels, through PixelFont.
 */
#include "form_support.h"

#include "pixel_font.h"

namespace tabrosa {

QFont ClassicSansFont(int pixelSize) {
  return PixelFont(QStringLiteral("MS Sans Serif"), pixelSize);
}

}  // namespace tabrosa
