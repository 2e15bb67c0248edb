// What the page's worker calls in the WebAssembly build: the engine, the text-file model and
// the statistics report, on bytes the worker writes into this module's memory.
//
// The worker asks for room (tabrosa_input), writes a file's content or the editor's text there,
// and calls one operation on it. Each operation leaves its answer in `answer`: a view of bytes
// in this module's memory, read by the worker before its next call, so that a text is handed
// on without a copy here. A formatted text is kept until the next format, for its download.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/format.h"
#include "engine/keyword_lists.h"
#include "engine/text_lines.h"
#include "engine/text_sink.h"
#include "formatting/line_changes.h"
#include "stats/statistics_report.h"
#include "textfile/decoded_file.h"
#include "textfile/line_break.h"
#include "textfile/text_encoding.h"

namespace tabrosa {
namespace {

// The formatted text, up to a limit, with the lines whose indentation it changes; stops the
// formatter once the limit would be passed, since the page cannot show a result larger than
// that (a deep nesting's is thousands of times its source).
class LimitedResultSink final : public TextSink {
 public:
  LimitedResultSink(std::string_view source, std::size_t limit, std::string& result,
                    std::vector<std::uint32_t>& changes)
      : limit_(limit), result_(result), finder_(source, [&changes](const LineChange& change) {
          if (change.IndentationChanges()) {
            changes.push_back(static_cast<std::uint32_t>(change.index));
            changes.push_back(static_cast<std::uint32_t>(change.spaces));
            changes.push_back(static_cast<std::uint32_t>(change.wantedSpaces));
          }
          return true;
        }) {}

  bool Take(std::string_view piece) override {
    if (piece.size() > limit_ - result_.size()) {
      tooLarge_ = true;
      return false;
    }
    result_ += piece;
    finder_.Take(piece);  // false once the source's lines are all seen: the rest is no change
    return true;
  }
  void Finish() { finder_.Finish(); }
  bool TooLarge() const { return tooLarge_; }

 private:
  std::size_t limit_;
  std::string& result_;
  LineChangeFinder finder_;
  bool tooLarge_ = false;
};

// Everything the module holds between calls; one worker, one session.
struct Session {
  std::string input;
  DecodedFile file;
  std::string result;
  std::vector<std::uint32_t> changes;  // line, spaces, wanted spaces: three numbers a change
  std::string owned;                   // an answer made for the worker: a reason, a report
  std::string_view answer;
};

Session& TheSession() {
  static Session session;
  return session;
}

std::string_view InputText(std::size_t size) {
  return std::string_view(TheSession().input).substr(0, size);
}

// Empties `text` and gives it room for at least `size` bytes. Larger room is made with a
// little to spare, and the old room let go first: reserve keeps it meanwhile, and may make
// twice the room asked for, so that a key typed into a large text, which asks for a byte more,
// would otherwise hold three times the text's room at once.
void ClearWithRoom(std::string& text, std::size_t size) {
  if (size > text.capacity()) {
    text = std::string();
    text.reserve(size + size / 16 + 4096);
  }
  text.clear();
}

void AnswerOwned(std::string text) {
  Session& session = TheSession();
  session.owned = std::move(text);
  session.answer = session.owned;
}

}  // namespace
}  // namespace tabrosa

using namespace tabrosa;

