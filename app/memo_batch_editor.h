// The main window as the Project window's batch drives it: each file is loaded into the
// editor as "Load" does, shown in the status bar, formatted by the pass and saved as "Save"
// does: in the encoding it was read in, with the line breaks of "Line breaks when saving".
#pragma once

#include "project/batch_editor.h"

namespace tabrosa {

class TMemoBatchEditor final : public BatchEditor, public BatchProgress {
 public:
  IoResult LoadFileContent(std::string_view content) override;
  // Always succeeds: the pass takes any text the editor holds.
  IoResult FormatText() override;
  IoResult ContentForSaving(std::string& content) const override;
  // Panel 2 shows the file's name and panel 1 its line count, and the window is redrawn.
  void FileLoaded(const std::string& name) override;
};

}  // namespace tabrosa
