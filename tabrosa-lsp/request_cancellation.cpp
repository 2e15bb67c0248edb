#include "tabrosa-lsp/request_cancellation.h"

namespace tabrosa::lsp {

namespace {

// An id as the protocol allows it, an integer or a string; anything else names no request.
bool IsId(const Json& id) {
  return id.is_number_integer() || id.is_string();
}

}  // namespace

void RequestCancellation::Noted(const Json& message) {
  if (!message.is_object()) return;
  const auto method = message.find("method");
  if (method == message.end() || !method->is_string()) return;
  if (const auto id = message.find("id"); id != message.end()) {
    if (IsId(*id)) {
      const std::lock_guard lock(mutex_);
      waiting_.insert(id->dump());
    }
    return;
  }
  if (*method != "$/cancelRequest") return;
  const auto params = message.find("params");
  if (params == message.end() || !params->is_object()) return;
  const auto id = params->find("id");
  if (id == params->end() || !IsId(*id)) return;
  const std::lock_guard lock(mutex_);
  const std::string key = id->dump();
  // A request answered already, or never made, is not remembered.
  if (waiting_.count(key) > 0 && cancelled_.insert(key).second) ++cancelledCount_;
}

bool RequestCancellation::Cancelled(const Json& id) const {
  // Asked between every pair of pieces the engine hands on: without a cancellation, no lock.
  if (cancelledCount_ == 0) return false;
  const std::lock_guard lock(mutex_);
  return cancelled_.count(id.dump()) > 0;
}

void RequestCancellation::Answered(const Json& id) {
  const std::string key = id.dump();
  const std::lock_guard lock(mutex_);
  waiting_.erase(key);
  if (cancelled_.erase(key) > 0) --cancelledCount_;
}

}  // namespace tabrosa::lsp
