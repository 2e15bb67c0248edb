/*
 * Formats the ticked files of one folder in list order through a single editor, stopping at the
 * first failure. RunProjectBatch opens the source folder, then the output folder inside it, and
 * hands both to FormatOneFile for each ticked entry in turn. Problems met while opening are kept
 * in BatchFolders, except a refused output folder, which ends the batch at once; FormatOneFile
 * turns the kept ones into the failure of the file it is working on.
 */
#include "project/project_batch.h"

#include <new>

#include "fileio/output_folder.h"
#include "project/project_folder.h"

namespace tabrosa {

namespace {

BatchFailure Failure(BatchFailureKind kind, std::string path, std::string reason) {
  return BatchFailure{kind, std::move(path), std::move(reason)};
}

// The project folder and its output folder, both held open for the whole batch.
struct BatchFolders {
  std::string folder;  // as the user gave it, for messages
  SourceFolder source;
  IoResult sourceOpened = IoResult::Success();
  OutputFolder output;
  // Why results cannot be written, when they cannot.
  std::optional<BatchFailure> outputProblem;
};

// Creates and opens the output folder. Answers a refusal when "Tabrosa" is not a folder of
// its own; other problems wait in folders.outputProblem for the first result.
std::optional<BatchFailure> OpenOutputFolder(BatchFolders& folders) {
  const std::string outputPath = OutputFolderPath(folders.folder);
  IoResult why = IoResult::Success();
  switch (folders.output.MakeIn(folders.source, std::string(kOutputFolderName), why)) {
    case OutputFolderState::kOpen:
      break;
    case OutputFolderState::kLink:
      return Failure(BatchFailureKind::OutputFolderRefused, outputPath,
                     "It is a symbolic link, not a folder of its own");
    case OutputFolderState::kParentItself:
      return Failure(BatchFailureKind::OutputFolderRefused, outputPath,
                     "It is the source folder itself");
    case OutputFolderState::kNotCreated:
      folders.outputProblem =
          Failure(BatchFailureKind::CannotCreateOutputFolder, outputPath, why.Reason());
      break;
    case OutputFolderState::kNotOpened:
      // The empty path is a mark: FormatOneFile fills in the result path of the file it could not
      // write.
      folders.outputProblem = Failure(BatchFailureKind::CannotWrite, {}, why.Reason());
      break;
  }
  return std::nullopt;
}

// Reads, loads, formats and writes one ticked file.
std::optional<BatchFailure> FormatOneFile(const BatchFolders& folders, const std::string& name,
                                          BatchEditor& editor, BatchProgress* progress,
                                          const ResultWrittenFn& written) {
  const std::string input = InputFilePath(folders.folder, name);
  if (!folders.sourceOpened.Ok()) {
    return Failure(BatchFailureKind::CannotRead, input, folders.sourceOpened.Reason());
  }
  std::string content;
  if (IoResult read = folders.source.ReadRegularFile(name, content); !read.Ok()) {
    return Failure(BatchFailureKind::CannotRead, input, read.Reason());
  }
  if (IoResult loaded = editor.LoadFileContent(content); !loaded.Ok()) {
    return Failure(BatchFailureKind::CannotRead, input, loaded.Reason());
  }
  // Frees the raw text before formatting, since the editor has been given its content; clear()
  // could keep the buffer.
  content = std::string();
  if (progress != nullptr) progress->FileLoaded(name);
  if (IoResult formatted = editor.FormatText(); !formatted.Ok()) {
    return Failure(BatchFailureKind::CannotFormat, input, formatted.Reason());
  }

  const std::string result = OutputFilePath(folders.folder, name);
  std::string saved;
  if (IoResult saving = editor.ContentForSaving(saved); !saving.Ok()) {
    return Failure(BatchFailureKind::CannotWrite, result, saving.Reason());
  }
  // Checked this late so that a file that cannot be read or formatted is reported as such, ahead
  // of the output folder's trouble.
  if (folders.outputProblem) {
    BatchFailure failure = *folders.outputProblem;
    if (failure.path.empty()) failure.path = result;
    return failure;
  }
  IoResult write = folders.output.WriteFile(name, saved);
  if (!write.Ok()) return Failure(BatchFailureKind::CannotWrite, result, write.Reason());
  // Reached for successful writes alone, so a caller may count its calls as results written.
  if (written) written(result, write);
  return std::nullopt;
}

}  // namespace

std::optional<BatchFailure> RunProjectBatch(const std::string& folder,
                                            const std::vector<BatchEntry>& entries,
                                            BatchEditor& editor, BatchProgress* progress,
                                            const ResultWrittenFn& written) {
  BatchFolders folders;
  folders.folder = folder;
  folders.sourceOpened = folders.source.Open(folder);
  // With the source folder unopened there is nothing to create the output folder in; the first
  // ticked file then fails as CannotRead.
  if (folders.sourceOpened.Ok()) {
    if (auto refused = OpenOutputFolder(folders)) return refused;
  }

  std::optional<BatchFailure> failure;
  const std::size_t count = entries.size();
  // A failure ends the loop before the next entry: with three ticked files and the second failing,
  // the first result stays and the third is not loaded.
  for (std::size_t i = 0; i < count && !failure; ++i) {
    if (!entries[i].ticked) continue;
    const std::string& name = entries[i].name;
    // A std::bad_alloc from any step becomes the failure of this file; other exceptions pass
    // through to the caller, skipping the Sync below.
    try {
      failure = FormatOneFile(folders, name, editor, progress, written);
    } catch (const std::bad_alloc&) {
      failure = Failure(BatchFailureKind::CannotFormat, InputFilePath(folder, name),
                        std::string(kOutOfMemory));
    }
  }
  // Runs after a failure too, since earlier results may already be in the folder.
  folders.output.Sync();
  return failure;
}

std::vector<BatchEntry> AllTicked(const std::vector<std::string>& names) {
  std::vector<BatchEntry> entries;
  entries.reserve(names.size());
  for (const std::string& name : names) entries.push_back(BatchEntry{name, true});
  return entries;
}

}  // namespace tabrosa
