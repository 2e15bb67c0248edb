// What formatting would change in a file, as a unified diff that reviewers can read and that
// `git apply` and `patch -p1` apply.
#pragma once

#include <string>
#include <string_view>

namespace tabrosa::cli {

// Lines of unchanged text shown around each change.
inline constexpr std::size_t kDiffContextLines = 3;

// The changes from `before` to `after` under the headers "--- a/PATH" and "+++ b/PATH" (PATH
// without a leading "./"); empty when the texts are equal.
//
// Lines are split at LF, as the tools that apply a diff split them: a CR stays part of its
// line. Two texts with the same number of lines, as re-indenting gives, are compared line by
// line, so that each changed line shows as itself. Texts holding NUL bytes (UTF-16) get the
// one line "Binary files a/PATH and b/PATH differ", as diff writes it.
std::string UnifiedDiff(std::string_view before, std::string_view after, std::string_view path);

}  // namespace tabrosa::cli
