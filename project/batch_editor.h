// What the project batch needs of the editor it formats each file in: in the desktop program
// the main window (its editor, status bar and redraw), in the command-line formatter a plain
// holder of one file's text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "file_io.h"

namespace tabrosa {

class BatchEditor {
 public:
  virtual ~BatchEditor() = default;

  // Makes `content`, the bytes of a source file, the editor's whole text, exactly as loading
  // that file does.
  virtual void LoadFileContent(std::string_view content) = 0;
  // The number of lines of the editor's text (a line break at the very end starts no further
  // line; an empty text has none).
  virtual std::size_t LineCount() const = 0;
  // Sets the text of status panel `index` (1: line count, 2: file name). A file name comes as
  // the bytes the file system holds.
  virtual void SetStatusPanel(int index, const std::string& text) = 0;
  // Draws the window and then its status bar at once, without waiting for the event loop.
  virtual void RedrawNow() = 0;
  // Runs the formatting pass on the editor's text.
  virtual void FormatText() = 0;
  // The bytes that saving the editor's text to a file writes, or why it cannot be saved.
  virtual IoResult ContentForSaving(std::string& content) const = 0;
};

}  // namespace tabrosa