extern "C" {

// Room for `size` bytes, at the address answered; valid until the next call asking for room,
// which does not keep what it holds.
EMSCRIPTEN_KEEPALIVE char* tabrosa_input(std::size_t size) {
  Session& session = TheSession();
  session.file = DecodedFile();  // it may view the old input
  ClearWithRoom(session.input, size);
  session.input.resize(size);
  return session.input.data();
}

// The answer of the last operation.
EMSCRIPTEN_KEEPALIVE const char* tabrosa_answer_data() {
  return TheSession().answer.data();
}
EMSCRIPTEN_KEEPALIVE std::size_t tabrosa_answer_size() {
  return TheSession().answer.size();
}

// Reads the first `size` bytes of the input as a file's content. Answers 1 and the file's text
// (behind its mark; UTF-16 decoded to UTF-8), or 0 and why it is no text the programs write
// back. The file's kind is then told by the three calls below.
EMSCRIPTEN_KEEPALIVE int tabrosa_read_file(std::size_t size) {
  Session& session = TheSession();
  if (DecodeResult decoded = session.file.Decode(InputText(size)); !decoded.Ok()) {
    AnswerOwned(decoded.Reason());
    return 0;
  }
  session.answer = session.file.Text();
  return 1;
}

// The mark of the file read: 0 none, 1 UTF-8, 2 UTF-16 LE, 3 UTF-16 BE (ByteOrderMark).
EMSCRIPTEN_KEEPALIVE int tabrosa_file_mark() {
  return static_cast<int>(TheSession().file.Mark());
}

// 1 when the file's text is 8-bit (no valid UTF-8), 0 when it is UTF-8.
EMSCRIPTEN_KEEPALIVE int tabrosa_file_is_eight_bit() {
  return IsEightBit(TheSession().file.Encoding()) ? 1 : 0;
}

// The kind of the file's first line break: 0 CR LF, 1 LF, 2 CR (LineBreak).
EMSCRIPTEN_KEEPALIVE int tabrosa_file_line_break() {
  return static_cast<int>(TheSession().file.FirstLineBreak());
}

// Formats the first `size` bytes of the input, a text whose first line break was of the kind
// `firstBreak`, every line followed by the break `eol` (EolChoice) picks. Answers 1 and the
// result, or 0 when the result would be larger than `limit` bytes (then no result is kept).
// The lines whose indentation changes are told by tabrosa_changes.
EMSCRIPTEN_KEEPALIVE int tabrosa_format(std::size_t size, int firstBreak, int eol,
                                        std::size_t limit) {
  Session& session = TheSession();
  const std::string_view source = InputText(size);
  // Room for a result up to half as large again as the source, as most are (the spaces it
  // adds), made at once: grown as it is written, it would hold three times its size while it
  // moves.
  ClearWithRoom(session.result, std::min(limit, size + size / 2));
  session.changes.clear();
  FormatOptions options;
  options.lineBreak = LineBreakText(
      ChosenLineBreak(static_cast<EolChoice>(eol), static_cast<LineBreak>(firstBreak)));
  LimitedResultSink sink(source, limit, session.result, session.changes);
  FormatTextInto(source, StoredKeywordLists(), options, sink);
  if (sink.TooLarge()) {
    session.result = std::string();  // its memory too
    session.changes.clear();
    session.answer = {};
    return 0;
  }
  sink.Finish();
  session.answer = session.result;
  return 1;
}

// The changes of the last format: three numbers for each line whose indentation changes (its
// index from 0, its leading spaces, the spaces formatting gives it), in the order of the lines.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* tabrosa_changes() {
  return TheSession().changes.data();
}
EMSCRIPTEN_KEEPALIVE std::size_t tabrosa_change_count() {
  return TheSession().changes.size() / 3;
}

// The statistics report of the first `size` bytes of the input: its 31 lines, each followed by
// LF, as tabrosa-format --stats prints them.
EMSCRIPTEN_KEEPALIVE void tabrosa_statistics(std::size_t size) {
  std::string report;
  for (const std::string& line : BuildStatisticsReport(SplitLines(InputText(size)))) {
    report += line;
    report += '\n';
  }
  AnswerOwned(std::move(report));
}

// The last formatted text as the content of a file that starts with `mark` (ByteOrderMark):
// the mark, then the text, in UTF-16 for a UTF-16 mark.
EMSCRIPTEN_KEEPALIVE void tabrosa_encode_result(int mark) {
  Session& session = TheSession();
  if (static_cast<ByteOrderMark>(mark) == ByteOrderMark::kNone) {
    session.answer = session.result;
    return;
  }
  AnswerOwned(EncodeFileContent(session.result, static_cast<ByteOrderMark>(mark)));
}

}  // extern "C"
