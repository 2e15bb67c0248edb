// The two keyword tables of the formatter and the section codes of the start words.
//
// Their order carries meaning: a start word's index selects its section code, decides which
// word the matchers take first when a line holds several, and the declaration-section rule
// leaves the last three start words out of its stop words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tabrosa {

// Where the formatter reads its keyword lists from. The desktop program hands in its Options
// window's list boxes; everything else uses DefaultKeywordSource.
class KeywordSource {
 public:
  virtual ~KeywordSource() = default;
  virtual int StartCount() const = 0;
  virtual std::string StartWord(int index) const = 0;
  virtual int EndCount() const = 0;
  virtual std::string EndWord(int index) const = 0;
};

// The stored lists: 16 start words ("begin" ... "object") and 2 end words ("end", "until").
const std::vector<std::string>& DefaultStartWords();
const std::vector<std::string>& DefaultEndWords();

class DefaultKeywordSource final : public KeywordSource {
 public:
  int StartCount() const override;
  std::string StartWord(int index) const override;
  int EndCount() const override;
  std::string EndWord(int index) const override;
};

// A snapshot of a source's lists, for callers that read them once.
struct KeywordLists {
  std::vector<std::string> startWords;
  std::vector<std::string> endWords;

  static KeywordLists ReadFrom(const KeywordSource& source);
};

// Characters of the block stack besides the section codes.
inline constexpr char PendingMarker = '@';
inline constexpr char BlockMarker = '\x80';
// Pushed for "record", "class" and "object", which have no code: a byte the pass never acts
// on, so the settling step stops at it.
inline constexpr char UncodedSection = '#';

// The code of the start word at `index`: "bfercTtEwFiWIT"-style letters for 0 to 12,
// UncodedSection for every other index.
char SectionCode(int index);

}  // namespace tabrosa
