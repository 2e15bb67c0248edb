// What formatting would change in a file, as a unified diff that reviewers can read and that
// `git apply` and `patch -p1` apply.
#pragma once

#include <string>
#include <string_view>

#include "made_text.h"
#include "text_sink.h"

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
// Only `before` and a little per line of it is held: the new text is made once to find the
// changes (once more when it has another number of lines) and once to write them, so a new
// text of any size costs no memory.
//
// Texts holding a NUL byte (UTF-16) are no lines of text: they get a git binary patch (see
// git_binary_patch.h), which `git apply` applies and `patch` refuses.
bool WriteUnifiedDiff(std::string_view before, const TextMaker& after, std::string_view path,
                      TextSink& out);

// The same diff whole, for a new text at hand; empty when the texts are equal.
std::string UnifiedDiff(std::string_view before, std::string_view after, std::string_view path);

}  // namespace tabrosa::cli
