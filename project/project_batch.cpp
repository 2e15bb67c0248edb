#include "project_batch.h"

#include <filesystem>
#include <system_error>

#include "atomic_file_write.h"
#include "project_folder.h"

namespace tabrosa {

namespace {

BatchFailure Failure(BatchFailureKind kind, std::string path, std::string reason) {
  return BatchFailure{kind, std::move(path), std::move(reason)};
}

// Reads, loads, formats and writes one ticked file.
std::optional<BatchFailure> FormatOneFile(const std::string& folder, const std::string& name,
                                          const OutputFolder& output, const IoResult& outputOpened,
                                          BatchEditor& editor, BatchProgress* progress,
                                          const ResultWrittenFn& written) {
  const std::string input = InputFilePath(folder, name);
  std::string content;
  if (IoResult read = ReadWholeFile(input, content); !read.Ok()) {
    return Failure(BatchFailureKind::CannotRead, input, read.Reason());
  }
  editor.LoadFileContent(content);
  if (progress != nullptr) progress->FileLoaded(name);
  editor.FormatText();

  const std::string result = OutputFilePath(folder, name);
  std::string saved;
  if (IoResult saving = editor.ContentForSaving(saved); !saving.Ok()) {
    return Failure(BatchFailureKind::CannotWrite, result, saving.Reason());
  }
  if (!outputOpened.Ok()) {
    return Failure(BatchFailureKind::CannotWrite, result, outputOpened.Reason());
  }
  if (IoResult write = output.WriteFile(name, saved); !write.Ok()) {
    return Failure(BatchFailureKind::CannotWrite, result, write.Reason());
  }
  if (written) written(result);
  return std::nullopt;
}

}  // namespace

std::optional<BatchFailure> RunProjectBatch(const std::string& folder,
                                            const std::vector<BatchEntry>& entries,
                                            BatchEditor& editor, BatchProgress* progress,
                                            const ResultWrittenFn& written) {
  const std::string outputPath = OutputFolderPath(folder);
  std::error_code ignored;
  std::filesystem::create_directories(outputPath, ignored);

  // The folder is opened once and every result goes into the folder checked here.
  OutputFolder output;
  const IoResult outputOpened = output.Open(outputPath);
  if (outputOpened.Ok() && output.IsSameFolderAs(folder)) {
    return Failure(BatchFailureKind::OutputIsSourceFolder, outputPath,
                   "It is the source folder itself");
  }

  std::optional<BatchFailure> failure;
  const std::size_t count = entries.size();
  for (std::size_t i = 0; i < count && !failure; ++i) {
    if (!entries[i].ticked) continue;
    failure =
        FormatOneFile(folder, entries[i].name, output, outputOpened, editor, progress, written);
  }
  output.Sync();
  return failure;
}

std::vector<BatchEntry> AllTicked(const std::vector<std::string>& names) {
  std::vector<BatchEntry> entries;
  entries.reserve(names.size());
  for (const std::string& name : names) entries.push_back(BatchEntry{name, true});
  return entries;
}

}  // namespace tabrosa
