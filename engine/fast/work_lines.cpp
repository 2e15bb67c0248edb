#include "engine/fast/work_lines.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/fast/leading_spaces.h"
#include "engine/fast/read_ahead.h"
#include "engine/text_lines.h"

namespace tabrosa::fast {

namespace {

// The result's pieces, filled in place in steps of kReadAhead (short lines make byte-exact
// copies cost a good part of the pass) in a buffer with a step of room past its end.
class PieceWriter {
 public:
  PieceWriter(TextSink& sink, std::size_t pieceSize)
      : sink_(sink),
        pieceSize_(pieceSize),
        // Every byte is written before it is handed on: the buffer is not cleared first.
        buffer_(std::make_unique_for_overwrite<char[]>(pieceSize + kReadAhead)),
        out_(buffer_.get()) {}

  std::size_t Room() const { return pieceSize_ - Used(); }
  bool Empty() const { return Used() == 0; }

  // Hands on what the buffer holds.
  bool HandOn() {
    const std::size_t used = Used();
    out_ = buffer_.get();
    return used == 0 || sink_.Take(std::string_view(buffer_.get(), used));
  }

  // A line with its break that fits in Room(). `readAhead`: kReadAhead bytes of the text follow
  // `body`, so it may be read in steps.
  void PutLine(std::size_t indent, std::string_view body, bool readAhead,
               std::string_view lineBreak, const char (&breakStep)[kReadAhead]) {
    static constexpr char kSpaces[kReadAhead + 1] = "                ";
    for (std::size_t k = 0; k < indent; k += kReadAhead) std::memcpy(out_ + k, kSpaces, kReadAhead);
    out_ += indent;
    if (readAhead) {
      CopyInSteps(out_, body.data(), body.size());
    } else {
      std::memcpy(out_, body.data(), body.size());
    }
    out_ += body.size();
    // A short line break is written in one step too; the next line overwrites the rest.
    if (lineBreak.size() <= kReadAhead) {
      std::memcpy(out_, breakStep, kReadAhead);
      out_ += lineBreak.size();
    } else {
      out_ = std::copy(lineBreak.begin(), lineBreak.end(), out_);
    }
  }

  // A line with its break that is longer than a piece, from an empty buffer: its spaces a
  // piece at a time, then its body and its break as they are.
  bool PutLongLine(std::size_t indent, std::string_view body, std::string_view lineBreak) {
    std::memset(buffer_.get(), ' ', std::min(indent, pieceSize_));
    for (std::size_t left = indent; left > 0;) {
      const std::size_t spaces = std::min(left, pieceSize_);
      if (!sink_.Take(std::string_view(buffer_.get(), spaces))) return false;
      left -= spaces;
    }
    for (std::string_view part : {body, lineBreak}) {
      for (; !part.empty(); part.remove_prefix(std::min(part.size(), pieceSize_))) {
        if (!sink_.Take(part.substr(0, pieceSize_))) return false;
      }
    }
    return true;
  }

 private:
  std::size_t Used() const { return static_cast<std::size_t>(out_ - buffer_.get()); }

  TextSink& sink_;
  const std::size_t pieceSize_;
  const std::unique_ptr<char[]> buffer_;
  char* out_;
};

}  // namespace

TWorkLines::TWorkLines(std::string_view text) : text_(text) {
  // Real units average over 20 bytes a line; the guess only saves copies while growing, and
  // memory it leaves untouched costs nothing.
  ends_.reserve(text.size() / 16 + 1);
  ForEachLine(text,
              [this](std::size_t start, std::size_t length) { ends_.push_back(start + length); });
  indent_.assign(ends_.size(), kNotWritten);
}

void TWorkLines::Write(std::ptrdiff_t i, long long level) {
  indent_[static_cast<std::size_t>(i)] = level > 0 ? level : 0;
}

std::string_view TWorkLines::Body(std::size_t i) const {
  const std::string_view line = Original(static_cast<std::ptrdiff_t>(i));
  return indent_[i] == kNotWritten ? line : WithoutLeadingSpaces(line);
}

bool TWorkLines::WriteTo(std::string_view lineBreak, TextSink& sink, std::size_t pieceSize) const {
  PieceWriter writer(sink, std::max<std::size_t>(pieceSize, 1));
  char breakStep[kReadAhead] = {};
  if (lineBreak.size() <= kReadAhead) std::copy(lineBreak.begin(), lineBreak.end(), breakStep);
  for (std::size_t i = 0; i < ends_.size(); ++i) {
    const std::size_t indent = Indent(i);
    const std::string_view body = Body(i);
    const std::size_t size = indent + body.size() + lineBreak.size();
    if (size > writer.Room() && !writer.HandOn()) return false;
    if (size <= writer.Room()) {
      writer.PutLine(indent, body, BytesAfter(static_cast<std::ptrdiff_t>(i)) >= kReadAhead,
                     lineBreak, breakStep);
    } else if (!writer.PutLongLine(indent, body, lineBreak)) {
      return false;
    }
  }
  return writer.HandOn();
}

std::string TWorkLines::Text(std::string_view lineBreak) const {
  std::string text;
  StringSink sink(text);
  WriteTo(lineBreak, sink);
  return text;
}

}  // namespace tabrosa::fast
