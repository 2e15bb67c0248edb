#include "file_selection.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "file_io.h"

namespace tabrosa {

bool IsFolder(const std::string& path) {
  // Asked of every named file: the system call alone, without parsing the path first.
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);  // else reading tells
}

FileSelection::FileSelection(std::vector<std::string> operands, std::vector<FileList> lists,
                             SourceExtensions extensions, int standardInput)
    : operands_(std::move(operands)),
      lists_(std::move(lists)),
      extensions_(std::move(extensions)),
      standardInput_(standardInput) {}

FileSelection::~FileSelection() {
  (void)CloseList();
}

std::optional<SelectedInput> FileSelection::Next() {
  for (;;) {
    if (walk_) {
      if (auto input = walk_->Next()) return input;
      walk_.reset();
    }
    if (listReader_) {
      if (auto path = listReader_->Next()) {
        if (auto input = Take(std::move(*path))) return input;
        continue;
      }
      if (auto problem = CloseList()) return problem;
      continue;
    }
    if (nextOperand_ < operands_.size()) {
      std::string operand = operands_[nextOperand_++];
      if (operand == kStandardInputName) return InputFile{std::move(operand), true};
      if (auto input = Take(std::move(operand))) return input;
      continue;
    }
    if (nextList_ < lists_.size()) {
      if (auto problem = OpenList(lists_[nextList_++])) return problem;
      continue;
    }
    return std::nullopt;
  }
}

std::optional<SelectedInput> FileSelection::Take(std::string path) {
  if (!IsFolder(path)) return InputFile{std::move(path)};
  walk_.emplace(std::move(path), extensions_);
  return std::nullopt;
}

std::optional<SelectedInput> FileSelection::OpenList(const FileList& list) {
  const bool fromStandardInput = list.path == kStandardInputName;
  listLabel_ = fromStandardInput ? std::string(kStandardInputLabel) : list.path;
  listFd_ = fromStandardInput ? standardInput_ : open(list.path.c_str(), O_RDONLY | O_CLOEXEC);
  ownsListFd_ = !fromStandardInput;
  if (listFd_ < 0) {
    return InputProblem{FileProblemMessage("cannot read file list", listLabel_,
                                           IoResult::FromErrno(errno).Reason())};
  }
  listReader_.emplace(listFd_, list.separator);
  return std::nullopt;
}

std::optional<SelectedInput> FileSelection::CloseList() {
  if (!listReader_) return std::nullopt;
  std::optional<SelectedInput> problem;
  if (!listReader_->Failure().Ok()) {
    problem = InputProblem{
        FileProblemMessage("cannot read file list", listLabel_, listReader_->Failure().Reason())};
  }
  if (ownsListFd_) close(listFd_);
  listFd_ = -1;
  listReader_.reset();
  return problem;
}

}  // namespace tabrosa
