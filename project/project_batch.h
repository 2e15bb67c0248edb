// The project batch: every ticked source file of a folder loaded into an editor, formatted
// there and saved under its own name in the folder's subfolder "Tabrosa". The desktop
// program's Project window and `tabrosa-format --project` both run it.
//
// The source files are never written: each result goes through a new file in the output
// folder that is then renamed, so a link named like a result cannot carry the write
// anywhere else, and an output folder that is the source folder itself is refused.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "batch_editor.h"

namespace tabrosa {

// One line of the file list: a bare file name and its tick.
struct BatchEntry {
  std::string name;
  bool ticked = false;
};

enum class BatchFailureKind {
  OutputIsSourceFolder,  // the output folder is the source folder, or a link to it
  CannotRead,            // a ticked source file
  CannotWrite,           // the result of a ticked file
};

struct BatchFailure {
  BatchFailureKind kind = BatchFailureKind::CannotRead;
  std::string path;    // the file, or for OutputIsSourceFolder the output folder
  std::string reason;  // the system's reason
};

// Called with the path of each result once it is written.
using ResultWrittenFn = std::function<void(const std::string& resultPath)>;

// Creates the output folder of `folder` (even with nothing ticked; a failure there shows only
// when the first result cannot be written), then for each ticked entry in list order: reads
// the file, loads it into `editor`, tells `progress` (when given), formats and writes the
// saved text as the entry's result.
//
// Stops at the first failure and answers it; the results written before stay, and the editor
// holds what it was last given. Nothing at all is done past creating the output folder when
// that folder is the source folder.
std::optional<BatchFailure> RunProjectBatch(const std::string& folder,
                                            const std::vector<BatchEntry>& entries,
                                            BatchEditor& editor, BatchProgress* progress = nullptr,
                                            const ResultWrittenFn& written = {});

// Every name ticked, as the command-line formatter takes a folder's files.
std::vector<BatchEntry> AllTicked(const std::vector<std::string>& names);

}  // namespace tabrosa
