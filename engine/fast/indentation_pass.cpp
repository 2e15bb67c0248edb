#include "engine/fast/indentation_pass.h"

#include <bit>
#include <memory>
#include <mutex>

#include "engine/fast/block_stack.h"
#include "engine/fast/leading_spaces.h"
#include "engine/fast/line_code.h"
#include "engine/fast/pass_keywords.h"
#include "engine/fast/section_word_scan.h"
#include "engine/fast/word_search.h"
#include "engine/fast/work_lines.h"
#include "engine/keyword_lists.h"

namespace tabrosa::fast {
namespace {

class IndentationPass {
 public:
  IndentationPass(TWorkLines& lines, const PassKeywords& keywords, FormatProgress* progress)
      : workLines_(lines), last_(lines.Count() - 1), keywords_(keywords), progress_(progress) {}

  void Run() {
    std::ptrdiff_t i = -1;
    while (i < last_) {
      ++i;
      if (indentLevel_ < 0) indentLevel_ = 0;
      // A declaration keyword on the last line hands over past the end: nothing is left.
      if (!Examine(i)) break;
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
  // The code of line i and the words each list may have there. A line's code never changes
  // during a pass (writing changes only leading spaces), so asking again costs nothing.
  void TakeCode(std::ptrdiff_t i) {
    if (i == codeIndex_) return;
    code_ = &reader_.Read(WithoutLeadingSpaces(workLines_.Original(i)), workLines_.BytesAfter(i));
    possible_ = keywords_.PossibleIn(code_->letterPairs);
    codeIndex_ = i;
  }

  bool Holds(PassWord word) const {
    return (possible_.pass >> word & 1) != 0 &&
           HoldsWholeWord(code_->text, keywords_.PassWords().Word(word));
  }

  bool HoldsAnyOf(const WordList& words, WordSet possible) const {
    for (; possible != 0; possible &= possible - 1) {
      if (HoldsWholeWord(code_->text,
                         words.Word(static_cast<std::size_t>(std::countr_zero(possible)))))
        return true;
    }
    // Words beyond those a WordSet holds are always searched.
    for (std::size_t k = WordList::kMaxWords; k < words.Size(); ++k)
      if (HoldsWholeWord(code_->text, words.Word(k))) return true;
    return false;
  }

  // Examination: cycles of showing and taking the code, passing over a comment that spans
  // lines, handing declaration sections over and passing over blank lines, until a cycle
  // moves i no more. False when a declaration section answers one past the last line.
  bool Examine(std::ptrdiff_t& i) {
    for (;;) {
      ShowAndTakeCode(i);
      const std::ptrdiff_t before = i;
      PassOverMultiLineComment(i);
      if (!HandOverDeclarationSections(i)) return false;
      PassOverBlankLines(i);
      if (i == before) return true;  // nothing moved on: this is the line to treat
    }
  }

  // Shows the line index as progress, then takes the line's code.
  void ShowAndTakeCode(std::ptrdiff_t i) {
    if (progress_ != nullptr) progress_->LineExamined(i);
    TakeCode(i);
  }

  // A "{" whose "}" is not on its line: the lines up to the one holding "}" keep their text.
  void PassOverMultiLineComment(std::ptrdiff_t& i) {
    if (!code_->Holds(LineCode::kOpenBrace)) return;
    for (;;) {
      const bool closes = code_->Holds(LineCode::kCloseBrace);
      if (i >= last_) return;
      TakeCode(++i);
      if (closes) return;
    }
  }

  // A line holding "var", "const" or "type" starts a declaration section, which
  // IndentDeclarationSection writes; i moves to where it answers the pass goes on (always
  // further on). False when that is past the last line.
  bool HandOverDeclarationSections(std::ptrdiff_t& i) {
    while (Holds(kVar) || Holds(kConst) || Holds(kType)) {
      i = IndentDeclarationSection(i);
      if (i > last_) return false;
      TakeCode(i);
    }
    return true;
  }

  // Blank lines keep their text.
  void PassOverBlankLines(std::ptrdiff_t& i) {
    while (code_->IsBlank() && i < last_) TakeCode(++i);
  }

  // Declaration sections: the keyword line at the pass's level, the lines after it one level
  // deeper up to the first that holds a stop word, which is where the pass goes on (start + 1
  // when none does before the last line).
  std::ptrdiff_t IndentDeclarationSection(std::ptrdiff_t start) {
    workLines_.Write(start, indentLevel_);
    for (std::ptrdiff_t i = start + 1; i < last_; ++i) {
      TakeCode(i);
      if (HoldsAnyOf(keywords_.SectionStopWords(), possible_.sectionStop)) return i;
      workLines_.Write(i, indentLevel_ + 1);
    }
    return start + 1;
  }

  // Classification: a mixed line holds a word of each list. The first find of each scan is
  // also the first find of the treatment of a plain line, so the scans go on there.
  bool IsMixed() {
    firstStart_ = FirstWord(startScan_, possible_.start, keywords_.StartWords());
    firstEnd_ = FirstWord(endScan_, possible_.end, keywords_.EndWords());
    return firstStart_ >= 0 && firstEnd_ >= 0;
  }

  // Starts `scan` on the line's code and takes its first word. Most lines can hold no word of
  // a list at all, and their letter pairs tell so before any scan starts.
  int FirstWord(SectionWordScan& scan, WordSet possible, const WordList& words) const {
    if (possible == 0 && words.Blankable()) return -1;
    scan.Start(code_->text, possible, words);
    return scan.TakeOne();
  }

  // A plain line: the opener scan, the one-line merge and the closer scan.
  void TreatPlainLine() {
    int openers = 0;
    for (int k = firstStart_; k >= 0; k = startScan_.TakeOne()) {
      blockStack_.Push(SectionCode(k));
      ++openers;
    }
    indentLevel_ += openers;
    // "if ... then begin" and the like: one level for the block, taken back after its end.
    if (openers == 2 && Holds(kBegin) &&
        (Holds(kIf) || Holds(kWith) || Holds(kFor) || Holds(kElse) || Holds(kWhile))) {
      blockStack_.PopTop();
      blockStack_.PopTop();
      blockStack_.Push(PendingMarker);
      blockStack_.Push(BlockMarker);
      indentLevel_ -= 1;
      pendingRestore_ += 1;
    }
    for (int k = firstEnd_; k >= 0; k = endScan_.TakeOne()) {
      blockStack_.DropLastMarker();
      indentLevel_ -= 1;
    }
  }

  // A mixed line: "end else", "end finally" and "end except" close like an "end".
  void TreatMixedLine() {
    if (Holds(kEnd) && (Holds(kFinally) || Holds(kElse) || Holds(kExcept))) {
      blockStack_.DropLastMarker();
      indentLevel_ -= 1;
    }
  }

  // Settling: the top of the block stack becomes the level of this line and of the next.
  void Settle() {
    const bool holdsSemicolon = code_->Holds(LineCode::kSemicolon);
    while (!blockStack_.Empty()) {
      switch (blockStack_.Top()) {
        case ForSection:
          GrantNextLine();
          return;
        case ElseSection:
          if (!holdsSemicolon) {
            GrantNextLine();
            return;
          }
          --indentLevel_;
          blockStack_.PopTop();
          break;
        case PendingMarker:
          --pendingRestore_;
          blockStack_.PopTop();
          break;
        case WhileSection:
        case IfSection:
        case WithSection:
          if (!holdsSemicolon) {
            GrantNextLine();
            return;
          }
          --indentLevel_;
          pendingRestore_ = 0;
          blockStack_.PopTop();
          break;
        case ExceptSection:
        case FinallySection:
          --indentLevel_;
          ++pendingRestore_;
          blockStack_.ReplaceTop(PendingMarker);
          blockStack_.Push(BlockMarker);
          return;
        case InitializationSection:
        case FinalizationSection:
          --indentLevel_;
          ++pendingRestore_;
          blockStack_.PopTop();
          blockStack_.DropLastMarker();
          blockStack_.Push(PendingMarker);
          blockStack_.Push(BlockMarker);
          return;
        case TrySection:
          --indentLevel_;
          ++pendingRestore_;
          blockStack_.PopTop();
          break;
        case BeginSection:
        case CaseSection:
        case RepeatSection:
          --indentLevel_;
          ++pendingRestore_;
          blockStack_.ReplaceTop(BlockMarker);
          return;
        default:  // BlockMarker, or a section without a code
          return;
      }
    }
  }

  // The opener on top of the block stack governs the next line only: this line stays at the
  // level before it, the next gets one more, taken back when the PendingMarker that replaces
  // the opener comes to the top again.
  void GrantNextLine() {
    --indentLevel_;
    ++pendingRestore_;
    blockStack_.ReplaceTop(PendingMarker);
  }

  // Write: the level's spaces, then the line without its leading spaces.
  void Write(std::ptrdiff_t i) {
    workLines_.Write(i, indentLevel_);
    indentLevel_ += pendingRestore_;
    pendingRestore_ = 0;
  }

  TWorkLines& workLines_;
  const std::ptrdiff_t last_;  // the index of the last line
  const PassKeywords& keywords_;
  FormatProgress* progress_;
  TBlockStack blockStack_;
  long long indentLevel_ = 0;
  long long pendingRestore_ = 0;
  LineCodeReader reader_{keywords_.PairBits()};
  const LineCode* code_ = nullptr;  // of the line codeIndex_
  PossibleWords possible_;
  std::ptrdiff_t codeIndex_ = -1;
  SectionWordScan startScan_;
  SectionWordScan endScan_;
  int firstStart_ = -1;
  int firstEnd_ = -1;
};

// The lists' tables for a pass. A tree's files are formatted one after another with the same
// lists, and building the tables (some 90 KB) would take a good part of a small file's time,
// so the last ones built are kept:
// - for the whole process: the command line formats files on several threads at once, and all
//   share one build; the lock is held only to look at the entry or replace it, never while
//   tables are built. (Not one entry per thread: with MinGW-w64's threads a thread_local with
//   a destructor is destroyed after its memory is freed, and the program crashes as a thread
//   ends.)
// - one pair of lists: a caller formats with the pair its options hold, and a change of lists
//   costs one build;
// - safe: a pass holds its tables itself, so even a progress callback that formats with other
//   lists cannot pull them away; and the entry is replaced only by complete tables, so a
//   failed build leaves the entry as it was.
std::shared_ptr<const PassKeywords> KeywordsFor(const KeywordLists& lists) {
  static std::mutex entryLock;
  static KeywordLists lastLists;
  static std::shared_ptr<const PassKeywords> lastKeywords;
  {
    const std::lock_guard<std::mutex> lock(entryLock);
    if (lastKeywords != nullptr && lists == lastLists) return lastKeywords;
  }
  auto built = std::make_shared<const PassKeywords>(lists);
  const std::lock_guard<std::mutex> lock(entryLock);
  lastLists = lists;
  lastKeywords = built;
  return built;
}

}  // namespace

bool FormatFastInto(std::string_view text, const KeywordLists& keywords,
                    const FormatOptions& options, TextSink& sink, std::size_t pieceSize) {
  TWorkLines workLines(text);
  {
    const std::shared_ptr<const PassKeywords> passKeywords = KeywordsFor(keywords);
    IndentationPass(workLines, *passKeywords, options.progress).Run();
  }
  return workLines.WriteTo(options.lineBreak, sink, pieceSize);
}

}  // namespace tabrosa::fast
