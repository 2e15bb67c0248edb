// Which files a folder walk takes: those whose names end in one of a set of extensions, in any
// letter case.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabrosa {

class SourceExtensions {
 public:
  // .pas .pp .inc .dpr .dpk .lpr: units, include files, programs and packages.
  static SourceExtensions Default();
  // A comma-separated list such as "pas,inc" or ".pas,.inc"; nothing when an entry is empty.
  static std::optional<SourceExtensions> Parse(std::string_view list);

  // The same extensions, where a name that is nothing but an extension (".pas", a hidden
  // file) counts too, as the Project window has always listed it.
  SourceExtensions TakingBareExtensions() const;

  // Whether the file name `name` (not a path) ends in one of the extensions.
  bool Matches(std::string_view name) const;

 private:
  explicit SourceExtensions(std::vector<std::string> suffixes) : suffixes_(std::move(suffixes)) {}

  std::vector<std::string> suffixes_;  // each with its dot, in lower case
  bool bareExtensions_ = false;
};

}  // namespace tabrosa
