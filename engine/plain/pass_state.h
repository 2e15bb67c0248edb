// What one indentation pass works on, handed from step to step.
#pragma once

#include <string>
#include <vector>

namespace tabrosa::plain {

struct PassState {
  // The open sections, one character each, top last: section codes, PendingMarker and
  // BlockMarker (see keyword_lists.h).
  std::string BlockStack;
  // The change of the indentation level due once the current line is written.
  long long PendingRestore = 0;
  // The working copy of the text's lines, rewritten in place.
  std::vector<std::string> WorkLines;
};

}  // namespace tabrosa::plain
