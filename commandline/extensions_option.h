// --ext, which both programs take: the extensions of the files they look for.
#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "commandline/option_table.h"
#include "selection/source_extensions.h"

namespace tabrosa::cli {

// --ext=LIST, explained by `help`; `take` receives the extensions.
template <typename Target>
Option<Target> ExtensionsOption(std::string_view help,
                                std::function<void(Target&, SourceExtensions)> take) {
  return {.name = "ext",
          .valueName = "LIST",
          .needs = "a list of extensions, such as pas,inc",
          .help = help,
          .apply = [take](Target& target, const OptionValue& value) -> std::optional<UsageError> {
            auto extensions = SourceExtensions::Parse(value.Text());
            if (!extensions) return value.Invalid("an extension is empty");
            take(target, std::move(*extensions));
            return std::nullopt;
          }};
}

}  // namespace tabrosa::cli
