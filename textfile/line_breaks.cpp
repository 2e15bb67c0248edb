/*
 * Turns a choice by name into the line break to write, looking at the text only when the choice is
 * Keep.
 */
#include "line_breaks.h"

namespace tabrosa {

std::optional<EolChoice> ParseEolChoice(std::string_view name) {
  if (name == "keep") return EolChoice::Keep;
  if (name == "crlf") return EolChoice::Crlf;
  if (name == "lf") return EolChoice::Lf;
  return std::nullopt;
}

std::string_view FirstLineBreakKind(std::string_view text) {
  const auto pos = text.find_first_of("\r\n");
  // Only the first break counts: "a\nb\r\n" gives LF, "a\r\nb\n" gives CR LF.
  if (pos != std::string_view::npos && text[pos] == '\n') return kLf;
  return kCrLf;
}

std::string_view OutputLineBreak(EolChoice choice, std::string_view text) {
  switch (choice) {
    case EolChoice::Crlf:
      return kCrLf;
    case EolChoice::Lf:
      return kLf;
    case EolChoice::Keep:
      break;
  }
  return FirstLineBreakKind(text);
}

}  // namespace tabrosa
