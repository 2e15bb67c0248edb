// The preferences of saving, kept between runs with QSettings (the program's organisation and
// application name say where).
#pragma once

#include "saved_line_breaks.h"

namespace tabrosa {

// "Line breaks when saving"; CR LF when none was stored, or something unknown.
TSaveLineBreaks StoredSaveLineBreaks();
void StoreSaveLineBreaks(TSaveLineBreaks choice);

}  // namespace tabrosa
