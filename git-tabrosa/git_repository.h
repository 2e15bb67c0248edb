// What git-tabrosa asks of git: the repository, the changed lines, and the index. Every
// request runs the git on PATH with plumbing commands, which leave the user's diff settings
// alone, each told the output it must give, and without the variables of the environment
// that would change that output all the same (GIT_DIFF_OPTS, say).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fileio/file_io.h"
#include "git-tabrosa/git_changed_lines.h"

namespace tabrosa::cli {

// Flags of an index entry that tell git to leave the working file alone.
struct IndexEntryFlags {
  bool skipWorktree = false;
  bool assumeUnchanged = false;
};

class GitRepository {
 public:
  // The working tree around the current folder; fails outside of one, or without git.
  IoResult Open();

  // Where the file `path` (from the top of the working tree) is.
  std::string WorkingTreePath(const std::string& path) const;

  // The commit named `commit`, or for an empty name HEAD, or the empty tree when there is no
  // commit yet.
  IoResult ResolveBase(const std::string& commit, std::string& base) const;

  // The files changed since `base` in the working tree, or with `staged` in the index; only
  // those that `pathspecs` (relative to the current folder, as in git) take, if any. Every file
  // is compared as text, and the lines are those of the content as git stores it (after its
  // clean filters).
  IoResult ChangedFiles(const std::string& base, bool staged,
                        const std::vector<std::string>& pathspecs,
                        std::vector<ChangedFile>& files) const;
  // The files with unresolved merge conflicts that `pathspecs` take, from the top of the
  // working tree, each once, in bytewise order.
  IoResult UnmergedPaths(const std::vector<std::string>& pathspecs,
                         std::vector<std::string>& paths) const;

  // The content of `path` in the index.
  IoResult ReadStaged(const std::string& path, std::string& content) const;
  // The content of `object` (an object name, or ":0:PATH" for what the index holds) as a
  // checkout writes it to the working file `path`: smudge filters and line-break conversion
  // applied.
  IoResult ReadCheckedOut(const std::string& object, const std::string& path,
                          std::string& content) const;

  // Stores `content` as it is (no filters) and names it in `object`.
  IoResult Store(std::string_view content, std::string& object) const;
  // How the index entry of `path` is flagged.
  IoResult EntryFlags(const std::string& path, IndexEntryFlags& flags) const;
  // Makes `object`, a file of `mode`, the staged content of `path`, and flags its entry as
  // `flags` says; on failure the index is as it was.
  IoResult StageObject(const std::string& path, const std::string& mode, const std::string& object,
                       const IndexEntryFlags& flags) const;
  // Brings the index's record of the working files up to date, so that a file rewritten
  // with what the index holds does not count as changed. Best effort.
  void Refresh() const;

 private:
  std::string top_;  // absolute
};

}  // namespace tabrosa::cli
