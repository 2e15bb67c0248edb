#include "engine/plain/indentation_pass.h"

#include <string>

#include "engine/plain/declaration_section.h"
#include "engine/plain/line_scanner.h"

namespace tabrosa::plain {

namespace {

// One pass over the lines: the step functions below are its steps, in their order.
class IndentationPass {
 public:
  IndentationPass(PassState& state, const KeywordLists& keywords, FormatProgress* progress)
      : state_(state), keywords_(keywords), progress_(progress) {}

  // Start, then the main loop: examine, classify, treat, settle and write each line.
  void Run() {
    state_.BlockStack.clear();
    state_.PendingRestore = 0;
    indentLevel_ = 0;
    last_ = static_cast<std::ptrdiff_t>(state_.WorkLines.size()) - 1;
    i_ = -1;
    while (i_ < last_) {
      ++i_;
      if (indentLevel_ < 0) indentLevel_ = 0;
      // A declaration keyword on the last line hands over past the end: nothing is left.
      if (!Examine()) break;
      if (IsMixed()) {
        TreatMixedLine();
      } else {
        TreatPlainLine();
      }
      Settle();
      Write();
    }
    // End: the caller takes WorkLines as they stand.
  }

 private:
  // Examination: cycles of showing and taking the code, passing over a comment that spans
  // lines, handing declaration sections over and passing over blank lines, until a cycle
  // moves the line index no more. False when a declaration section answers one past the last
  // line.
  bool Examine() {
    for (;;) {
      ShowAndTakeCode();
      const std::ptrdiff_t before = i_;
      PassOverMultiLineComment();
      if (!HandOverDeclarationSections()) return false;
      PassOverBlankLines();
      if (i_ == before) return true;  // nothing moved on: this is the line to treat
    }
  }

  // Shows the line index as progress, then takes the line's code.
  void ShowAndTakeCode() {
    if (progress_ != nullptr) progress_->LineExamined(i_);
    TakeCode();
  }

  void TakeCode() { code_ = StripCommentsAndStrings(state_.WorkLines[Index(i_)]); }

  // A "{" without its "}" on the line: the lines up to the one holding "}" keep their text.
  void PassOverMultiLineComment() {
    if (!HoldsChar('{')) return;
    for (;;) {
      const bool closes = HoldsChar('}');
      if (i_ >= last_) return;
      ++i_;
      TakeCode();
      if (closes) return;
    }
  }

  // A line holding "var", "const" or "type" goes to IndentDeclarationSection, which writes
  // the section and answers where the pass goes on (always further on). False when that is
  // past the last line.
  bool HandOverDeclarationSections() {
    while (HoldsWord("var") || HoldsWord("const") || HoldsWord("type")) {
      i_ = IndentDeclarationSection(state_, i_, indentLevel_, keywords_);
      if (i_ > last_) return false;
      TakeCode();
    }
    return true;
  }

  // Blank lines keep their text.
  void PassOverBlankLines() {
    while (TrimLeadingSpaces(code_).empty() && i_ < last_) {
      ++i_;
      TakeCode();
    }
  }

  // Classification: a mixed line holds a word of each list.
  bool IsMixed() const {
    std::string startCopy = code_;
    std::string endCopy = code_;
    return IsSectionStart(startCopy, keywords_) == 1 && IsSectionEnd(endCopy, keywords_) == -1;
  }

  // A plain line: the opener scan, the one-line merge and the closer scan.
  void TreatPlainLine() {
    // Opener scan.
    std::string openers = code_;
    int openerCount = 0;
    while (TakeSectionStart(openers, keywords_, state_.BlockStack) == 1) {
      indentLevel_ += 1;
      ++openerCount;
    }
    // One-line merge: "if ... then begin" and the like.
    if (openerCount == 2 && HoldsWord("begin") &&
        (HoldsWord("if") || HoldsWord("with") || HoldsWord("for") || HoldsWord("else") ||
         HoldsWord("while"))) {
      state_.BlockStack.resize(state_.BlockStack.size() - 2);
      state_.BlockStack += PendingMarker;
      state_.BlockStack += BlockMarker;
      indentLevel_ -= 1;
      state_.PendingRestore += 1;
    }
    // Closer scan.
    std::string closers = code_;
    while (TakeSectionEnd(closers, keywords_, state_.BlockStack) == -1) indentLevel_ -= 1;
  }

