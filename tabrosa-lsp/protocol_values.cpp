#include "tabrosa-lsp/protocol_values.h"

#include <limits>
#include <string>

namespace tabrosa::lsp {

namespace {

[[noreturn]] void Refuse(std::string_view name, std::string_view what) {
  throw InvalidParams("'" + std::string(name) + "' " + std::string(what));
}

// A line or character number: a whole number from 0.
std::size_t Count(const Json& object, std::string_view name) {
  const Json& value = Member(object, name);
  if (!value.is_number_unsigned()) Refuse(name, "must be a whole number from 0");
  return value.get<std::size_t>();
}

Position PositionOf(const Json& position) {
  return {Count(position, "line"), Count(position, "character")};
}

void AppendPosition(std::string& text, std::size_t line, std::size_t character) {
  text += "{\"line\":";
  text += std::to_string(line);
  text += ",\"character\":";
  text += std::to_string(character);
  text += '}';
}

}  // namespace

const Json& Member(const Json& object, std::string_view name) {
  if (!object.is_object())
    throw InvalidParams("an object was expected around '" + std::string(name) + "'");
  const auto member = object.find(name);
  if (member == object.end()) Refuse(name, "is missing");
  return *member;
}

std::string StringMember(const Json& object, std::string_view name) {
  const Json& value = Member(object, name);
  if (!value.is_string()) Refuse(name, "must be a string");
  return value.get<std::string>();
}

std::int64_t IntegerMember(const Json& object, std::string_view name) {
  const Json& value = Member(object, name);
  if (!value.is_number_integer()) Refuse(name, "must be an integer");
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      Refuse(name, "is too large");
    }
  }
  return value.get<std::int64_t>();
}

Position PositionMember(const Json& object, std::string_view name) {
  return PositionOf(Member(object, name));
}

Range RangeMember(const Json& object, std::string_view name) {
  const Json& range = Member(object, name);
  return {PositionMember(range, "start"), PositionMember(range, "end")};
}

std::string DocumentUri(const Json& params) {
  return StringMember(Member(params, "textDocument"), "uri");
}

std::string TextEditsJsonText(const std::vector<IndentationEdit>& edits) {
  std::string text = "[";
  text.reserve(edits.size() * 96);
  for (const IndentationEdit& edit : edits) {
    if (text.size() > 1) text += ',';
    text += "{\"range\":{\"start\":";
    AppendPosition(text, edit.line, edit.character);
    text += ",\"end\":";
    AppendPosition(text, edit.line, edit.character + edit.removed);
    text += "},\"newText\":\"";
    text.append(edit.inserted, ' ');
    text += "\"}";
  }
  text += ']';
  return text;
}

}  // namespace tabrosa::lsp
