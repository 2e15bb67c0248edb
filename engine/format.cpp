#include "format.h"

#include "fast/indentation_pass.h"
#include "plain/format_plain.h"

namespace tabrosa {

std::string FormatText(std::string_view text, const KeywordLists& keywords,
                       const FormatOptions& options) {
  switch (options.engine) {
    case FormatEngine::kPlain:
      return plain::FormatPlain(text, keywords, options);
    case FormatEngine::kFast:
      break;
  }
  return fast::FormatFast(text, keywords, options);
}

}  // namespace tabrosa
