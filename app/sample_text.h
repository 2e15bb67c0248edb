// The text the editor holds when the program starts: a small procedure to try the formatter on.
#pragma once

#include <QString>

namespace tabrosa {

// 34 lines, each followed by a line break.
QString SampleText();

}  // namespace tabrosa
