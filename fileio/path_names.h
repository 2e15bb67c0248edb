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

// `path` with "/" for each of its separators, as reports and diffs name files for the tools
// that read them: on Windows each "\" becomes "/"; elsewhere, where "\" is part of a name,
// the path stays as it is.
std::string WithSlashes(std::string_view path);

}  // namespace tabrosa
