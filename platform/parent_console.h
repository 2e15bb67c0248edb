// Where a desktop program writes what it answers on the command line (--help, --version, a
// wrong option) when started from a console.
#pragma once

namespace tabrosa {

// On Windows a desktop program has no standard output or error of its own unless they were
// redirected: those it lacks become the console's it was started from, if any. Elsewhere the
// streams are there already.
void UseParentConsole();

}  // namespace tabrosa
