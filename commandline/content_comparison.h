// Whether a content being made is the same as one at hand, told as it comes: the first
// difference stops the making, and nothing of it is held.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "engine/text_sink.h"

namespace tabrosa::cli {

class ContentComparison final : public TextSink {
 public:
  // `expected` must outlive this object.
  explicit ContentComparison(std::string_view expected) : expected_(expected) {}

  bool Take(std::string_view piece) override {
    if (differs_) return false;
    if (agreed_ + piece.size() > expected_.size() ||
        std::memcmp(expected_.data() + agreed_, piece.data(), piece.size()) != 0) {
      differs_ = true;
      return false;
    }
    agreed_ += piece.size();
    return true;
  }

  // Once the content has ended: whether it was `expected`, byte for byte.
  bool Same() const { return !differs_ && agreed_ == expected_.size(); }

 private:
  std::string_view expected_;
  std::size_t agreed_ = 0;
  bool differs_ = false;
};

}  // namespace tabrosa::cli
