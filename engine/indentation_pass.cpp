#include "indentation_pass.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "line_code.h"
#include "line_scanner.h"
#include "section_word_scan.h"

namespace tabrosa {
namespace {

// A word the pass looks for in a code, with its signature.
struct Word {
  std::string text;
  TextSignature signature;

  explicit Word(std::string word) : text(std::move(word)) {
    LowerAsciiInPlace(text);
    signature = SignatureOf(text);
  }
};

const Word kVar("var"), kConst("const"), kType("type"), kBegin("begin"), kEnd("end"),
    kFinally("finally"), kElse("else"), kExcept("except");
const Word kOneLineOpeners[] = {Word("if"), Word("with"), Word("for"), Word("else"), Word("while")};

using Code = LineCode;

bool Holds(const Code& code, const Word& word) {
  return MayContain(code.signature, word.signature) &&
         FindLoweredWordPadded(word.text, code.text) > 0;
}
bool HoldsAnyOf(const Code& code, const CompiledWords& words) {
  for (std::uint64_t candidates = words.Candidates(code.signature); candidates != 0;
       candidates &= candidates - 1) {
    const auto k = static_cast<std::size_t>(std::countr_zero(candidates));
    if (FindLoweredWordPadded(words.Word(k), code.text) > 0) return true;
  }
  return false;
}
bool HoldsChar(const Code& code, Code::Char c) {
  return (code.chars & c) != 0;
}
bool IsBlank(const Code& code) {
  return !HoldsChar(code, Code::kNonSpace);
}

// The keyword lists as one pass needs them, read once when it starts.
struct PassKeywords {
  CompiledWords startWords;
  CompiledWords endWords;
  // The words that end a declaration section.
  CompiledWords sectionStopWords;

  explicit PassKeywords(const KeywordSource& source) {
    const KeywordLists lists = KeywordLists::ReadFrom(source);
    startWords.Assign(lists.startWords);
    endWords.Assign(lists.endWords);
    // "record", "class" and "object", the last three start words, do not end a section.
    const std::size_t startStops = lists.startWords.size() > 3 ? lists.startWords.size() - 3 : 0;
    std::vector<std::string> stopWords(
        lists.startWords.begin(),
        lists.startWords.begin() + static_cast<std::ptrdiff_t>(startStops));
    stopWords.insert(stopWords.end(), lists.endWords.begin(), lists.endWords.end());
    for (const char* word : {"interface", "finalization", "initialization", "uses",
                             "implementation", "var", "const", "type"})
      stopWords.emplace_back(word);
    sectionStopWords.Assign(stopWords);
  }
};

// The code of one line at a time; a line's code never changes during a pass (writing only
// changes leading spaces), so asking for the same line again costs nothing.
class CodeOfLine {
 public:
  const Code& Take(const TWorkLines& lines, std::ptrdiff_t i) {
    if (i != index_) {
      code_ = &reader_.Read(lines.Original(i), lines.ReadableAfter(i));
      index_ = i;
    }
    return *code_;
  }

 private:
  LineCodeReader reader_;
  const Code* code_ = nullptr;
  std::ptrdiff_t index_ = -1;
};

std::ptrdiff_t IndentSection(TWorkLines& lines, std::ptrdiff_t start, long long level,
                             const PassKeywords& keywords, CodeOfLine& codeOfLine) {
  lines.Write(start, level);
  const std::ptrdiff_t last = lines.Count() - 1;
  for (std::ptrdiff_t i = start + 1; i < last; ++i) {
    if (HoldsAnyOf(codeOfLine.Take(lines, i), keywords.sectionStopWords)) return i;
    lines.Write(i, level + 1);
  }
  return start + 1;
}

class IndentationPass {
 public:
  IndentationPass(PassState& state, const KeywordSource& keywords, const ProgressFn& progress)
      : state_(state), keywords_(keywords), progress_(progress) {}

