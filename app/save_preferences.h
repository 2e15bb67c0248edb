// The preferences of saving, kept between runs with QSettings (the program's organisation and
// application name say where).
#pragma once

#include "textfile/line_break.h"

namespace tabrosa {

// "Line breaks when saving"; CR LF when none was stored, or something unknown.
EolChoice StoredSaveLineBreaks();
void StoreSaveLineBreaks(EolChoice choice);

}  // namespace tabrosa
