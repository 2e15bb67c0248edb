// How many threads may usefully run at once.
#pragma once

namespace tabrosa {

// The processors this process may run on at once (its CPU affinity), at least 1.
unsigned AvailableCores();

}  // namespace tabrosa
