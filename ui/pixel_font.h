// Fonts given by family and character height in pixels. A family this system lacks falls
// back to the closest installed sans-serif font at the same pixel size.
#pragma once

#include <QFont>
#include <QString>

namespace tabrosa {

QFont PixelFont(const QString& family, int pixelSize, QFont::Weight weight = QFont::Normal);

}  // namespace tabrosa
