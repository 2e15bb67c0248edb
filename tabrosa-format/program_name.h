// How tabrosa-format names itself in its messages, --version and --help.
#pragma once

#include <string_view>

namespace tabrosa::cli {

inline constexpr std::string_view kProgramName = "tabrosa-format";

}  // namespace tabrosa::cli
