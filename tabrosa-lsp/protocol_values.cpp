#include "tabrosa-lsp/protocol_values.h"

#include <algorithm>
#include <limits>
#include <string>

namespace tabrosa::lsp {

namespace {

// Never returns, which lets callers use the value right after the check without an else.
[[noreturn]] void Refuse(std::string_view name, std::string_view what) {
  throw InvalidParams("'" + std::string(name) + "' " + std::string(what));
}

// A line or character number: a whole number from 0.
std::size_t Count(const Json& object, std::string_view name) {
  const Json& value = Member(object, name);
  // Negative numbers and fractions such as 1.0 are not stored as unsigned, so they are refused
  // before the conversion to size_t.
  if (!value.is_number_unsigned()) Refuse(name, "must be a whole number from 0");
  return value.get<std::size_t>();
}

Position PositionOf(const Json& position) {
  return {Count(position, "line"), Count(position, "character")};
}

// Where the edits' JSON text goes: first only counted, so that the text is made in a string
// of its size at once (a deep nesting's edits hold gigabytes of spaces), then written.
struct CountedText {
  void Put(std::string_view bytes) { size += bytes.size(); }
  void PutSpaces(std::size_t count) { size += count; }
  std::size_t size = 0;
};

struct StringText {
  void Put(std::string_view bytes) { text.append(bytes); }
  void PutSpaces(std::size_t count) { text.append(count, ' '); }
  std::string& text;
};

// Hands the text on in pieces of some kilobytes, as it is made.
class PiecesText {
 public:
  explicit PiecesText(const TextPieces& take) : take_(take) { piece_.reserve(kPieceSize); }
  ~PiecesText() { Flush(); }
  PiecesText(const PiecesText&) = delete;
  PiecesText& operator=(const PiecesText&) = delete;

  void Put(std::string_view bytes) {
    if (piece_.size() + bytes.size() > kPieceSize) Flush();
    if (bytes.size() >= kPieceSize) {
      take_(bytes);
    } else {
      piece_.append(bytes);
    }
  }
  void PutSpaces(std::size_t count) {
    while (count > 0) {
      if (piece_.size() == kPieceSize) Flush();
      const std::size_t room = std::min(count, kPieceSize - piece_.size());
      piece_.append(room, ' ');
      count -= room;
    }
  }
  void Flush() {
    if (!piece_.empty()) take_(piece_);
    piece_.clear();
  }

