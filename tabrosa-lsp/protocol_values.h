// The protocol's values inside params and results: reading positions, ranges and strings the
// client sent, checked, and writing the text edits the server answers with.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tabrosa-lsp/document_formatting.h"
#include "tabrosa-lsp/json_rpc.h"
#include "tabrosa-lsp/text_document.h"

namespace tabrosa::lsp {

// Params that are not what the method takes: a missing member, a wrong type, a negative line.
class InvalidParams : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The request was cancelled while it was being answered.
class RequestCancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "the request was cancelled"; }
};

// The member `name` of `object`; throws InvalidParams when `object` is no object or lacks it.
const Json& Member(const Json& object, std::string_view name);
std::string StringMember(const Json& object, std::string_view name);
std::int64_t IntegerMember(const Json& object, std::string_view name);
Position PositionMember(const Json& object, std::string_view name);
Range RangeMember(const Json& object, std::string_view name);
// params.textDocument.uri
std::string DocumentUri(const Json& params);

// How the lines that formatting changes become edits.
enum class EditGrouping {
  // One edit for each line, covering only the spaces inserted or removed (and one for a
  // line break that changes): whatever stands behind them stays where it is.
  kEachLine,
  // One edit for each run of lines that follow each other, from the first one's leading
  // spaces to the last one's: what is between is written again as it is. A client that
  // takes each edit on its own (and each costs it a walk through the buffer) gets a few
  // hundred instead of thousands.
  kRuns,
};

// The edits for `fixes` as the protocol's TextEdit[], in JSON text, with positions in the
// units of `encoding`. Written directly rather than built as JSON values: a unit of 20,000
// lines can take as many edits, and building values for them costs many times the
// formatting.
std::string TextEditsJsonText(const std::vector<LineFix>& fixes, PositionEncoding encoding,
                              EditGrouping grouping);

// Takes a piece of a text as it is made; the piece lives only during the call.
using TextPieces = std::function<void(std::string_view piece)>;

// The same edits made in two passes, so that an answer of gigabytes (a deep nesting's) is
// never held: their size in bytes first (throws RequestCancelled when `stop` says so), then
// the text, handed to `take` in pieces of some kilobytes.
std::size_t TextEditsJsonSize(const std::vector<LineFix>& fixes, PositionEncoding encoding,
                              EditGrouping grouping, const StopCheck& stop = {});
void WriteTextEditsJson(const std::vector<LineFix>& fixes, PositionEncoding encoding,
                        EditGrouping grouping, const TextPieces& take);

}  // namespace tabrosa::lsp
