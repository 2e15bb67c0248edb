#include "git-tabrosa/git_repository.h"

#include <algorithm>

#include "fileio/quoted_name.h"
#include "platform/child_process.h"

namespace tabrosa::cli {

namespace {

// What of the user's environment changes the output git-tabrosa reads, where no option
// undoes it: GIT_DIFF_OPTS sets the context lines of a patch whatever -U says, and an
// external diff would replace the patch (--no-ext-diff keeps it out too). The rest is kept,
// GIT_DIR and GIT_WORK_TREE among it. Settings need no such care: plumbing commands leave
// the diff settings alone, and each is told the output it must give.
const std::vector<std::string> kPatchVariables = {"GIT_DIFF_OPTS", "GIT_EXTERNAL_DIFF"};
// These also change how git reads pathspecs: the user's are read as the user chose, but one
// that names a single file must stay that file, not a literal ":(top,literal)" nor a name
// in another letter case.
const std::vector<std::string> kExactPathspecVariables = {
    "GIT_DIFF_OPTS",      "GIT_EXTERNAL_DIFF",    "GIT_LITERAL_PATHSPECS",
    "GIT_GLOB_PATHSPECS", "GIT_NOGLOB_PATHSPECS", "GIT_ICASE_PATHSPECS"};

ChildResult Git(std::vector<std::string> args, std::string_view input = {},
                const std::vector<std::string>& removed = kPatchVariables) {
  args.insert(args.begin(), "git");
  return RunChild(args, input, removed);
}

// git ends an answer with a line feed; only that one goes, for a name may end with another.
std::string WithoutLastLineFeed(std::string text) {
  if (text.ends_with('\n')) text.pop_back();
  return text;
}

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) + 1 - first);
}

// Why the git command `command` failed: our own `words`, if any, then all that git said (it
// may take lines to say why, and how to mend it), or when it said nothing, how it ended.
IoResult Failure(const ChildResult& result, std::string_view command, std::string_view words = {}) {
  if (!result.started.Ok()) return IoResult::Failure("cannot run git: " + result.started.Reason());
  std::string message(Trimmed(result.err));
  if (message.empty()) {
    message = "git " + std::string(command) +
              (result.exitCode < 0 ? " did not end normally"
                                   : " failed with exit status " + std::to_string(result.exitCode));
  }
  if (!words.empty()) message = std::string(words) + ": " + message;
  return IoResult::Failure(message);
}

// A pathspec for exactly the file `path` from the top of the working tree.
std::string ExactPathspec(const std::string& path) {
  return ":(top,literal)" + path;
}

}  // namespace

IoResult GitRepository::Open() {
  // Alone, so that the answer is the one path, whatever line feeds it holds: no option of
  // rev-parse ends a path with NUL.
  const ChildResult result = Git({"rev-parse", "--show-toplevel"});
  if (!result.Succeeded()) return Failure(result, "rev-parse", "cannot open the git working tree");
  top_ = WithoutLastLineFeed(result.out);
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
  if (!commit.empty()) {
    // With --quiet, git says nothing of a name that is no commit; anything it says is more.
    const std::string words = "not a commit: " + NameInMessage(commit);
    if (resolved.started.Ok() && Trimmed(resolved.err).empty()) return IoResult::Failure(words);
    return Failure(resolved, "rev-parse", words);
  }
  if (!resolved.started.Ok()) return Failure(resolved, "rev-parse");
  // No commit yet: everything tracked is new. The empty tree's name depends on the hash.
  const ChildResult emptyTree = Git({"hash-object", "-t", "tree", "--stdin"});
  if (!emptyTree.Succeeded()) {
    return Failure(emptyTree, "hash-object", "cannot name the empty tree");
  }
  base = WithoutLastLineFeed(emptyTree.out);
  return IoResult::Success();
}

IoResult GitRepository::ChangedFiles(const std::string& base, bool staged,
                                     const std::vector<std::string>& pathspecs,
                                     std::vector<ChangedFile>& files) const {
  // --text: UTF-16 and other text with NUL bytes is compared line by line too, so that every
  // changed file is listed with its "+++" line.
  std::vector<std::string> args = {
      "diff-index", "-p",           "-U0", "--no-color",      "--no-ext-diff",  "--no-textconv",
      "--text",     "--full-index", "-M",  "--src-prefix=a/", "--dst-prefix=b/"};
  if (staged) args.push_back("--cached");
  args.push_back(base);
  args.push_back("--");
  args.insert(args.end(), pathspecs.begin(), pathspecs.end());
  const ChildResult diff = Git(args);
  if (!diff.Succeeded()) return Failure(diff, "diff-index", "cannot list the changed files");
  files = ParseChangedLines(diff.out);
  return IoResult::Success();
}

