/*
 * Walks a tree depth first with a stack of its own instead of recursion, so that Next can stop at
 * each file and resume there. Enter lists a folder in one go, filters the entries through Take,
 * sorts them if asked and pushes the folder; Next works through the top folder and pops it when it
 * is used up. A folder that cannot be read is returned as a problem, and the walk goes on with the
 * next entry.
 */
#include "selection/folder_walk.h"

#include <algorithm>

#include "fileio/file_io.h"
#include "fileio/join_path.h"

namespace tabrosa {

FolderWalk::FolderWalk(std::string root, WalkRules rules)
    : rules_(std::move(rules)), root_(std::move(root)) {}

std::optional<SelectedInput> FolderWalk::Next() {
  if (root_) {
    // The root is cleared before it is entered, so a failure is reported once and the next call
    // ends the walk.
    std::string root = std::move(*root_);
    root_.reset();
    FolderHandle handle;
    const IoResult opened = handle.Open(root);
    if (auto problem = Enter(std::move(root), std::move(handle), opened)) return *problem;
  }
  while (!folders_.empty()) {
    ListedFolder& folder = folders_.back();
    if (folder.next == folder.entries.size()) {
      folders_.pop_back();
      continue;
    }
    // The position moves on before Enter is called: Enter may grow folders_, after which folder
    // and entry no longer refer to anything.
    const Entry& entry = folder.entries[folder.next++];
    std::string path = JoinPath(folder.path, entry.name);
    if (!entry.isFolder) return InputFile{std::move(path)};
    // Entered from its own parent: no link put in its place meanwhile is followed.
    FolderHandle handle;
    const IoResult opened = handle.OpenIn(folder.handle, entry.name, rules_.followLinks);
    if (auto problem = Enter(std::move(path), std::move(handle), opened)) return *problem;
  }
  return std::nullopt;
}

std::optional<FolderWalk::Entry> FolderWalk::Take(const FolderHandle& folder,
                                                  FolderEntry entry) const {
  if (!rules_.hiddenNames && entry.hidden) return std::nullopt;
  EntryKind kind = entry.kind;
  if (kind == EntryKind::kLink) {
    if (!rules_.followLinks) return std::nullopt;
    // From here on a link counts as its target. One that leads to neither a folder nor a file
    // falls through and is passed over.
    kind = folder.KindBehindLink(entry.name);
  }
  if (kind == EntryKind::kFolder && rules_.recursive) return Entry{std::move(entry.name), true};
  if (kind == EntryKind::kFile && rules_.extensions.Matches(entry.name)) {
    return Entry{std::move(entry.name), false};
  }
  return std::nullopt;
}

bool FolderWalk::IsBeingWalked(const std::optional<FileId>& id) const {
  // An empty id matches nothing; otherwise two folders without an id would compare equal and the
  // inner one would be left out.
  return id && std::any_of(folders_.begin(), folders_.end(),
                           [&](const ListedFolder& folder) { return folder.id == id; });
}

std::optional<InputProblem> FolderWalk::Enter(std::string path, FolderHandle handle,
                                              const IoResult& opened) {
  if (!opened.Ok()) {
    return InputProblem{FileProblemMessage("cannot read folder", path, opened.Reason())};
  }
  ListedFolder folder;
  if (rules_.followLinks && rules_.recursive) {
    folder.id = handle.Id();
    // The answer is the same as for success, but nothing is pushed, so the loop is skipped without
    // a message.
    if (IsBeingWalked(folder.id)) return std::nullopt;
  }
  std::vector<FolderEntry> listed;
  if (IoResult read = handle.List(listed); !read.Ok()) {
    return InputProblem{FileProblemMessage("cannot read folder", path, read.Reason())};
  }
  for (FolderEntry& entry : listed) {
    if (auto taken = Take(handle, std::move(entry))) folder.entries.push_back(std::move(*taken));
  }
  if (rules_.bytewiseOrder) {
    // Names compare as unsigned bytes: "B.pas" comes before "a.pas", and the folder "a" with all
    // its files before "a.pas".
    std::sort(folder.entries.begin(), folder.entries.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
  }
  folder.path = std::move(path);
  folder.handle = std::move(handle);
  folders_.push_back(std::move(folder));
  return std::nullopt;
}

}  // namespace tabrosa
