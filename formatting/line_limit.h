// Stopping the formatter once the lines a caller wants are made: --lines stops after the last
// line of its last range, and the language server after the last line of the range asked
// for, so that lines further down cost nothing, however deep their nesting. The formatter
// makes every line from the top, so a range costs what the text up to its end costs.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/text_sink.h"

namespace tabrosa {

// Hands the first `lineCount` lines of a text, each with its line break, on to `next`, and
// then asks its maker to stop. Lines are split as the formatter splits them: a CR that ends a
// piece is handed on at once, and the LF that may follow it in the next piece too.
class LineLimitSink final : public TextSink {
 public:
  LineLimitSink(std::size_t lineCount, TextSink& next);

  bool Take(std::string_view piece) override;
  // Whether the sink stopped the maker because the lines were all handed on, rather than
  // because `next` asked to stop or the text ended first.
  bool Reached() const { return reached_; }

 private:
  std::size_t linesLeft_;  // whose break has not been handed on yet
  TextSink& next_;
  bool afterCr_ = false;  // the last break handed on was a CR, which an LF may still follow
  bool reached_ = false;
};

}  // namespace tabrosa
