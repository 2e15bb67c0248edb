// The main window as the Project window's batch drives it: each file is loaded into the
// editor as "Load" does, shown in the status bar, formatted by the pass and saved in the
// encoding it was read in.
#pragma once

#include "batch_editor.h"

class TMemoBatchEditor final : public tabrosa::BatchEditor {
 public:
  void LoadFileContent(std::string_view content) override;
  std::size_t LineCount() const override;
  void SetStatusPanel(int index, const std::string& text) override;
  void RedrawNow() override;
  void FormatText() override;
  tabrosa::IoResult ContentForSaving(std::string& content) const override;
};
