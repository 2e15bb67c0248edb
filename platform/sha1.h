// The SHA-1 digest of bytes given in pieces: the name git gives a content. Each system's code
// takes it from what the system has at hand: nettle on POSIX systems, the system's own
// cryptographic provider on Windows.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace tabrosa {

class Sha1 {
 public:
  using Digest = std::array<std::uint8_t, 20>;

  Sha1();
  ~Sha1();
  Sha1(const Sha1&) = delete;
  Sha1& operator=(const Sha1&) = delete;

  void Add(std::string_view bytes);
  // The digest of everything added; once, at the end.
  Digest Finish();

  // What the system's code keeps of a digest under way.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace tabrosa
