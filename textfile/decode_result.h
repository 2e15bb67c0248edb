// Whether a file's bytes are text that the program can read and write back, and if not, why.
#pragma once

#include <string>
#include <utility>

namespace tabrosa {

class [[nodiscard]] DecodeResult {
 public:
  static DecodeResult Success() { return DecodeResult(); }
  static DecodeResult Failure(std::string reason) {
    DecodeResult result;
    result.failed_ = true;
    result.reason_ = std::move(reason);
    return result;
  }

  bool Ok() const { return !failed_; }
  // Empty on success.
  const std::string& Reason() const { return reason_; }

 private:
  bool failed_ = false;
  std::string reason_;
};

}  // namespace tabrosa