IoResult GitRepository::UnmergedPaths(const std::vector<std::string>& pathspecs,
                                      std::vector<std::string>& paths) const {
  std::vector<std::string> args = {"ls-files", "-u", "-z", "--full-name", "--"};
  args.insert(args.end(), pathspecs.begin(), pathspecs.end());
  const ChildResult listed = Git(args);
  if (!listed.Succeeded()) {
    return Failure(listed, "ls-files", "cannot list the files with merge conflicts");
  }
  paths.clear();
  // "MODE OBJECT STAGE\tPATH", NUL-ended, one for each stage of a path.
  std::string_view rest = listed.out;
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\0'), rest.size());
    const std::string_view entry = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    const std::size_t tab = entry.find('\t');
    if (tab == std::string_view::npos) continue;
    paths.emplace_back(entry.substr(tab + 1));
  }
  std::sort(paths.begin(), paths.end());
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  return IoResult::Success();
}

IoResult GitRepository::ReadStaged(const std::string& path, std::string& content) const {
  // ":0:" names stage 0 outright, so that no path is taken for a stage number.
  ChildResult blob = Git({"cat-file", "blob", ":0:" + path});
  if (!blob.Succeeded()) return Failure(blob, "cat-file");
  content = std::move(blob.out);
  return IoResult::Success();
}

IoResult GitRepository::ReadCheckedOut(const std::string& object, const std::string& path,
                                       std::string& content) const {
  ChildResult converted = Git({"cat-file", "--filters", "--path=" + path, object});
  if (!converted.Succeeded()) return Failure(converted, "cat-file");
  content = std::move(converted.out);
  return IoResult::Success();
}

IoResult GitRepository::Store(std::string_view content, std::string& object) const {
  // The content is the index's own, already as git stores it: no filters.
  const ChildResult stored = Git({"hash-object", "-w", "--no-filters", "--stdin"}, content);
  if (!stored.Succeeded()) return Failure(stored, "hash-object");
  object = WithoutLastLineFeed(stored.out);
  return IoResult::Success();
}

IoResult GitRepository::EntryFlags(const std::string& path, IndexEntryFlags& flags) const {
  // -v tags an entry marked skip-worktree "S", and one marked assume-unchanged with a
  // lower-case letter: "s" for both. Each entry is "TAG PATH", ended by NUL.
  const ChildResult listed = Git({"ls-files", "-v", "-z", "--full-name", "--", ExactPathspec(path)},
                                 {}, kExactPathspecVariables);
  if (!listed.Succeeded()) return Failure(listed, "ls-files");
  flags = IndexEntryFlags();
  std::string_view rest = listed.out;
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\0'), rest.size());
    const std::string_view entry = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (entry.size() > 2 && entry.substr(2) == path) {
      const char tag = entry.front();
      flags.skipWorktree = tag == 'S' || tag == 's';
      flags.assumeUnchanged = tag >= 'a' && tag <= 'z';
    }
  }
  return IoResult::Success();
}

IoResult GitRepository::StageObject(const std::string& path, const std::string& mode,
                                    const std::string& object, const IndexEntryFlags& flags) const {
  // One update-index, which writes the index once: the new entry with its flags, or nothing
  // at all. The new entry comes without the flags of the old one. --cacheinfo takes the path
  // from the top; each flag takes a path after it, here absolute, so that the current folder
  // does not count and no name is taken for an option. Skip-worktree first: a path after
  // --assume-unchanged gets that flag alone.
  std::vector<std::string> args = {"update-index", "--cacheinfo", mode + "," + object + "," + path};
  if (flags.skipWorktree) args.insert(args.end(), {"--skip-worktree", WorkingTreePath(path)});
  if (flags.assumeUnchanged) args.insert(args.end(), {"--assume-unchanged", WorkingTreePath(path)});
  const ChildResult indexed = Git(args);
  if (!indexed.Succeeded()) return Failure(indexed, "update-index");
  return IoResult::Success();
}

void GitRepository::Refresh() const {
  (void)Git({"update-index", "-q", "--refresh"});
}

}  // namespace tabrosa::cli
