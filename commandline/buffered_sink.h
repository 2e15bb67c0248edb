// Small pieces gathered into larger ones on their way to a sink that writes them out: a
// diff is made a line, or a part of one, at a time, and a write to a file for each part
// would cost far more than the parts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/text_sink.h"

namespace tabrosa::cli {

class BufferedSink final : public TextSink {
 public:
  static constexpr std::size_t kPieceSize = 64 * 1024;

  explicit BufferedSink(TextSink& next) : next_(next) {}

  // False once `next` has stopped taking.
  bool Take(std::string_view piece) override {
    if (stopped_) return false;
    if (buffer_.size() + piece.size() <= kPieceSize) {
      buffer_ += piece;
      return true;
    }
    if (!Flush()) return false;
    if (piece.size() < kPieceSize) {
      buffer_ += piece;
      return true;
    }
    stopped_ = !next_.Take(piece);
    return !stopped_;
  }

  // Hands on what is gathered.
  bool Flush() {
    if (stopped_) return false;
    if (!buffer_.empty()) stopped_ = !next_.Take(buffer_);
    buffer_.clear();
    return !stopped_;
  }

  bool Stopped() const { return stopped_; }

 private:
  TextSink& next_;
  std::string buffer_;
  bool stopped_ = false;
};

}  // namespace tabrosa::cli
