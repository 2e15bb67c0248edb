// The temporary files of safe writes are removed when a signal (Ctrl-C, kill, a closed
// terminal) ends the program, and the program then ends as that signal ends it.
#pragma once

namespace tabrosa {

// Sets up what removes them. Call it first thing in main, before any thread starts: until it
// is set up, a signal ends the program at once, and a thread that takes one while another
// holds a temporary file would leave that file behind. Calling it again does nothing; the
// first temporary file sets it up too, for programs that never call it.
void PrepareTemporaryFileRemoval();

}  // namespace tabrosa
