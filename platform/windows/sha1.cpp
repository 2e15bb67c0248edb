// Windows only.
#include "platform/sha1.h"

#include <windows.h>
// After windows.h, which it needs.
#include <bcrypt.h>

#include <algorithm>
#include <new>

namespace tabrosa {

// A digest object of the system's SHA-1 provider; a failure to make one is a lack of memory,
// as it is for nettle's on other systems.
struct Sha1::State {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  BCRYPT_HASH_HANDLE hash = nullptr;

  State() {
    if (!BCRYPT_SUCCESS(
            BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA1_ALGORITHM, nullptr, 0)) ||
        !BCRYPT_SUCCESS(BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0))) {
      Close();
      throw std::bad_alloc();
    }
  }
  ~State() { Close(); }
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  void Close() {
    if (hash != nullptr) BCryptDestroyHash(hash);
    if (algorithm != nullptr) BCryptCloseAlgorithmProvider(algorithm, 0);
    hash = nullptr;
    algorithm = nullptr;
  }
};

Sha1::Sha1() : state_(std::make_unique<State>()) {}

Sha1::~Sha1() = default;

void Sha1::Add(std::string_view bytes) {
  while (!bytes.empty()) {
    // The provider counts in 32 bits: a longer piece goes in parts.
    const ULONG count = static_cast<ULONG>(std::min<std::size_t>(bytes.size(), 1u << 30));
    BCryptHashData(state_->hash, reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data())), count,
                   0);
    bytes.remove_prefix(count);
  }
}

Sha1::Digest Sha1::Finish() {
  Digest digest{};
  BCryptFinishHash(state_->hash, digest.data(), static_cast<ULONG>(digest.size()), 0);
  return digest;
}

}  // namespace tabrosa
