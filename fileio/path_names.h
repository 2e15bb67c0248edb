// The names a path is made of, and a path spelled with "/" from them, as a diff names files
// on every system.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tabrosa {

// The names of `path` between its separators (see path_separators.h), without empty ones
// and ".".
std::vector<std::string_view> PathNames(std::string_view path);

// The first `count` of `names` with "/" between them.
std::string JoinedWithSlashes(const std::vector<std::string_view>& names, std::size_t count);

}  // namespace tabrosa
