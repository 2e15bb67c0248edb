// A stand-in for the main window in the batch: it keeps the editor's text as bytes, formats
// it with the engine as the formatting command does, shows each file loaded in its panels as
// the main window does, and records what the batch asked of it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/format.h"
#include "engine/text_lines.h"
#include "project/batch_editor.h"

namespace tabrosa::testing {

class FakeBatchEditor : public BatchEditor, public BatchProgress {
 public:
  static constexpr std::string_view kTextBefore = "the editor's text before the batch\r\n";

  IoResult LoadFileContent(std::string_view content) override {
    calls.push_back("load");
    text = content;
    return IoResult::Success();
  }
  void FileLoaded(const std::string& name) override {
    SetPanel(2, name);
    SetPanel(1, std::to_string(SplitLines(text).size()));
    calls.push_back("redraw");
  }
  IoResult FormatText() override {
    calls.push_back("format");
    if (formatFailure) return IoResult::Failure(*formatFailure);
    text = tabrosa::FormatText(text, StoredKeywordLists());
    return IoResult::Success();
  }
  IoResult ContentForSaving(std::string& content) const override {
    calls.push_back("save");
    if (saveFailure) return IoResult::Failure(*saveFailure);
    content = text;
    return IoResult::Success();
  }

  std::string text{kTextBefore};
  std::map<int, std::string> panels;
  // When set, the text cannot be formatted for this reason.
  std::optional<std::string> formatFailure;
  // When set, the text cannot be saved for this reason.
  std::optional<std::string> saveFailure;
  mutable std::vector<std::string> calls;

 private:
  void SetPanel(int index, const std::string& panelText) {
    calls.push_back("panel " + std::to_string(index) + " " + panelText);
    panels[index] = panelText;
  }
};

// What the batch asks of the editor for one file: the file's name and line count, then the
// formatted text to save.
inline std::vector<std::string> CallsForFile(const std::string& name, std::size_t lines) {
  return {"load",   "panel 2 " + name, "panel 1 " + std::to_string(lines),
          "redraw", "format",          "save"};
}

}  // namespace tabrosa::testing