  // A mixed line: "end else", "end finally" and "end except" close like an "end".
  void TreatMixedLine() {
    if (HoldsWord("end") && (HoldsWord("finally") || HoldsWord("else") || HoldsWord("except"))) {
      DropLastMarker(state_.BlockStack);
      indentLevel_ -= 1;
    }
  }

  // Settling: the top of the block stack becomes the level of this line and the next.
  void Settle() {
    std::string& stack = state_.BlockStack;
    long long& pending = state_.PendingRestore;
    const bool holdsSemicolon = HoldsChar(';');
    while (!stack.empty()) {
      const char top = stack.back();
      if (top == ForSection || (top == ElseSection && !holdsSemicolon)) {
        GrantNextLine();
        return;
      }
      if (top == ElseSection) {  // with ";"
        indentLevel_ -= 1;
        stack.pop_back();
      } else if (top == PendingMarker) {
        pending -= 1;
        stack.pop_back();
      } else if (top == WhileSection || top == IfSection || top == WithSection) {
        if (!holdsSemicolon) {
          GrantNextLine();
          return;
        }
        indentLevel_ -= 1;
        pending = 0;
        stack.pop_back();
      } else if (top == ExceptSection || top == FinallySection) {
        indentLevel_ -= 1;
        pending += 1;
        stack.back() = PendingMarker;
        stack += BlockMarker;
        return;
      } else if (top == InitializationSection || top == FinalizationSection) {
        indentLevel_ -= 1;
        pending += 1;
        stack.pop_back();
        DropLastMarker(stack);
        stack += PendingMarker;
        stack += BlockMarker;
        return;
      } else if (top == TrySection) {
        indentLevel_ -= 1;
        pending += 1;
        stack.pop_back();
      } else if (top == BeginSection || top == CaseSection || top == RepeatSection) {
        indentLevel_ -= 1;
        pending += 1;
        stack.back() = BlockMarker;
        return;
      } else {  // BlockMarker, or a section without a code
        return;
      }
    }
  }

  // The opener on top of the block stack governs the next line only: this line stays at the
  // level before it, the next gets one more, taken back when the PendingMarker that replaces
  // the opener comes to the top again.
  void GrantNextLine() {
    indentLevel_ -= 1;
    state_.PendingRestore += 1;
    state_.BlockStack.back() = PendingMarker;
  }

  // Write: the new indentation, then the line without its leading spaces.
  void Write() {
    std::string& line = state_.WorkLines[Index(i_)];
    line = IndentString(indentLevel_) + TrimLeadingSpaces(line);
    indentLevel_ += state_.PendingRestore;
    state_.PendingRestore = 0;
  }

  bool HoldsWord(std::string_view word) const { return FindWord(word, code_) > 0; }
  bool HoldsChar(char c) const { return code_.find(c) != std::string::npos; }
  static std::size_t Index(std::ptrdiff_t i) { return static_cast<std::size_t>(i); }

  PassState& state_;
  const KeywordLists& keywords_;
  FormatProgress* progress_;
  long long indentLevel_ = 0;
  std::ptrdiff_t last_ = -1;
  std::ptrdiff_t i_ = -1;  // the line in work
  std::string code_;       // its code
};

}  // namespace

void RunIndentationPass(PassState& state, const KeywordLists& keywords, FormatProgress* progress) {
  IndentationPass(state, keywords, progress).Run();
}

}  // namespace tabrosa::plain
