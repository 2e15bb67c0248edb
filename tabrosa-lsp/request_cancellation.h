// Which requests the client has cancelled, shared between the thread that reads the client's
// messages and the one that answers them: a $/cancelRequest is noted as it is read, so that
// the request it names is answered "cancelled" whether it still waits or is being answered
// (formatting checks between the pieces the engine hands on, and stops).
#pragma once

#include <atomic>
#include <mutex>
#include <set>
#include <string>

#include "tabrosa-lsp/json_rpc.h"

namespace tabrosa::lsp {

class RequestCancellation {
 public:
  // Notes what `message` (parsed) does to the requests: a request is waiting from now on; a
  // $/cancelRequest cancels the one it names if that is still waiting or being answered.
  void Noted(const Json& message);
  // Whether the request `id` has been cancelled.
  bool Cancelled(const Json& id) const;
  // The request `id` is answered: its id may come again for another one.
  void Answered(const Json& id);

 private:
  mutable std::mutex mutex_;
  std::set<std::string> waiting_;    // ids of requests not yet answered, as JSON text
  std::set<std::string> cancelled_;  // those of them cancelled
  std::atomic<std::size_t> cancelledCount_ = 0;
};

}  // namespace tabrosa::lsp
