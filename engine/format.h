// The formatter's one entry point. The command-line formatter, the main window and the
// project batch all format through FormatText.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "keyword_lists.h"

namespace tabrosa {

// Two implementations of one algorithm that give the same bytes for every text and every
// pair of lists: kPlain states the algorithm step by step, kFast is the one to use.
enum class FormatEngine { kFast, kPlain };

// Told the index of every line the pass examines, before it looks at it; the last index told
// is that of the last line examined. For a progress display.
class FormatProgress {
 public:
  virtual ~FormatProgress() = default;
  virtual void LineExamined(std::ptrdiff_t lineIndex) = 0;
};

struct FormatOptions {
  FormatEngine engine = FormatEngine::kFast;
  // Written after every line of the result, the last one included.
  std::string_view lineBreak = "\r\n";
  FormatProgress* progress = nullptr;
};

// The re-indented `text`: every line gets one leading space per open nesting level and keeps
// the rest of its bytes. Lines are split at CR LF, a lone CR or a lone LF; a line break at
// the very end starts no further line, and an empty text has no lines.
std::string FormatText(std::string_view text, const KeywordLists& keywords,
                       const FormatOptions& options = {});

}  // namespace tabrosa
