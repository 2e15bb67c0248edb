// What parts the names of a path on this system.
#pragma once

namespace tabrosa {

// "/" on every system; on Windows "\" too.
bool IsPathSeparator(char c);

}  // namespace tabrosa