 private:
  static constexpr std::size_t kPieceSize = 64 * 1024;
  const TextPieces& take_;
  std::string piece_;
};

template <typename Out>
void PutPosition(Out& out, Position position) {
  out.Put("{\"line\":");
  out.Put(std::to_string(position.line));
  out.Put(",\"character\":");
  out.Put(std::to_string(position.character));
  out.Put("}");
}

// `value` inside a JSON string. The document's text is UTF-8 (it came in JSON), so only
// quotes, backslashes and control characters need escapes.
template <typename Out>
void PutEscaped(Out& out, std::string_view value) {
  static constexpr char kHex[] = "0123456789abcdef";
  const auto plain = [](char c) {
    return c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20;
  };
  while (!value.empty()) {
    // A run of bytes that need no escape, most of a line, goes in at once.
    const std::size_t run = static_cast<std::size_t>(
        std::find_if_not(value.begin(), value.end(), plain) - value.begin());
    out.Put(value.substr(0, run));
    value.remove_prefix(run);
    if (value.empty()) break;
    const char c = value.front();
    value.remove_prefix(1);
    if (c == '"') {
      out.Put("\\\"");
    } else if (c == '\\') {
      out.Put("\\\\");
    } else if (c == '\n') {
      out.Put("\\n");
    } else if (c == '\r') {
      out.Put("\\r");
    } else if (c == '\t') {
      out.Put("\\t");
    } else {
      const auto byte = static_cast<unsigned char>(c);
      const char escape[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]};
      out.Put(std::string_view(escape, sizeof escape));
    }
  }
}

// Lines between two looks at whether the request was cancelled: a deep nesting's take long
// to write.
constexpr std::size_t kLinesBetweenStopChecks = 256;

template <typename Out>
void PutEdits(Out& out, const std::vector<LineFix>& fixes, PositionEncoding encoding,
              EditGrouping grouping, const StopCheck& stop) {
  bool firstEdit = true;
  // An edit's range, up to the opening quote of its new text.
  const auto open = [&](Position from, Position to) {
    out.Put(firstEdit ? "{\"range\":{\"start\":" : ",{\"range\":{\"start\":");
    firstEdit = false;
    PutPosition(out, from);
    out.Put(",\"end\":");
    PutPosition(out, to);
    out.Put("},\"newText\":\"");
  };
  const auto close = [&] { out.Put("\"}"); };
  std::size_t lines = 0;
  const auto lookAtStop = [&] {
    if (++lines % kLinesBetweenStopChecks == 0 && stop && stop()) throw RequestCancelled();
  };
  out.Put("[");
  for (std::size_t i = 0; i < fixes.size();) {
    // The run of lines that follow each other from fix i, or that line alone.
    std::size_t end = i + 1;
    if (grouping == EditGrouping::kRuns) {
      while (end < fixes.size() && fixes[end].line == fixes[end - 1].line + 1) ++end;
    }
    const LineFix& first = fixes[i];
    const LineFix& last = fixes[end - 1];
    i = end;
    if (&first == &last) lookAtStop();
    if (&first == &last && !first.BreakChanges()) {
      // One line's spaces: only the difference is inserted or removed, at their start.
      const std::size_t kept = std::min(first.spaces, first.wantedSpaces);
      open({first.line, first.character}, {first.line, first.character + first.spaces - kept});
      out.PutSpaces(first.wantedSpaces - kept);
      close();
      continue;
    }
    if (&first == &last && first.wantedSpaces == first.spaces) {
      // One line's break: from the end of the line to the start of the next.
      const Position lineEnd{first.line,
                             first.character + first.spaces + CharacterCount(first.rest, encoding)};
      open(lineEnd, first.lineBreak.empty() ? lineEnd : Position{first.line + 1, 0});
      PutEscaped(out, first.wantedLineBreak);
      close();
      continue;
    }
    // From the first line's spaces to the last one's, or to the end of its break when that
    // changes too: the lines between are written again, with their new spaces.
    Position to{last.line, last.character + last.spaces};
    if (last.BreakChanges()) {
      to = last.lineBreak.empty()
               ? Position{last.line, to.character + CharacterCount(last.rest, encoding)}
               : Position{last.line + 1, 0};
    }
    open({first.line, first.character}, to);
    for (const LineFix* fix = &first; fix <= &last; ++fix) {
      lookAtStop();
      out.PutSpaces(fix->wantedSpaces);
      if (fix != &last || last.BreakChanges()) {
        PutEscaped(out, fix->rest);
        PutEscaped(out, fix->wantedLineBreak);
      }
    }
    close();
  }
  out.Put("]");
}

}  // namespace

// The reference points into `object`, so it lasts only as long as that value does and is not
// changed.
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
  // Numbers from 2^63 up fit only the unsigned form; converted unchecked, 9223372036854775808
  // would come out negative.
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

std::size_t TextEditsJsonSize(const std::vector<LineFix>& fixes, PositionEncoding encoding,
                              EditGrouping grouping, const StopCheck& stop) {
  CountedText counted;
  PutEdits(counted, fixes, encoding, grouping, stop);
  return counted.size;
}

void WriteTextEditsJson(const std::vector<LineFix>& fixes, PositionEncoding encoding,
                        EditGrouping grouping, const TextPieces& take) {
  PiecesText pieces(take);
  PutEdits(pieces, fixes, encoding, grouping, {});
}

std::string TextEditsJsonText(const std::vector<LineFix>& fixes, PositionEncoding encoding,
                              EditGrouping grouping) {
  std::string text;
  text.reserve(TextEditsJsonSize(fixes, encoding, grouping));
  StringText written{text};
  PutEdits(written, fixes, encoding, grouping, {});
  return text;
}

}  // namespace tabrosa::lsp
