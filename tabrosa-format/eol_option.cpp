/*
 * Turns a line-break name into its choice by exact, case-sensitive comparison, so "CRLF" gives
 * nullopt.
 */
#include "tabrosa-format/eol_option.h"

namespace tabrosa {

std::optional<EolChoice> ParseEolChoice(std::string_view name) {
  if (name == "keep") return EolChoice::Keep;
  if (name == "crlf") return EolChoice::Crlf;
  if (name == "lf") return EolChoice::Lf;
  return std::nullopt;
}

}  // namespace tabrosa
