// A TextSink for the tests of what is made in pieces: it keeps each piece as it came, so that
// a test can see how the text was cut as well as the whole, and can say stop after a number
// of pieces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text_sink.h"

namespace tabrosa::cli::testing {

// Keeps every piece; answers false once it holds `stopAfter` of them.
struct PieceLog final : TextSink {
  explicit PieceLog(std::size_t stopAfter = SIZE_MAX) : stopAfter(stopAfter) {}
  bool Take(std::string_view piece) override {
    pieces.emplace_back(piece);
    return pieces.size() < stopAfter;
  }
  std::string Joined() const {
    std::string text;
    for (const std::string& piece : pieces) text += piece;
    return text;
  }
  std::size_t stopAfter;
  std::vector<std::string> pieces;
};

}  // namespace tabrosa::cli::testing
