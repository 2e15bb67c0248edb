// Where a text goes while it is being made: piece after piece, so that the maker never holds
// the whole of it. A formatted text can be many times the size of its source (every line of
// a deep nesting gets its spaces), and a caller that only writes it out or compares it needs
// no more than one piece at a time.
#pragma once

#include <string>
#include <string_view>

namespace tabrosa {

class TextSink {
 public:
  virtual ~TextSink() = default;
  // The next piece of the text; it lives only during the call. Answers false when no more is
  // wanted: the maker then stops and hands on nothing further.
  virtual bool Take(std::string_view piece) = 0;
};

// Gathers the whole text in a string, for the callers that do want all of it.
class StringSink final : public TextSink {
 public:
  explicit StringSink(std::string& text) : text_(text) {}
  bool Take(std::string_view piece) override {
    text_ += piece;
    return true;
  }

 private:
  std::string& text_;
};

}  // namespace tabrosa
