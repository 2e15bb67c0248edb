/*
 * Puts a byte-order mark in front of a text that arrives in pieces and passes the text on,
 * unchanged or encoded as UTF-16. Take and Finish both go through PutMark first, so the mark
 * precedes everything and an empty text still gets one. Finish comes after the last Take, as the
 * encoder may still have bytes to give.
 */
#include "formatting/encoded_text_sink.h"

#include <algorithm>

namespace tabrosa {

namespace {

// UTF-16 is encoded this many bytes of text at a time.
constexpr std::size_t kStepSize = 32 * 1024;

}  // namespace

EncodedTextSink::EncodedTextSink(ByteOrderMark mark, TextSink& next) : mark_(mark), next_(next) {
  if (mark == ByteOrderMark::kUtf16Le || mark == ByteOrderMark::kUtf16Be) {
    encoder_.emplace(mark == ByteOrderMark::kUtf16Le ? Utf16ByteOrder::kLittleEndian
                                                     : Utf16ByteOrder::kBigEndian);
    encoded_ = std::make_unique_for_overwrite<char[]>(Utf16Encoder::MaxEncodedSize(kStepSize));
  }
}

bool EncodedTextSink::PutMark() {
  if (markWritten_) return true;
  // Set before the mark is handed on, so a mark that next_ refused is not sent twice.
  markWritten_ = true;
  const std::string_view mark = MarkBytes(mark_);
  return mark.empty() || next_.Take(mark);
}

bool EncodedTextSink::Take(std::string_view piece) {
  if (!PutMark()) return false;
  if (!encoder_) return next_.Take(piece);
  for (; !piece.empty(); piece.remove_prefix(std::min(piece.size(), kStepSize))) {
    // The buffer has room for one step only, so a piece of 70000 bytes is encoded as 32768, 32768
    // and 4464.
    const std::size_t size = encoder_->Encode(piece.substr(0, kStepSize), encoded_.get());
    if (size > 0 && !next_.Take(std::string_view(encoded_.get(), size))) return false;
  }
  return true;
}

bool EncodedTextSink::Finish() {
  if (!PutMark()) return false;
  if (!encoder_) return true;
  const std::size_t size = encoder_->Finish(encoded_.get());
  return size == 0 || next_.Take(std::string_view(encoded_.get(), size));
}

}  // namespace tabrosa
