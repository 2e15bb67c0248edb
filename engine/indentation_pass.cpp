#include "indentation_pass.h"

#include <array>

#include "line_scanner.h"
#include "section_word_scan.h"

namespace tabrosa {
namespace {

// The keyword lists as one pass needs them, read once when it starts.
struct PassKeywords {
  CompiledWords startWords;
  CompiledWords endWords;
  // The words that end a declaration section, lower-cased.
  std::vector<std::string> sectionStopWords;

  explicit PassKeywords(const KeywordSource& source) {
    const KeywordLists lists = KeywordLists::ReadFrom(source);
    startWords.Assign(lists.startWords);
    endWords.Assign(lists.endWords);
    // "record", "class" and "object", the last three start words, do not end a section.
    const std::size_t startStops = lists.startWords.size() > 3 ? lists.startWords.size() - 3 : 0;
    for (std::size_t i = 0; i < startStops; ++i) sectionStopWords.push_back(lists.startWords[i]);
    for (const auto& word : lists.endWords) sectionStopWords.push_back(word);
    for (const char* word : {"interface", "finalization", "initialization", "uses",
                             "implementation", "var", "const", "type"})
      sectionStopWords.push_back(word);
    for (auto& word : sectionStopWords) LowerAsciiInPlace(word);
  }
};

// The code of a line lower-cased: every test the pass makes on a code ignores letter case.
void TakeLoweredCode(const TWorkLines& lines, std::ptrdiff_t i, std::string& code) {
  StripCommentsAndStringsInto(lines.Original(i), code);
  LowerAsciiInPlace(code);
}

bool Holds(std::string_view code, std::string_view word) {
  return FindLoweredWord(word, code) > 0;
}
bool HoldsChar(std::string_view code, char c) {
  return code.find(c) != std::string_view::npos;
}
bool IsBlank(std::string_view code) {
  return code.find_first_not_of(' ') == std::string_view::npos;
}

std::ptrdiff_t IndentSection(TWorkLines& lines, std::ptrdiff_t start, long long level,
                             const PassKeywords& keywords, std::string& code) {
  lines.Write(start, level);
  const std::ptrdiff_t last = lines.Count() - 1;
  for (std::ptrdiff_t i = start + 1; i < last; ++i) {
    TakeLoweredCode(lines, i, code);
    for (const auto& word : keywords.sectionStopWords)
      if (Holds(code, word)) return i;
    lines.Write(i, level + 1);
  }
  return start + 1;
}

class IndentationPass {
 public:
  IndentationPass(PassState& state, const KeywordSource& keywords, const ProgressFn& progress)
      : state_(state), keywords_(keywords), progress_(progress) {}

  void Run(std::string_view text) {
    state_.BlockStack.Clear();
    state_.PendingRestore = 0;
    state_.WorkLines.Assign(text);
    state_.LastExaminedIndex = -1;
    last_ = state_.WorkLines.Count() - 1;
    indentLevel_ = 0;
    std::ptrdiff_t i = -1;
    while (i < last_) {
      ++i;
      if (indentLevel_ < 0) indentLevel_ = 0;
      if (!Examine(i)) break;  // a declaration keyword on the last line ended the text
      if (IsMixed()) {
        TreatMixedLine();
      } else {
        TreatPlainLine();
      }
      Settle();
      Write(i);
    }
  }

 private:
  void TakeCode(std::ptrdiff_t i) { TakeLoweredCode(state_.WorkLines, i, code_); }

  // Moves i over multi-line comments, declaration sections and blank lines to the line to
  // treat. False when a declaration section ran past the last line.
  bool Examine(std::ptrdiff_t& i) {
    for (;;) {
      state_.LastExaminedIndex = i;
      if (progress_) progress_(i);
      TakeCode(i);
      bool moved = false;
      if (HoldsChar(code_, '{')) {
        // A comment that does not close on this line: pass over the lines up to its "}".
        for (;;) {
          const bool closes = HoldsChar(code_, '}');
          if (i >= last_) break;
          ++i;
          TakeCode(i);
          moved = true;
          if (closes) break;
        }
      }
      while (Holds(code_, "var") || Holds(code_, "const") || Holds(code_, "type")) {
        i = IndentSection(state_.WorkLines, i, indentLevel_, keywords_, code_);
        moved = true;
        if (i > last_) return false;
        TakeCode(i);
      }
      while (IsBlank(code_) && i < last_) {
        ++i;
        TakeCode(i);
        moved = true;
      }
      if (!moved) return true;
    }
  }

