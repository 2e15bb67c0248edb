#include "indentation_pass.h"

#include <array>
#include <bit>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "block_stack.h"
#include "line_code.h"
#include "section_word_scan.h"
#include "text_rules.h"
#include "work_lines.h"

namespace tabrosa::fast {
namespace {

// The words the pass itself looks for, whatever the lists say.
enum OwnWord {
  kVar,
  kConst,
  kType,
  kBegin,
  kEnd,
  kFinally,
  kElse,
  kExcept,
  kIf,
  kWith,
  kFor,
  kWhile,
  kOwnWordCount
};
constexpr std::string_view kOwnWords[] = {"var",  "const",  "type", "begin", "end", "finally",
                                          "else", "except", "if",   "with",  "for", "while"};
static_assert(std::size(kOwnWords) == kOwnWordCount);

constexpr OwnWord kOneLineOpeners[] = {kIf, kWith, kFor, kElse, kWhile};

// A line's code, with the words of each list that its signature allows (bit k for word k).
struct Code {
  const LineCode* line = nullptr;
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  std::uint64_t stop = 0;  // of the words that end a declaration section
  std::uint64_t own = 0;   // of kOwnWords
};

bool HoldsChar(const Code& code, LineCode::Char c) {
  return (code.line->chars & c) != 0;
}
bool IsBlank(const Code& code) {
  return !HoldsChar(code, LineCode::kNonSpace);
}
bool Holds(const Code& code, OwnWord word) {
  return (code.own >> word & 1) != 0 && FindLoweredWordPadded(kOwnWords[word], code.line->text) > 0;
}
bool HoldsAnyOf(const Code& code, const CompiledWords& words, std::uint64_t candidates) {
  for (; candidates != 0; candidates &= candidates - 1) {
    const auto k = static_cast<std::size_t>(std::countr_zero(candidates));
    if (FindLoweredWordPadded(words.Word(k), code.line->text) > 0) return true;
  }
  for (std::size_t k = CompiledWords::kFiltered; k < words.Size(); ++k)
    if (FindLoweredWordPadded(words.Word(k), code.line->text) > 0) return true;
  return false;
}

// The keyword lists as one pass needs them, read once when it starts.
class PassKeywords {
 public:
  CompiledWords startWords;
  CompiledWords endWords;
  CompiledWords sectionStopWords;  // the words that end a declaration section

  explicit PassKeywords(const KeywordLists& lists) {
    // "record", "class" and "object", the last three start words, do not end a section.
    const std::size_t startStops = lists.startWords.size() > 3 ? lists.startWords.size() - 3 : 0;
    std::vector<std::string> stopWords(
        lists.startWords.begin(),
        lists.startWords.begin() + static_cast<std::ptrdiff_t>(startStops));
    stopWords.insert(stopWords.end(), lists.endWords.begin(), lists.endWords.end());
    for (const char* word : {"interface", "finalization", "initialization", "uses",
                             "implementation", "var", "const", "type"})
      stopWords.emplace_back(word);
    const std::vector<std::string> ownWords(std::begin(kOwnWords), std::end(kOwnWords));

    // All four lists one after the other in one table, when they fit: then one lookup per
    // line answers for all of them.
    std::vector<std::string> all;
    const std::vector<std::string>* const parts[] = {&lists.startWords, &lists.endWords, &ownWords,
                                                     &stopWords};
    for (std::size_t part = 0; part < std::size(parts); ++part) {
      const std::vector<std::string>& list = *parts[part];
      shifts_[part] = all.size();
      masks_[part] = list.size() >= CompiledWords::kFiltered ? ~0ull : (1ull << list.size()) - 1;
      all.insert(all.end(), list.begin(), list.end());
    }
    // Signatures need to tell apart only the letter pairs of these words.
    for (std::string& word : all) LowerAsciiInPlace(word);
    pairBits_ = PairBits(all);
    startWords.Assign(lists.startWords, pairBits_);
    endWords.Assign(lists.endWords, pairBits_);
    sectionStopWords.Assign(stopWords, pairBits_);
    unified_ = all.size() <= CompiledWords::kFiltered;
    if (unified_) {
      allWords_.Assign(all, pairBits_);
    } else {
      ownWords_.Assign(ownWords, pairBits_);
    }
  }
  PassKeywords(const PassKeywords&) = delete;
  PassKeywords& operator=(const PassKeywords&) = delete;

  const PairBits& Pairs() const { return pairBits_; }

