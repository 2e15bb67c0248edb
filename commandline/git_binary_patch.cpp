#include "commandline/git_binary_patch.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <string>

#include "commandline/buffered_sink.h"
#include "commandline/printed_name.h"
#include "platform/sha1.h"

namespace tabrosa::cli {

namespace {

// The size of a text, and whether it is `expected`.
class SizeAndSameness final : public TextSink {
 public:
  explicit SizeAndSameness(std::string_view expected) : expected_(expected) {}
  bool Take(std::string_view piece) override {
    if (same_ && (size_ + piece.size() > expected_.size() ||
                  std::memcmp(expected_.data() + size_, piece.data(), piece.size()) != 0)) {
      same_ = false;
    }
    size_ += piece.size();
    return true;
  }
  std::uint64_t Size() const { return size_; }
  bool Same() const { return same_ && size_ == expected_.size(); }

 private:
  std::string_view expected_;
  std::uint64_t size_ = 0;
  bool same_ = true;
};

// The name git gives a file's content: the SHA-1 of "blob SIZE", a NUL and the content, in hex.
class ObjectName final : public TextSink {
 public:
  explicit ObjectName(std::uint64_t size) {
    const std::string header = "blob " + std::to_string(size) + '\0';
    sha1_.Add(header);
  }
  bool Take(std::string_view piece) override {
    sha1_.Add(piece);
    return true;
  }
  std::string Hex() {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const std::uint8_t byte : sha1_.Finish()) {
      hex += kDigits[byte >> 4];
      hex += kDigits[byte & 0x0F];
    }
    return hex;
  }

 private:
  Sha1 sha1_;
};

std::string ObjectNameOf(std::string_view content) {
  ObjectName name(content.size());
  name.Take(content);
  return name.Hex();
}

// Bytes compressed as git compresses a literal (a zlib stream), written in the lines of git's
// base 85: a letter for the number of bytes in the line (A-Z for 1-26, a-z for 27-52), then
// each four of them as five characters.
class LiteralWriter final : public TextSink {
 public:
  explicit LiteralWriter(BufferedSink& out) : out_(out) {
    if (deflateInit(&stream_, Z_DEFAULT_COMPRESSION) != Z_OK) throw std::bad_alloc();
  }
  ~LiteralWriter() { deflateEnd(&stream_); }
  LiteralWriter(const LiteralWriter&) = delete;
  LiteralWriter& operator=(const LiteralWriter&) = delete;

  bool Take(std::string_view piece) override {
    // zlib counts in 32 bits: a longer piece goes in parts.
    constexpr std::size_t kMostAtOnce = 1u << 30;
    for (; !piece.empty(); piece.remove_prefix(std::min(piece.size(), kMostAtOnce))) {
      const std::string_view part = piece.substr(0, kMostAtOnce);
      stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(part.data()));
      stream_.avail_in = static_cast<uInt>(part.size());
      if (!Deflate(Z_NO_FLUSH)) return false;
    }
    return true;
  }

  // The end of the content: the rest of the stream, and the blank line that ends a literal.
  bool Finish() {
    stream_.next_in = nullptr;
    stream_.avail_in = 0;
    if (!Deflate(Z_FINISH)) return false;
    if (lineSize_ > 0) PutLine();
    return out_.Take("\n");
  }

 private:
  static constexpr std::size_t kLineBytes = 52;

  bool Deflate(int flush) {
    for (;;) {
      Bytef compressed[16 * 1024];
      stream_.next_out = compressed;
      stream_.avail_out = sizeof compressed;
      const int status = deflate(&stream_, flush);
      if (status == Z_STREAM_ERROR) throw std::bad_alloc();
      const std::size_t size = sizeof compressed - stream_.avail_out;
      for (std::size_t at = 0; at < size; ++at) {
        line_[lineSize_++] = compressed[at];
        if (lineSize_ == kLineBytes && !PutLine()) return false;
      }
      if (flush == Z_FINISH ? status == Z_STREAM_END : stream_.avail_out != 0) return true;
    }
  }

  bool PutLine() {
    static constexpr char kDigits[] =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!#$%&()*+-;<=>?@^_`{|}~";
    char text[2 + kLineBytes / 4 * 5 + 5];
    std::size_t size = 0;
    text[size++] = static_cast<char>(lineSize_ <= 26 ? 'A' + lineSize_ - 1 : 'a' + lineSize_ - 27);
    for (std::size_t at = 0; at < lineSize_; at += 4) {
      std::uint32_t group = 0;
      for (std::size_t k = 0; k < 4; ++k)
        group = group << 8 | (at + k < lineSize_ ? line_[at + k] : 0);
      for (int k = 4; k >= 0; --k) {
        text[size + static_cast<std::size_t>(k)] = kDigits[group % 85];
        group /= 85;
      }
      size += 5;
    }
    text[size++] = '\n';
    lineSize_ = 0;
    return out_.Take(std::string_view(text, size));
  }

  BufferedSink& out_;
  z_stream stream_{};
  std::uint8_t line_[kLineBytes] = {};
  std::size_t lineSize_ = 0;
};

// A header line of a git diff: git quotes a name holding a control character, a quote or a
// backslash, and the prefix with it.
std::string Named(std::string_view prefix, std::string_view path) {
  return QuotedName(std::string(prefix) + std::string(path));
}

}  // namespace

bool WriteGitBinaryPatch(std::string_view before, const TextMaker& after, std::string_view path,
                         TextSink& out) {
  SizeAndSameness measured(before);
  if (!after(measured) || measured.Same()) return !measured.Same();
  ObjectName afterName(measured.Size());
  after(afterName);

  BufferedSink buffered(out);
  const std::string header = "diff --git " + Named("a/", path) + " " + Named("b/", path) +
                             "\nindex " + ObjectNameOf(before) + ".." + afterName.Hex() +
                             "\nGIT binary patch\nliteral " + std::to_string(measured.Size()) +
                             "\n";
  if (!buffered.Take(header)) return true;
  {
    LiteralWriter literal(buffered);
    if (!after(literal) || !literal.Finish()) return true;
  }
  // The way back, as git writes it, so that `git apply -R` undoes the change.
  if (!buffered.Take("literal " + std::to_string(before.size()) + "\n")) return true;
  LiteralWriter literal(buffered);
  if (literal.Take(before) && literal.Finish()) buffered.Flush();
  return true;
}

}  // namespace tabrosa::cli
