// The protocol's values inside params and results: reading positions, ranges and strings the
// client sent, checked, and writing the text edits the server answers with.
#pragma once

#include <cstdint>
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

// The member `name` of `object`; throws InvalidParams when `object` is no object or lacks it.
const Json& Member(const Json& object, std::string_view name);
std::string StringMember(const Json& object, std::string_view name);
std::int64_t IntegerMember(const Json& object, std::string_view name);
Position PositionMember(const Json& object, std::string_view name);
Range RangeMember(const Json& object, std::string_view name);
// params.textDocument.uri
std::string DocumentUri(const Json& params);

// The edits as the protocol's TextEdit[], in JSON text. Written directly rather than built
// as JSON values: a unit of 20,000 lines can take as many edits, and building values for
// them costs many times the formatting. They hold only numbers and spaces.
std::string TextEditsJsonText(const std::vector<IndentationEdit>& edits);

}  // namespace tabrosa::lsp