  // Fills in the candidates of `code`, whose line is set.
  void FindCandidates(Code& code) const {
    const TextSignature& signature = code.line->signature;
    if (unified_) {
      const std::uint64_t all = allWords_.Candidates(signature);
      code.start = (all >> shifts_[0]) & masks_[0];
      code.end = (all >> shifts_[1]) & masks_[1];
      code.own = (all >> shifts_[2]) & masks_[2];
      code.stop = (all >> shifts_[3]) & masks_[3];
    } else {
      code.start = startWords.Candidates(signature);
      code.end = endWords.Candidates(signature);
      code.own = ownWords_.Candidates(signature);
      code.stop = sectionStopWords.Candidates(signature);
    }
  }

 private:
  PairBits pairBits_;       // the word lists point at it
  CompiledWords ownWords_;  // when the lists do not fit in allWords_
  CompiledWords allWords_;
  bool unified_ = false;
  std::array<std::size_t, 4> shifts_{};
  std::array<std::uint64_t, 4> masks_{};
};

// The code of one line at a time; a line's code never changes during a pass (writing only
// changes leading spaces), so asking for the same line again costs nothing.
class CodeOfLine {
 public:
  explicit CodeOfLine(const PassKeywords& keywords)
      : keywords_(keywords), reader_(keywords.Pairs()) {}

  const Code& Take(const TWorkLines& lines, std::ptrdiff_t i) {
    if (i != index_) {
      code_.line = &reader_.Read(lines.Original(i), lines.ReadableAfter(i));
      keywords_.FindCandidates(code_);
      index_ = i;
    }
    return code_;
  }

 private:
  const PassKeywords& keywords_;
  LineCodeReader reader_;
  Code code_;
  std::ptrdiff_t index_ = -1;
};

std::ptrdiff_t IndentSection(TWorkLines& lines, std::ptrdiff_t start, long long level,
                             const PassKeywords& keywords, CodeOfLine& codeOfLine) {
  lines.Write(start, level);
  const std::ptrdiff_t last = lines.Count() - 1;
  for (std::ptrdiff_t i = start + 1; i < last; ++i) {
    const Code& code = codeOfLine.Take(lines, i);
    if (HoldsAnyOf(code, keywords.sectionStopWords, code.stop)) return i;
    lines.Write(i, level + 1);
  }
  return start + 1;
}

// What one pass works on.
struct PassState {
  TBlockStack BlockStack;
  long long PendingRestore = 0;
  TWorkLines WorkLines;
};

class IndentationPass {
 public:
  IndentationPass(PassState& state, const KeywordLists& keywords, FormatProgress* progress)
      : state_(state), keywords_(keywords), progress_(progress) {}

  // Re-indents state.WorkLines, which view `text`.
  void Run(std::string_view text) {
    state_.BlockStack.Clear();
    state_.PendingRestore = 0;
    state_.WorkLines.Borrow(text);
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
      if (progress_ != nullptr) progress_->LineExamined(i);
      TakeCode(i);
      bool moved = false;
      if (HoldsChar(*code_, LineCode::kOpenBrace)) {
        // A comment that does not close on this line: pass over the lines up to its "}".
        for (;;) {
          const bool closes = HoldsChar(*code_, LineCode::kCloseBrace);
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
    firstStart_ = FirstWord(startScan_, keywords_.startWords, code_->start);
    firstEnd_ = FirstWord(endScan_, keywords_.endWords, code_->end);
    return firstStart_ >= 0 && firstEnd_ >= 0;
  }

  // Starts `scan` on the line's code and takes its first word; most lines hold no word of a
  // list, and their signature says so before any scan starts.
  int FirstWord(SectionWordScan& scan, const CompiledWords& words, std::uint64_t candidates) const {
    if (words.Blankable() && candidates == 0) return -1;
    scan.ResetOnLoweredCode(code_->line->text, candidates, words);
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
    for (const OwnWord word : kOneLineOpeners)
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
    const bool statementEnds = HoldsChar(*code_, LineCode::kSemicolon);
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
  FormatProgress* progress_;
  std::ptrdiff_t last_ = -1;
  long long indentLevel_ = 0;
  CodeOfLine codeOfLine_{keywords_};
  const Code* code_ = nullptr;  // the code of the line in work
  SectionWordScan startScan_;
  SectionWordScan endScan_;
  int firstStart_ = -1;
  int firstEnd_ = -1;
};

}  // namespace

std::string FormatFast(std::string_view text, const KeywordLists& keywords,
                       const FormatOptions& options) {
  PassState state;
  IndentationPass(state, keywords, options.progress).Run(text);
  return state.WorkLines.Text(options.lineBreak);
}

}  // namespace tabrosa::fast
