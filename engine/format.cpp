#include "engine/format.h"

#include "engine/fast/indentation_pass.h"
#include "engine/plain/format_plain.h"

namespace tabrosa {

bool FormatTextInto(std::string_view text, const KeywordLists& keywords,
                    const FormatOptions& options, TextSink& sink) {
  switch (options.engine) {
    case FormatEngine::kPlain:
      return plain::FormatPlainInto(text, keywords, options, sink);
    case FormatEngine::kFast:
      break;
  }
  return fast::FormatFastInto(text, keywords, options, sink);
}

std::string FormatText(std::string_view text, const KeywordLists& keywords,
                       const FormatOptions& options) {
  std::string formatted;
  // Re-indenting mostly keeps a text's size; growing past the guess costs a copy or two.
  formatted.reserve(text.size() + text.size() / 8);
  StringSink sink(formatted);
  FormatTextInto(text, keywords, options, sink);
  return formatted;
}

}  // namespace tabrosa
