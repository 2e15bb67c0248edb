// The small layer between the program's windows and Qt: the classic window font, windows
// placed by their outer frame, modeless showing and a wait cursor for long commands.
#pragma once

#include <QFont>

#include "window_placement.h"

namespace tabrosa {

// "MS Sans Serif" at the given pixel height, or the closest installed sans-serif font.
QFont ClassicSansFont(int pixelSize);

}  // namespace tabrosa
