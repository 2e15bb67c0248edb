// What the project batch needs of the editor it formats each file in: in the desktop program
// the main window's editor, in the command-line formatter a plain holder of one file's text.
#pragma once

#include <string>
#include <string_view>

#include "fileio/file_io.h"

namespace tabrosa {

class BatchEditor {
 public:
  virtual ~BatchEditor() = default;

  // Makes `content`, the bytes of a source file, the editor's whole text, exactly as loading
  // that file does; or says why it cannot hold them (UTF-16 that does not decode), and then
  // keeps its text.
  virtual IoResult LoadFileContent(std::string_view content) = 0;
  // Runs the formatting pass on the editor's text; or says why it cannot be formatted.
  virtual IoResult FormatText() = 0;
  // The bytes that saving the editor's text to a file writes, or why it cannot be saved.
  virtual IoResult ContentForSaving(std::string& content) const = 0;
};

// Told which file the batch works on, once it is loaded into the editor and before it is
// formatted: the desktop program shows it in its status bar.
class BatchProgress {
 public:
  virtual ~BatchProgress() = default;
  // `name` is the bare file name as the file system holds it.
  virtual void FileLoaded(const std::string& name) = 0;
};

}  // namespace tabrosa
