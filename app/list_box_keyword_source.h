// The formatter's keyword lists as the Options window's list boxes hold them right now.
#pragma once

#include "keyword_lists.h"

class TForm2;

class TListBoxKeywordSource final : public tabrosa::KeywordSource {
 public:
  explicit TListBoxKeywordSource(const TForm2& options) : options_(options) {}

  int StartCount() const override;
  std::string StartWord(int index) const override;
  int EndCount() const override;
  std::string EndWord(int index) const override;

 private:
  const TForm2& options_;
};
