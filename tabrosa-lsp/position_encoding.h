// Positions in a document as the client counts them: a line, and a character offset in the
// units of the position encoding agreed at initialize (UTF-16 code units unless the client
// offers UTF-8). The server holds documents in UTF-8 and turns such offsets into bytes.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tabrosa::lsp {

enum class PositionEncoding { kUtf8, kUtf16, kUtf32 };

// "utf-8", "utf-16" or "utf-32", as the protocol names them.
std::string_view EncodingName(PositionEncoding encoding);

// The encoding to use when the client offers `offered`, in its order of preference: UTF-8
// when it is offered, since the server holds UTF-8 and counts nothing then; else UTF-16,
// which every client must understand.
PositionEncoding ChooseEncoding(const std::vector<std::string_view>& offered);

// The byte offset in `line` (UTF-8, without its break) of `character` units of `encoding`.
// An offset past the end of the line is its end; one inside a character is that character's
// start, so that an edit never splits one.
std::size_t ByteColumn(std::string_view line, std::size_t character, PositionEncoding encoding);

// The units of `encoding` that the bytes `text` (UTF-8) take.
std::size_t CharacterCount(std::string_view text, PositionEncoding encoding);

}  // namespace tabrosa::lsp
