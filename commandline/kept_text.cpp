#include "commandline/kept_text.h"

#include <algorithm>

namespace tabrosa::cli {

namespace {

// Hands each piece on, and keeps a copy while the pieces stay within `limit`; beyond it,
// gives the copy up.
class Keeping final : public TextSink {
 public:
  Keeping(TextSink& next, std::string& kept, std::size_t limit)
      : next_(next), kept_(kept), limit_(limit) {}

  bool Take(std::string_view piece) override {
    if (keeping_) {
      if (kept_.size() + piece.size() <= limit_) {
        kept_ += piece;
      } else {
        keeping_ = false;
        std::string().swap(kept_);
      }
    }
    return next_.Take(piece);
  }

  bool Keeps() const { return keeping_; }

 private:
  TextSink& next_;
  std::string& kept_;
  std::size_t limit_;
  bool keeping_ = true;
};

}  // namespace

bool KeptText::Make(TextSink& sink) {
  if (held_) return kept_.empty() || sink.Take(kept_);
  if (tooLarge_) return maker_(sink);
  Keeping keeping(sink, kept_, limit_);
  const bool ended = maker_(keeping);
  tooLarge_ = !keeping.Keeps();
  // A making the sink stopped is no whole text: the next one keeps it again.
  held_ = ended && !tooLarge_;
  if (!held_) std::string().swap(kept_);
  return ended;
}

}  // namespace tabrosa::cli
