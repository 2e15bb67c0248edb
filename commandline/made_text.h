// A text that is made piece by piece, again each time it is asked for: a diff or a binary
// patch goes over the formatted text more than once, and holding it would cost memory in
// proportion to it, which can be far more than its source.
#pragma once

#include <functional>

#include "engine/text_sink.h"

namespace tabrosa::cli {

// Hands the whole text to `sink`, the same bytes every time; false when the sink stopped it.
using TextMaker = std::function<bool(TextSink& sink)>;

}  // namespace tabrosa::cli