  // A line is mixed when it holds a start word and an end word. The first find of each
  // scan is also the first find of the treatment of a plain line, so the scans go on there.
  bool IsMixed() {
    startScan_.Reset(code_, keywords_.startWords);
    firstStart_ = startScan_.TakeOne();
    endScan_.Reset(code_, keywords_.endWords);
    firstEnd_ = endScan_.TakeOne();
    return firstStart_ >= 0 && firstEnd_ >= 0;
  }

  void TreatPlainLine() {
    TBlockStack& blockStack = state_.BlockStack;
    int openers = 0;
    for (int k = firstStart_; k >= 0; k = startScan_.TakeOne()) {
      blockStack.Push(SectionCode(k));
      ++openers;
    }
    indentLevel_ += openers;
    if (openers == 2 && Holds(code_, "begin") && HoldsOneLineOpener()) {
      // "if ... then begin" and the like: one level for the block, taken back after its end.
      blockStack.PopTop();
      blockStack.PopTop();
      blockStack.Push(PendingMarker);
      blockStack.Push(BlockMarker);
      indentLevel_ -= 1;
      state_.PendingRestore += 1;
    }
    for (int k = firstEnd_; k >= 0; k = endScan_.TakeOne()) {
      blockStack.DropLastMarker();
      indentLevel_ -= 1;
    }
  }

  bool HoldsOneLineOpener() const {
    for (std::string_view word : {"if", "with", "for", "else", "while"})
      if (Holds(code_, word)) return true;
    return false;
  }

  // "end else", "end finally", "end except": written like the closing end.
  void TreatMixedLine() {
    if (Holds(code_, "end") &&
        (Holds(code_, "finally") || Holds(code_, "else") || Holds(code_, "except"))) {
      state_.BlockStack.DropLastMarker();
      indentLevel_ -= 1;
    }
  }

  // Turns the openers on top of the block stack into this line's level and the level of
  // the lines after it.
  void Settle() {
    TBlockStack& stack = state_.BlockStack;
    long long& pending = state_.PendingRestore;
    const bool statementEnds = HoldsChar(code_, ';');
    while (!stack.Empty()) {
      switch (stack.Top()) {
        case 'F':
          GrantNextLine();
          return;
        case 'E':
          if (!statementEnds) {
            GrantNextLine();
            return;
          }
          --indentLevel_;
          stack.PopTop();
          break;
        case PendingMarker:
          --pending;
          stack.PopTop();
          break;
        case 'w':
        case 'i':
        case 'W':
          if (!statementEnds) {
            GrantNextLine();
            return;
          }
          --indentLevel_;
          pending = 0;
          stack.PopTop();
          break;
        case 'e':
        case 'f':
          --indentLevel_;
          ++pending;
          stack.ReplaceTop(PendingMarker);
          stack.Push(BlockMarker);
          return;
        case 'I':
        case 'T':
          --indentLevel_;
          ++pending;
          stack.PopTop();
          stack.DropLastMarker();
          stack.Push(PendingMarker);
          stack.Push(BlockMarker);
          return;
        case 't':
          --indentLevel_;
          ++pending;
          stack.PopTop();
          break;
        case 'b':
        case 'c':
        case 'r':
          --indentLevel_;
          ++pending;
          stack.ReplaceTop(BlockMarker);
          return;
        default:  // BlockMarker, or a section without a code
          return;
      }
    }
  }

  // The opener's line stays at the level before it; the next line gets one more, taken
  // back when the PendingMarker comes to the top again.
  void GrantNextLine() {
    --indentLevel_;
    ++state_.PendingRestore;
    state_.BlockStack.ReplaceTop(PendingMarker);
  }

  void Write(std::ptrdiff_t i) {
    state_.WorkLines.Write(i, indentLevel_);
    indentLevel_ += state_.PendingRestore;
    state_.PendingRestore = 0;
  }

  PassState& state_;
  const PassKeywords keywords_;
  const ProgressFn& progress_;
  std::ptrdiff_t last_ = -1;
  long long indentLevel_ = 0;
  std::string code_;
  SectionWordScan startScan_;
  SectionWordScan endScan_;
  int firstStart_ = -1;
  int firstEnd_ = -1;
};

}  // namespace

void RunIndentationPass(PassState& state, std::string_view text, const KeywordSource& keywords,
                        const ProgressFn& progress) {
  IndentationPass(state, keywords, progress).Run(text);
}

std::ptrdiff_t IndentDeclarationSection(TWorkLines& lines, std::ptrdiff_t start, long long level,
                                        const KeywordSource& keywords) {
  std::string code;
  return IndentSection(lines, start, level, PassKeywords(keywords), code);
}

}  // namespace tabrosa
