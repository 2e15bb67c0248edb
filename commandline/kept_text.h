// A made text (see made_text.h) kept in memory the first time it is made, as long as it is
// small: a diff goes over the new text two or three times, and making it again costs a whole
// pass of the formatter, while holding a text about the size of its source costs little. A
// text larger than the limit, as a deep nesting gives, is made again each time instead.
#pragma once

#include <cstddef>
#include <string>

#include "commandline/made_text.h"
#include "engine/text_sink.h"

namespace tabrosa::cli {

class KeptText {
 public:
  // `maker` must outlive this object.
  KeptText(const TextMaker& maker, std::size_t limit) : maker_(maker), limit_(limit) {}

  // Hands the text to `sink`: from memory once a making has kept it whole, else made.
  bool Make(TextSink& sink);
  // Whether the text is held now.
  bool Held() const { return held_; }

 private:
  const TextMaker& maker_;
  std::size_t limit_;
  std::string kept_;
  bool held_ = false;      // kept_ is the whole text
  bool tooLarge_ = false;  // a making went past the limit
};

}  // namespace tabrosa::cli
