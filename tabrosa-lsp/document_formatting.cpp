#include "tabrosa-lsp/document_formatting.h"

#include "engine/format.h"
#include "formatting/line_changes.h"
#include "formatting/line_limit.h"
#include "textfile/decoded_file.h"

namespace tabrosa::lsp {

namespace {

// Stands on a blank line while it is formatted: a plain word that opens and closes nothing,
// so the line is indented as code typed there would be.
constexpr std::string_view kPlaceholder = "tabrosaCursor";

constexpr std::size_t kAllLines = std::numeric_limits<std::size_t>::max();

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(' ') == std::string::npos;
}

// Hands the engine's pieces on until `stop` says no more.
class StoppableSink final : public TextSink {
 public:
  StoppableSink(const StopCheck& stop, TextSink& next) : stop_(stop), next_(next) {}
  bool Take(std::string_view piece) override {
    if (stop_ && stop_()) {
      stopped_ = true;
      return false;
    }
    return next_.Take(piece);
  }
  bool Stopped() const { return stopped_; }

 private:
  const StopCheck& stop_;
  TextSink& next_;
  bool stopped_ = false;
};

// Lines `first` to `last` of `text` that formatting changes; their breaks too with
// `wholeFile`.
FixesOrProblem Fixes(std::string_view text, std::size_t first, std::size_t last, bool wholeFile,
                     PositionEncoding encoding, const StopCheck& stop) {
  DecodedFile file;
  if (DecodeResult decoded = file.Decode(text); !decoded.Ok()) return decoded.Reason();
  // A document is UTF-8, as the protocol sends it: a UTF-16 mark cannot start one.
  if (file.Mark() != ByteOrderMark::kNone && file.Mark() != ByteOrderMark::kUtf8) {
    return std::string("the document is not UTF-8");
  }
  // A byte-order mark stays in front of the first line, never indented.
  const std::size_t markWidth = CharacterCount(MarkBytes(file.Mark()), encoding);
  FormatOptions options;
  // Breaks as tabrosa-format writes them, or any one kind when only spaces are compared.
  options.lineBreak = wholeFile ? file.LineBreakFor(EolChoice::Keep) : "\n";
  std::vector<LineFix> fixes;
  LineChangeFinder finder(file.Text(), [&](const LineChange& change) {
    if (change.index > last) return false;
    if (change.index < first) return true;
    const bool breakChanges = wholeFile && change.wantedLineBreak != change.lineBreak;
    if (!change.IndentationChanges() && !breakChanges) return true;
    fixes.push_back({change.index, change.index == 0 ? markWidth : 0, change.spaces,
                     change.wantedSpaces, change.line.substr(change.spaces), change.lineBreak,
                     breakChanges ? change.wantedLineBreak : change.lineBreak});
    return true;
  });
  // The lines below the last one asked for are not made; for the whole text nothing needs
  // counting.
  LineLimitSink upToLast(last == kAllLines ? kAllLines : last + 1, finder);
  StoppableSink stoppable(stop, last == kAllLines ? static_cast<TextSink&>(finder) : upToLast);
  FormatTextInto(file.Text(), StoredKeywordLists(), options, stoppable);
  if (stoppable.Stopped()) return Stopped{};
  finder.Finish();
  return fixes;
}

// Takes the placeholder off its line again, whatever happens while it is there.
class PlaceholderOnLine {
 public:
  PlaceholderOnLine(TextDocument& document, std::size_t at) : document_(document), at_(at) {
    document_.ReplaceBytes(at_, at_, kPlaceholder);
  }
  ~PlaceholderOnLine() { document_.ReplaceBytes(at_, at_ + kPlaceholder.size(), {}); }
  PlaceholderOnLine(const PlaceholderOnLine&) = delete;
  PlaceholderOnLine& operator=(const PlaceholderOnLine&) = delete;

 private:
  TextDocument& document_;
  std::size_t at_;
};

}  // namespace

FixesOrProblem FormatDocument(std::string_view text, PositionEncoding encoding,
                              const StopCheck& stop) {
  return Fixes(text, 0, kAllLines, /*wholeFile=*/true, encoding, stop);
}

FixesOrProblem FormatLines(std::string_view text, std::size_t first, std::size_t last,
                           PositionEncoding encoding, const StopCheck& stop) {
  return Fixes(text, first, last, /*wholeFile=*/false, encoding, stop);
}

FixesOrProblem FormatOnType(TextDocument& document, std::size_t line, bool lineBreak,
                            PositionEncoding encoding, const StopCheck& stop) {
  const std::size_t first = lineBreak && line > 0 ? line - 1 : line;
  const std::optional<std::string_view> typedOn = document.Line(line);
  if (!lineBreak || !typedOn || !IsBlank(*typedOn)) {
    return FormatLines(document.Text(), first, line, encoding, stop);
  }
  // The placeholder goes behind the line's spaces: the edits, made for those spaces, fit the
  // text without it.
  const std::size_t end = document.OffsetOf({line, kAllLines}, PositionEncoding::kUtf8);
  const PlaceholderOnLine placeholder(document, end);
  FixesOrProblem fixes = FormatLines(document.Text(), first, line, encoding, stop);
  // The rest of a line points into the text, which the placeholder leaves: a blank line's is
  // empty without it.
  if (auto* found = std::get_if<std::vector<LineFix>>(&fixes)) {
    for (LineFix& fix : *found) {
      if (fix.line == line) fix.rest = {};
    }
  }
  return fixes;
}

}  // namespace tabrosa::lsp
