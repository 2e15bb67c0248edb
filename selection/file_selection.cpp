/*
 * Hands out the inputs of a run one at a time, so no complete list of files is built first. Next
 * tries the innermost source first: an open folder walk, then an open file list, then the
 * operands, then the lists still to be opened. Take may begin a walk and OpenList begins a list;
 * the loop then goes round again to draw from it. A problem is returned like any other item, and
 * the following call carries on after it.
 */
#include "selection/file_selection.h"

#include "fileio/file_io.h"
#include "fileio/file_status.h"

namespace tabrosa {

FileSelection::FileSelection(std::vector<std::string> operands, std::vector<FileList> lists,
                             SourceExtensions extensions, int standardInput)
    : operands_(std::move(operands)),
      lists_(std::move(lists)),
      extensions_(std::move(extensions)),
      standardInput_(standardInput) {}

// A read failure found here has no caller left to go to, so it is dropped.
FileSelection::~FileSelection() {
  (void)CloseList();
}

std::optional<SelectedInput> FileSelection::Next() {
  for (;;) {
    // Asked before the list and the operands, so a folder's files appear in its place: for the
    // operands src and a.pas, all files under src come before a.pas.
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
      // Only an operand "-" means standard input; a list entry "-" goes through Take like any
      // other path.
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
  walk_.emplace(std::move(path), WalkRules{.extensions = extensions_});
  return std::nullopt;
}

std::optional<SelectedInput> FileSelection::OpenList(const FileList& list) {
  const bool fromStandardInput = list.path == kStandardInputName;
  listLabel_ = fromStandardInput ? std::string(kStandardInputLabel) : list.path;
  if (fromStandardInput) {
    listStream_.Borrow(standardInput_);
  } else if (IoResult opened = listStream_.Open(list.path); !opened.Ok()) {
    // listReader_ stays empty here, so the next call goes on to the following list.
    return InputProblem{FileProblemMessage("cannot read file list", listLabel_, opened.Reason())};
  }
  listReader_.emplace(listStream_, list.separator);
  return std::nullopt;
}

std::optional<SelectedInput> FileSelection::CloseList() {
  if (!listReader_) return std::nullopt;
  std::optional<SelectedInput> problem;
  if (!listReader_->Failure().Ok()) {
    problem = InputProblem{
        FileProblemMessage("cannot read file list", listLabel_, listReader_->Failure().Reason())};
  }
  // The message is built before this, because Failure refers into the reader.
  listReader_.reset();
  return problem;
}

}  // namespace tabrosa
