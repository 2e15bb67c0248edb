// The project batch: every ticked source file of a folder loaded into an editor, formatted
// there and saved under its own name in the folder's subfolder "Tabrosa". The desktop
// program's Project window and `tabrosa-format --project` both run it.
//
// The source files are never written: the output folder must be a folder of its own inside
// the project folder (a link named "Tabrosa", wherever it leads, is refused), and each
// result goes through a new file in it that is then renamed, so a link named like a result
// cannot carry the write anywhere else. Every file is reached through the project folder's
// descriptor, so the batch works in folders deeper than PATH_MAX too.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "project/batch_editor.h"

namespace tabrosa {

// One line of the file list: a bare file name and its tick.
struct BatchEntry {
  std::string name;
  bool ticked = false;
};

enum class BatchFailureKind {
  OutputFolderRefused,       // "Tabrosa" is a link, or the source folder itself
  CannotCreateOutputFolder,  // the output folder is missing and cannot be made
  CannotRead,                // a ticked source file: not read, not a regular file, not text
  CannotFormat,              // a ticked file: the editor cannot format it, or it needs more
                             // memory than there is
  CannotWrite,               // the result of a ticked file
};

struct BatchFailure {
  BatchFailureKind kind = BatchFailureKind::CannotRead;
  std::string path;    // the file, or the output folder for the kinds about it
  std::string reason;  // the system's reason
};

// Called with the path of each result once it is written, and the write's outcome, whose
// Lost() names what the result could not keep of the earlier result it replaced.
using ResultWrittenFn = std::function<void(const std::string& resultPath, const IoResult& outcome)>;

// Creates the output folder of `folder` (even with nothing ticked; a failure there shows only
// when the first result is to be written), then for each ticked entry in list order: reads
// the file (only a regular file, links followed), loads it into `editor`, tells `progress`
// (when given), formats and writes the saved text as the entry's result.
//
// Stops at the first failure and answers it; the results written before stay, and the editor
// holds what it was last given. Nothing at all is done past that when the output folder is a
// link or the source folder itself. Running out of memory on a file is a failure like any
// other.
std::optional<BatchFailure> RunProjectBatch(const std::string& folder,
                                            const std::vector<BatchEntry>& entries,
                                            BatchEditor& editor, BatchProgress* progress = nullptr,
                                            const ResultWrittenFn& written = {});

// Every name ticked, as the command-line formatter takes a folder's files.
std::vector<BatchEntry> AllTicked(const std::vector<std::string>& names);

}  // namespace tabrosa
