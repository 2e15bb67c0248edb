// libFuzzer target: the fast formatter must give exactly the plain one's bytes, and formatting
// may change nothing but the leading spaces of lines, never their number.
//
// The first byte of an input picks the keyword lists, the line break and the size of the pieces
// the fast formatter hands its result on in; the rest is the text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/fast/indentation_pass.h"
#include "engine/format.h"
#include "tests/engine/differential_support.h"

namespace tabrosa {
namespace {

struct Collected final : TextSink {
  bool Take(std::string_view piece) override {
    text += piece;
    return true;
  }
  std::string text;
};

[[noreturn]] void Fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "format_fuzzer: %s for a text of %zu bytes\n", what, text.size());
  std::abort();
}

void CheckOne(std::uint8_t choice, std::string_view text) {
  using testing_util::ListVariant;
  const auto variant =
      static_cast<ListVariant>(choice % static_cast<unsigned>(ListVariant::kCount));
  const KeywordLists lists = testing_util::ListsFor(variant);
  FormatOptions options;
  options.lineBreak = (choice & 0x80) != 0 ? "\n" : "\r\n";

  options.engine = FormatEngine::kPlain;
  const std::string plain = FormatText(text, lists, options);
  options.engine = FormatEngine::kFast;
  const std::string fast = FormatText(text, lists, options);

  if (fast != plain) Fail("the fast and the plain formatter differ", text);
  // Pieces of 1 to 46 bytes: far smaller than the default, so that lines outgrow them.
  Collected pieces;
  fast::FormatFastInto(text, lists, options, pieces, 1 + (choice >> 3 & 0x0F) * 3u);
  if (pieces.text != plain) Fail("the fast formatter's pieces differ from the whole", text);
  if (const std::string problem = testing_util::IndentationOnlyProblem(text, plain);
      !problem.empty())
    Fail(problem.c_str(), text);
}

}  // namespace
}  // namespace tabrosa

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  tabrosa::CheckOne(data[0], std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  return 0;
}
