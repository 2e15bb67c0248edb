/*
 * Passes on a set number of lines and then answers false, so that the maker of the text stops.
 */
#include "formatting/line_limit.h"

#include "formatting/line_scan.h"

namespace tabrosa {

LineLimitSink::LineLimitSink(std::size_t lineCount, TextSink& next)
    : linesLeft_(lineCount), next_(next), reached_(lineCount == 0) {}

bool LineLimitSink::Take(std::string_view piece) {
  if (reached_) return false;
  if (piece.empty()) return true;
  std::size_t end = 0;
  if (afterCr_) {
    afterCr_ = false;
    // The LF of a CR LF whose CR ended the piece before.
    if (piece.front() == '\n') end = 1;
  }
  while (linesLeft_ > 0 && end < piece.size()) {
    const std::size_t at = end + LineBreakAt(piece.substr(end));
    if (at == piece.size()) {
      end = at;
      break;
    }
    const bool crLf = piece.compare(at, 2, "\r\n") == 0;
    end = at + (crLf ? 2 : 1);
    --linesLeft_;
    // A CR that ends the piece keeps the sink open for one more: with one line wanted, "a\r" is
    // handed on and answered true, then of "\nb" only the LF goes on and the answer is false.
    afterCr_ = !crLf && piece[at] == '\r' && end == piece.size();
  }
  if (end > 0 && !next_.Take(piece.substr(0, end))) return false;
  if (linesLeft_ > 0 || afterCr_) return true;
  reached_ = true;
  return false;
}

}  // namespace tabrosa
