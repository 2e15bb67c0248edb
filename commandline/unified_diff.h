// What formatting would change in a file, as a unified diff that reviewers can read and that
// `git apply` and `patch -p1` apply.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "commandline/made_text.h"
#include "engine/text_sink.h"

namespace tabrosa::cli {

// Lines of unchanged text shown around each change.
inline constexpr std::size_t kDiffContextLines = 3;

// Writes to `out`, in pieces, the changes from `before` to the text that `after` makes, under
// the headers "--- a/PATH" and "+++ b/PATH" (PATH without a leading "./"); nothing when the
// texts are equal. Answers whether they differ.
//
// Lines are split at LF, as the tools that apply a diff split them: a CR stays part of its
// line. Two texts with the same number of lines, as re-indenting gives, are compared line by
// line, so that each changed line shows as itself; otherwise the lines between the first and
// the last that differ are one change.
//
// The new text is gone over once to find the changes (once more when it has another number
// of lines) and once to write them. It is kept for that when it is no larger than
// KeptNewTextLimit(before.size()), and else made again each time: besides `before` and a
// little per line of it, memory stays within a few times the size of `before`, however large
// the new text.
//
// Texts holding a NUL byte (UTF-16) are no lines of text: they get a git binary patch (see
// git_binary_patch.h), which `git apply` applies and `patch` refuses.
bool WriteUnifiedDiff(std::string_view before, const TextMaker& after, std::string_view path,
                      TextSink& out);
// The same, the new text kept while no larger than `keptLimit` (0 to make it each time).
bool WriteUnifiedDiff(std::string_view before, const TextMaker& after, std::string_view path,
                      TextSink& out, std::size_t keptLimit);

// Twice the old text and a little more: re-indenting rarely gives more.
inline std::size_t KeptNewTextLimit(std::size_t beforeSize) {
  return 2 * beforeSize + 64 * 1024;
}

// The same diff whole, for a new text at hand; empty when the texts are equal.
std::string UnifiedDiff(std::string_view before, std::string_view after, std::string_view path);

}  // namespace tabrosa::cli
