/*
 * Computes SHA-1 through a nettle context kept behind the header's State pointer.
 */
#include "platform/sha1.h"

#include <nettle/sha1.h>

namespace tabrosa {

struct Sha1::State {
  sha1_ctx context;
};

Sha1::Sha1() : state_(std::make_unique<State>()) {
  sha1_init(&state_->context);
}

// Stands here because unique_ptr can delete State only where its definition is visible.
Sha1::~Sha1() = default;

void Sha1::Add(std::string_view bytes) {
  sha1_update(&state_->context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
}

Sha1::Digest Sha1::Finish() {
  Digest digest{};
  sha1_digest(&state_->context, digest.size(), digest.data());
  return digest;
}

}  // namespace tabrosa
