#include "project_batch.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <new>

#include "atomic_file_write.h"
#include "path_walk.h"
#include "project_folder.h"
#include "unique_fd.h"

namespace tabrosa {

namespace {

BatchFailure Failure(BatchFailureKind kind, std::string path, std::string reason) {
  return BatchFailure{kind, std::move(path), std::move(reason)};
}

// The project folder and its output folder, both held open for the whole batch.
struct BatchFolders {
  std::string folder;  // as the user gave it, for messages
  UniqueFd source;
  IoResult sourceOpened = IoResult::Success();
  OutputFolder output;
  // Why results cannot be written, when they cannot.
  std::optional<BatchFailure> outputProblem;
};

// Creates and opens the output folder. Answers a refusal when "Tabrosa" is not a folder of
// its own; other problems wait in folders.outputProblem for the first result.
std::optional<BatchFailure> OpenOutputFolder(BatchFolders& folders) {
  const std::string outputPath = OutputFolderPath(folders.folder);
  const std::string outputName(kOutputFolderName);
  const int source = folders.source.Get();
  const int created = mkdirat(source, outputName.c_str(), 0777) == 0 ? 0 : errno;

  struct stat info {};
  if (fstatat(source, outputName.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISLNK(info.st_mode)) {
    return Failure(BatchFailureKind::OutputFolderRefused, outputPath,
                   "It is a symbolic link, not a folder of its own");
  }
  if (IoResult opened = folders.output.Open(source, outputName); !opened.Ok()) {
    // The folder's own creation says best why it is not there.
    folders.outputProblem = created != 0 && created != EEXIST
                                ? Failure(BatchFailureKind::CannotCreateOutputFolder, outputPath,
                                          IoResult::FromErrno(created).Reason())
                                : Failure(BatchFailureKind::CannotWrite, {}, opened.Reason());
    return std::nullopt;
  }
  // A folder mounted onto itself is no link, and still the sources' own folder.
  if (folders.output.IsSameFolderAs(source)) {
    return Failure(BatchFailureKind::OutputFolderRefused, outputPath,
                   "It is the source folder itself");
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
  if (IoResult read = ReadRegularFile(folders.source.Get(), name, content); !read.Ok()) {
    return Failure(BatchFailureKind::CannotRead, input, read.Reason());
  }
  if (IoResult loaded = editor.LoadFileContent(content); !loaded.Ok()) {
    return Failure(BatchFailureKind::CannotRead, input, loaded.Reason());
  }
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
  if (folders.outputProblem) {
    BatchFailure failure = *folders.outputProblem;
    if (failure.path.empty()) failure.path = result;
    return failure;
  }
  IoResult write = folders.output.WriteFile(name, saved);
  if (!write.Ok()) return Failure(BatchFailureKind::CannotWrite, result, write.Reason());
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
  folders.source.Reset(OpenPath(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folders.source.IsOpen()) {
    if (auto refused = OpenOutputFolder(folders)) return refused;
  } else {
    folders.sourceOpened = IoResult::FromErrno(errno);
  }

  std::optional<BatchFailure> failure;
  const std::size_t count = entries.size();
  for (std::size_t i = 0; i < count && !failure; ++i) {
    if (!entries[i].ticked) continue;
    const std::string& name = entries[i].name;
    try {
      failure = FormatOneFile(folders, name, editor, progress, written);
    } catch (const std::bad_alloc&) {
      failure = Failure(BatchFailureKind::CannotFormat, InputFilePath(folder, name),
                        std::string(kOutOfMemory));
    }
  }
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
