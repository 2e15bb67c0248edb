// Text edits applied as a client applies them: the answer's TextEdit[] in the original
// text's positions, each from the last one back. Checks, as clients need, that they are in
// order and do not overlap.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tabrosa-lsp/text_document.h"

namespace tabrosa::lsp::testing {

inline Position PositionIn(const nlohmann::json& position) {
  return {position.at("line").get<std::size_t>(), position.at("character").get<std::size_t>()};
}

// `text` with the edits of `editsJson` (a TextEdit[] in JSON text) made; throws
// std::runtime_error for edits out of order or overlapping.
inline std::string AppliedEdits(std::string_view text, std::string_view editsJson,
                                PositionEncoding encoding) {
  const nlohmann::json edits = nlohmann::json::parse(editsJson);
  TextDocument document{std::string(text), 0};
  std::size_t previousEnd = 0;
  for (const nlohmann::json& edit : edits) {
    const std::size_t from = document.OffsetOf(PositionIn(edit.at("range").at("start")), encoding);
    const std::size_t to = document.OffsetOf(PositionIn(edit.at("range").at("end")), encoding);
    if (from < previousEnd || to < from) {
      throw std::runtime_error("edits out of order or overlapping: " + edit.dump());
    }
    previousEnd = to;
  }
  for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit) {
    const Range range{PositionIn((*edit)["range"]["start"]), PositionIn((*edit)["range"]["end"])};
    document.Replace(range, (*edit)["newText"].get<std::string>(), encoding);
  }
  return std::string(document.Text());
}

}  // namespace tabrosa::lsp::testing
