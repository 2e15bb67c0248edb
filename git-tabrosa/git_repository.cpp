#include "git_repository.h"

#include "child_process.h"

namespace tabrosa::cli {

namespace {

ChildResult Git(std::vector<std::string> args, std::string_view input = {}) {
  args.insert(args.begin(), "git");
  return RunChild(args, input);
}

std::string WithoutLastLineFeed(std::string text) {
  if (text.ends_with('\n')) text.pop_back();
  return text;
}

// Why a git command failed: its own first message line, or how it ended.
IoResult Failure(const ChildResult& result, std::string_view what) {
  if (!result.started.Ok()) return IoResult::Failure("cannot run git: " + result.started.Reason());
  std::string message = result.err.substr(0, result.err.find('\n'));
  if (message.empty()) message = "git " + std::string(what) + " failed";
  return IoResult::Failure(message);
}

// A pathspec for exactly the file `path` from the top of the working tree.
std::string ExactPathspec(const std::string& path) {
  return ":(top,literal)" + path;
}

}  // namespace

IoResult GitRepository::Open() {
  const ChildResult result = Git({"rev-parse", "--show-toplevel", "--show-cdup"});
  if (!result.started.Ok()) return Failure(result, "rev-parse");
  if (result.exitCode != 0) return IoResult::Failure("not inside a git working tree");
  const std::size_t lineEnd = result.out.find('\n');
  top_ = result.out.substr(0, lineEnd);
  cdup_ = lineEnd == std::string::npos ? "" : WithoutLastLineFeed(result.out.substr(lineEnd + 1));
  if (top_.empty()) return IoResult::Failure("not inside a git working tree");
  return IoResult::Success();
}

std::string GitRepository::WorkingTreePath(const std::string& path) const {
  return top_ + "/" + path;
}

IoResult GitRepository::ResolveBase(const std::string& commit, std::string& base) const {
  const std::string name = commit.empty() ? "HEAD" : commit;
  const ChildResult resolved = Git({"rev-parse", "--verify", "--quiet", name + "^{commit}"});
  if (resolved.Succeeded()) {
    base = WithoutLastLineFeed(resolved.out);
    return IoResult::Success();
  }
  if (!commit.empty() || !resolved.started.Ok()) {
    return resolved.started.Ok() ? IoResult::Failure("not a commit: '" + commit + "'")
                                 : Failure(resolved, "rev-parse");
  }
  // No commit yet: everything tracked is new. The empty tree's name depends on the hash.
  const ChildResult emptyTree = Git({"hash-object", "-t", "tree", "--stdin"});
  if (!emptyTree.Succeeded()) return Failure(emptyTree, "hash-object");
  base = WithoutLastLineFeed(emptyTree.out);
  return IoResult::Success();
}

IoResult GitRepository::ChangedFiles(const std::string& base, bool staged,
                                     const std::vector<std::string>& pathspecs,
                                     std::vector<ChangedFile>& files) const {
  std::vector<std::string> args = {"diff-index",
                                   "-p",
                                   "-U0",
                                   "--no-color",
                                   "--no-ext-diff",
                                   "--no-textconv",
                                   "-M",
                                   "--src-prefix=a/",
                                   "--dst-prefix=b/"};
  if (staged) args.push_back("--cached");
  args.push_back(base);
  args.push_back("--");
  args.insert(args.end(), pathspecs.begin(), pathspecs.end());
  const ChildResult diff = Git(args);
  if (!diff.Succeeded()) return Failure(diff, "diff-index");
  files = ParseChangedLines(diff.out);
  return IoResult::Success();
}

IoResult GitRepository::ReadStaged(const std::string& path, std::string& content) const {
  // ":0:" names stage 0 outright, so that no path is taken for a stage number.
  ChildResult blob = Git({"cat-file", "blob", ":0:" + path});
  if (!blob.Succeeded()) return Failure(blob, "cat-file");
  content = std::move(blob.out);
  return IoResult::Success();
}

IoResult GitRepository::Refresh() const {
  const ChildResult refreshed = Git({"update-index", "-q", "--refresh"});
  // It also answers 1 when files have changes, which is no failure here.
  if (!refreshed.started.Ok() || refreshed.exitCode < 0 || refreshed.exitCode > 1) {
    return Failure(refreshed, "update-index");
  }
  return IoResult::Success();
}

IoResult GitRepository::HasUnstagedChanges(const std::string& path, bool& changed) const {
  const ChildResult compared = Git({"diff-files", "--quiet", "--", ExactPathspec(path)});
  if (!compared.started.Ok() || (compared.exitCode != 0 && compared.exitCode != 1)) {
    return Failure(compared, "diff-files");
  }
  changed = compared.exitCode == 1;
  return IoResult::Success();
}

IoResult GitRepository::Stage(const std::string& path, const std::string& mode,
                              std::string_view content) const {
  // The content is the index's own, already as git stores it: no filters.
  const ChildResult stored = Git({"hash-object", "-w", "--no-filters", "--stdin"}, content);
  if (!stored.Succeeded()) return Failure(stored, "hash-object");
  const std::string entry = mode + " " + WithoutLastLineFeed(stored.out) + "\t" + path + '\0';
  const ChildResult indexed = Git({"update-index", "-z", "--index-info"}, entry);
  if (!indexed.Succeeded()) return Failure(indexed, "update-index");
  // checkout-index takes paths from the current folder.
  const ChildResult checkedOut = Git({"checkout-index", "-f", "--", cdup_ + path});
  if (!checkedOut.Succeeded()) return Failure(checkedOut, "checkout-index");
  return IoResult::Success();
}

}  // namespace tabrosa::cli
