// What git-tabrosa asks of git: the repository, the changed lines, and the index. Every
// request runs the git on PATH with plumbing commands, which user configuration leaves alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "file_io.h"
#include "git_changed_lines.h"

namespace tabrosa::cli {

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
  // those that `pathspecs` (relative to the current folder, as in git) take, if any.
  IoResult ChangedFiles(const std::string& base, bool staged,
                        const std::vector<std::string>& pathspecs,
                        std::vector<ChangedFile>& files) const;

  // The content of `path` in the index.
  IoResult ReadStaged(const std::string& path, std::string& content) const;

  // Brings the index's record of the working tree up to date, so that a file only touched
  // does not count as changed.
  IoResult Refresh() const;
  // Whether the working tree's `path` differs from the index.
  IoResult HasUnstagedChanges(const std::string& path, bool& changed) const;

  // Makes `content` the staged content of `path`, a file of `mode`, and writes it to the
  // working tree as a checkout would.
  IoResult Stage(const std::string& path, const std::string& mode, std::string_view content) const;

 private:
  std::string top_;   // absolute
  std::string cdup_;  // from the current folder up to the top: "", "../", ...
};

}  // namespace tabrosa::cli
