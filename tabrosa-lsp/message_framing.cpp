#include "tabrosa-lsp/message_framing.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace tabrosa::lsp {

namespace {

// A header longer than this is no header: the bytes are dropped until one can be found.
constexpr std::size_t kMaxHeaderBytes = 64 << 10;

// What is kept of such bytes: a header that starts in it is still found.
constexpr std::size_t kKeptTail = 1 << 10;

constexpr std::string_view kContentLength = "content-length:";

bool IsSpace(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && (IsSpace(text.back()) || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered;
}

// What the header lines up to the empty one say.
struct Header {
  std::optional<std::size_t> contentLength;
  bool badLength = false;
  bool strayBytes = false;
};

// Reads the lines of a header. A line that is not "Name: value" is stray bytes, left over from
// a message whose Content-Length was too short, say; a Content-Length after such bytes on
// the same line still counts, so that the next message is found again.
Header ReadHeaderLines(std::string_view lines) {
  Header header;
  while (!lines.empty()) {
    const std::size_t end = lines.find('\n');
    const std::string_view line = Trimmed(lines.substr(0, end));
    lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
    if (line.empty()) continue;
    const std::string lowered = Lowered(line);
    const std::size_t at = lowered.rfind(kContentLength);
    if (at == std::string::npos) {
      if (line.find(':') == std::string_view::npos) header.strayBytes = true;
      continue;  // another header field, such as Content-Type: nothing to do with it
    }
    if (at != 0) header.strayBytes = true;
    const std::string_view digits = Trimmed(line.substr(at + kContentLength.size()));
    std::size_t length = 0;
    const auto [end_, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), length);
    if (digits.empty() || error != std::errc() || end_ != digits.data() + digits.size()) {
      header.badLength = true;
      header.contentLength.reset();
    } else {
      header.badLength = false;
      header.contentLength = length;
    }
  }
  return header;
}

}  // namespace

void MessageReader::Feed(std::string_view bytes) {
  // Drop what was read before, now and then, so that a long session keeps a short buffer.
  if (start_ > 0 && start_ >= buffer_.size() / 2) {
    buffer_.erase(0, start_);
    start_ = 0;
  }
  if (state_ == State::kSkippingBody) {
    const std::size_t skipped = std::min(bytes.size(), bodyLength_);
    bodyLength_ -= skipped;
    bytes.remove_prefix(skipped);
    if (bodyLength_ == 0) state_ = State::kHeader;
  }
  buffer_.append(bytes);
}

std::optional<FramedItem> MessageReader::Next() {
  // Each step reads a header, a body or skipped bytes; a header of nothing but blank lines
  // gives no item, and the next step goes on.
  for (;;) {
    const std::size_t before = start_;
    const State stateBefore = state_;
    std::optional<FramedItem> item;
    switch (state_) {
      case State::kHeader:
        item = ReadHeader();
        break;
      case State::kBody:
        item = ReadBody();
        break;
      case State::kSkippingBody:
        item = SkipBody();
        break;
    }
    if (item || (start_ == before && state_ == stateBefore)) return item;
  }
}

bool MessageReader::InsideMessage() const {
  if (state_ != State::kHeader) return true;
  return std::any_of(buffer_.begin() + static_cast<std::ptrdiff_t>(start_), buffer_.end(),
                     [](char c) { return c != '\r' && c != '\n'; });
}

std::optional<FramedItem> MessageReader::ReadHeader() {
  const std::string_view pending = std::string_view(buffer_).substr(start_);
  // The header ends at an empty line; a client that writes LF alone is understood too.
  std::size_t end = std::string_view::npos;
  std::size_t endLength = 0;
  for (std::size_t at = pending.find('\n'); at != std::string_view::npos;
       at = pending.find('\n', at + 1)) {
    const std::size_t next = at + 1;
    if (next < pending.size() && pending[next] == '\n') {
      end = at;
      endLength = 2;
      break;
    }
    if (next + 1 < pending.size() && pending[next] == '\r' && pending[next + 1] == '\n') {
      end = at;
      endLength = 3;
      break;
    }
  }
  if (end == std::string_view::npos) {
    if (pending.size() <= kMaxHeaderBytes) return std::nullopt;
    // Keep the tail, where the start of a real header may already be.
    Consume(pending.size() - kKeptTail);
    return FramedItem{FramedItem::Kind::kProblem, "more than " + std::to_string(kMaxHeaderBytes) +
                                                      " bytes without a message header: dropped"};
  }
  // Read before the bytes are consumed: consuming may reuse the buffer they are in.
  const Header header = ReadHeaderLines(pending.substr(0, end + 1));
  const bool blank = pending.substr(0, end + 1).find_first_not_of("\r\n") == std::string_view::npos;
  Consume(end + endLength);
  // Line breaks before a header are nothing to worry about.
  if (blank) return std::nullopt;
  if (!header.contentLength) {
    return FramedItem{FramedItem::Kind::kProblem,
                      header.badLength ? "a message header whose Content-Length is no number"
                                       : "a message header without Content-Length"};
  }
  bodyLength_ = *header.contentLength;
  if (bodyLength_ > maxBodyBytes_) {
    state_ = State::kSkippingBody;
    SkipBody();
    return FramedItem{FramedItem::Kind::kProblem,
                      "a message of " + std::to_string(*header.contentLength) +
                          " bytes, more than the " + std::to_string(maxBodyBytes_) +
                          " a message may have: skipped"};
  }
  state_ = State::kBody;
  if (header.strayBytes) {
    return FramedItem{FramedItem::Kind::kProblem,
                      "bytes that are no message header, before a Content-Length: dropped"};
  }
  return std::nullopt;
}

std::optional<FramedItem> MessageReader::ReadBody() {
  if (buffer_.size() - start_ < bodyLength_) return std::nullopt;
  FramedItem body{FramedItem::Kind::kBody, buffer_.substr(start_, bodyLength_)};
  Consume(bodyLength_);
  bodyLength_ = 0;
  state_ = State::kHeader;
  return body;
}

std::optional<FramedItem> MessageReader::SkipBody() {
  const std::size_t skipped = std::min(bodyLength_, buffer_.size() - start_);
  Consume(skipped);
  bodyLength_ -= skipped;
  if (bodyLength_ == 0) state_ = State::kHeader;
  return std::nullopt;
}

namespace {

// The buffer kept between messages: enough for the small ones that come most.
constexpr std::size_t kKeptCapacity = 1 << 20;

}  // namespace

void MessageReader::Consume(std::size_t bytes) {
  start_ += bytes;
  if (start_ == buffer_.size()) {
    // The room a large message took is given back once it is read.
    if (buffer_.capacity() > kKeptCapacity) {
      std::string().swap(buffer_);
    } else {
      buffer_.clear();
    }
    start_ = 0;
  }
}

std::string FramedMessage(std::string_view body) {
  std::string message = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
  message.append(body);
  return message;
}

}  // namespace tabrosa::lsp
