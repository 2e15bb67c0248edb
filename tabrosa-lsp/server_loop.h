// The server on a pair of streams: reads framed messages from one, answers on the other, until
// the client says exit or the input ends.
#pragma once

#include "tabrosa-lsp/server_log.h"

namespace tabrosa::lsp {

// Serves the protocol on `in` and `out`. Answers the exit status: 0 when the client asked for
// shutdown and then exit (or shutdown and then closed the input), 1 otherwise.
int Serve(int in, int out, ServerLog& log);

}  // namespace tabrosa::lsp