  void Run(std::string_view text, bool keptText) {
    state_.BlockStack.Clear();
    state_.PendingRestore = 0;
    if (keptText) {
      state_.WorkLines.Borrow(text);
    } else {
      state_.WorkLines.Assign(text);
    }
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
  void TakeCode(std::ptrdiff_t i) { code_ = &codeOfLine_.Take(state_.WorkLines, i); }

  // Moves i over multi-line comments, declaration sections and blank lines to the line to
  // treat. False when a declaration section ran past the last line.
  bool Examine(std::ptrdiff_t& i) {
    for (;;) {
      state_.LastExaminedIndex = i;
      if (progress_) progress_(i);
      TakeCode(i);
      bool moved = false;
      if (HoldsChar(*code_, Code::kOpenBrace)) {
        // A comment that does not close on this line: pass over the lines up to its "}".
        for (;;) {
          const bool closes = HoldsChar(*code_, Code::kCloseBrace);
          if (i >= last_) break;
          ++i;
          TakeCode(i);
          moved = true;
          if (closes) break;
        }
      }
      while (Holds(*code_, kVar) || Holds(*code_, kConst) || Holds(*code_, kType)) {
        i = IndentSection(state_.WorkLines, i, indentLevel_, keywords_, codeOfLine_);
        moved = true;
        if (i > last_) return false;
        TakeCode(i);
      }
      while (IsBlank(*code_) && i < last_) {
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
    firstStart_ = FirstWord(startScan_, keywords_.startWords);
    firstEnd_ = FirstWord(endScan_, keywords_.endWords);
    return firstStart_ >= 0 && firstEnd_ >= 0;
  }

  // Starts `scan` on the line's code and takes its first word; most lines hold no word of a
  // list, and their signature says so before any scan starts.
  int FirstWord(SectionWordScan& scan, const CompiledWords& words) const {
    const std::uint64_t candidates = words.Candidates(code_->signature);
    if (words.Blankable() && candidates == 0) return -1;
    scan.ResetOnLoweredCode(code_->text, candidates, words);
    return scan.TakeOne();
  }

  void TreatPlainLine() {
    TBlockStack& blockStack = state_.BlockStack;
    int openers = 0;
    for (int k = firstStart_; k >= 0; k = startScan_.TakeOne()) {
      blockStack.Push(SectionCode(k));
      ++openers;
    }
    indentLevel_ += openers;
    if (openers == 2 && Holds(*code_, kBegin) && HoldsOneLineOpener()) {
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
    for (const Word& word : kOneLineOpeners)
      if (Holds(*code_, word)) return true;
    return false;
  }

  // "end else", "end finally", "end except": written like the closing end.
  void TreatMixedLine() {
    if (Holds(*code_, kEnd) &&
        (Holds(*code_, kFinally) || Holds(*code_, kElse) || Holds(*code_, kExcept))) {
      state_.BlockStack.DropLastMarker();
      indentLevel_ -= 1;
    }
  }

  // Turns the openers on top of the block stack into this line's level and the level of
  // the lines after it.
  void Settle() {
    TBlockStack& stack = state_.BlockStack;
    long long& pending = state_.PendingRestore;
    const bool statementEnds = HoldsChar(*code_, Code::kSemicolon);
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
  CodeOfLine codeOfLine_;
  const Code* code_ = nullptr;  // the code of the line in work
  SectionWordScan startScan_;
  SectionWordScan endScan_;
  int firstStart_ = -1;
  int firstEnd_ = -1;
};

}  // namespace

void RunIndentationPass(PassState& state, std::string_view text, const KeywordSource& keywords,
                        const ProgressFn& progress) {
  IndentationPass(state, keywords, progress).Run(text, false);
}

void RunIndentationPassOnKeptText(PassState& state, std::string_view text,
                                  const KeywordSource& keywords, const ProgressFn& progress) {
  IndentationPass(state, keywords, progress).Run(text, true);
}

std::ptrdiff_t IndentDeclarationSection(TWorkLines& lines, std::ptrdiff_t start, long long level,
                                        const KeywordSource& keywords) {
  CodeOfLine codeOfLine;
  return IndentSection(lines, start, level, PassKeywords(keywords), codeOfLine);
}

}  // namespace tabrosa
