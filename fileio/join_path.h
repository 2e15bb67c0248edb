// Paths made from a folder and a name.
#pragma once

#include <string>
#include <string_view>

namespace tabrosa {

// `folder` and `name` joined by one "/" (none is added after a trailing separator, so the root
// "/" gives "/name", and on Windows "src\\" gives "src\\name"; an empty folder gives `name`
// itself).
std::string JoinPath(std::string_view folder, std::string_view name);

}  // namespace tabrosa
