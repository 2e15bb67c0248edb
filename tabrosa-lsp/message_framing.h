// The base protocol's framing: each message is a header of "Name: value" lines ended by an
// empty line, whose Content-Length gives the bytes of the JSON body that follows.
//
// The reader takes bytes as they come and hands out whole bodies. A client may send anything,
// so whatever does not frame (a header without Content-Length, a body over the limit, stray
// bytes between messages) becomes a problem to log, and reading goes on with the next header
// it can find.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tabrosa::lsp {

// The largest body read: far above any real unit, low enough that a wrong Content-Length
// cannot make the server hold gigabytes.
inline constexpr std::size_t kMaxBodyBytes = std::size_t{64} << 20;

struct FramedItem {
  enum class Kind { kBody, kProblem };
  Kind kind = Kind::kBody;
  std::string text;  // the body, or what was wrong
};

class MessageReader {
 public:
  explicit MessageReader(std::size_t maxBodyBytes = kMaxBodyBytes) : maxBodyBytes_(maxBodyBytes) {}

  // More bytes of the stream.
  void Feed(std::string_view bytes);
  // The next body or problem the bytes fed so far hold; nothing until more bytes come.
  std::optional<FramedItem> Next();
  // Whether part of a message is held: the stream ending now ends it in the middle.
  bool InsideMessage() const;

 private:
  enum class State { kHeader, kBody, kSkippingBody };

  std::optional<FramedItem> ReadHeader();
  std::optional<FramedItem> ReadBody();
  std::optional<FramedItem> SkipBody();
  void Consume(std::size_t bytes);

  std::size_t maxBodyBytes_;
  State state_ = State::kHeader;
  std::string buffer_;
  std::size_t start_ = 0;       // of the bytes not yet read in buffer_
  std::size_t bodyLength_ = 0;  // in kBody and kSkippingBody: the bytes still to come
};

// `body` framed as a message: its Content-Length header, then the body.
std::string FramedMessage(std::string_view body);

}  // namespace tabrosa::lsp
