// What a caller tells the formatter besides the text and the lists: which implementation,
// the line break to write, and where to report progress. Both implementations read these, so
// they live apart from the entry point that picks between them (format.h).
#pragma once

#include <cstddef>
#include <string_view>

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

}  // namespace tabrosa
