// A change of a file whose content is no lines of text (UTF-16 holds NUL bytes), as a git
// binary patch: `git apply` makes the new content byte for byte from it, and checks first
// that the file holds the old content. The `patch` program cannot apply such a patch, and
// says so.
#pragma once

#include <string_view>

#include "commandline/made_text.h"
#include "engine/text_sink.h"

namespace tabrosa::cli {

// Writes to `out` the binary patch from `before` to the text that `after` makes, under the
// header "diff --git a/PATH b/PATH"; nothing when they are equal. Answers whether they
// differ. The new content is made up to three times (for its size, its object name, and its
// compressed bytes), and never held.
bool WriteGitBinaryPatch(std::string_view before, const TextMaker& after, std::string_view path,
                         TextSink& out);

}  // namespace tabrosa::cli
