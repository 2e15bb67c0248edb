// A made text kept the first time while it is small, and made again when it is not, or when
// its first making was stopped.
#include "commandline/kept_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabrosa::cli {
namespace {

struct Collected final : TextSink {
  bool Take(std::string_view piece) override {
    text += piece;
    return text.size() < stopAfter;
  }
  std::string text;
  std::size_t stopAfter = std::string::npos;  // answers false once it has this many bytes
};

TEST(KeptText, IsMadeAgainOnlyWhenItWasNotKeptWhole) {
  struct Case {
    std::string name;
    std::string text;
    std::size_t limit;
    std::size_t firstStopsAfter;  // the first sink stops the making there
    int madeTimes;                // over three makings
  };
  const std::vector<Case> cases = {
      {"small", "abcdef", 6, std::string::npos, 1},
      {"empty", "", 0, std::string::npos, 1},
      {"over the limit", "abcdef", 5, std::string::npos, 3},
      {"first making stopped", "abcdef", 100, 2, 2},
  };
  for (const Case& c : cases) {
    int made = 0;
    const TextMaker maker = [&](TextSink& sink) {
      ++made;
      // In pieces of two bytes, so that the limit falls inside the text.
      for (std::size_t at = 0; at < c.text.size(); at += 2)
        if (!sink.Take(std::string_view(c.text).substr(at, 2))) return false;
      return true;
    };
    KeptText kept(maker, c.limit);
    Collected first;
    first.stopAfter = c.firstStopsAfter;
    const bool firstEnded = kept.Make(first);
    EXPECT_EQ(firstEnded, c.firstStopsAfter == std::string::npos) << c.name;
    for (int again = 0; again < 2; ++again) {
      Collected later;
      EXPECT_TRUE(kept.Make(later)) << c.name;
      EXPECT_EQ(later.text, c.text) << c.name;
    }
    EXPECT_EQ(made, c.madeTimes) << c.name;
    EXPECT_EQ(kept.Held(), c.text.size() <= c.limit) << c.name;
  }
}

// A sink that stops a text handed on from memory stops it there too.
TEST(KeptText, AKeptTextStopsWhenTheSinkDoes) {
  const TextMaker maker = [](TextSink& sink) { return sink.Take("abc"); };
  KeptText kept(maker, 10);
  Collected first;
  ASSERT_TRUE(kept.Make(first));
  Collected stopping;
  stopping.stopAfter = 1;
  EXPECT_FALSE(kept.Make(stopping));
}

}  // namespace
}  // namespace tabrosa::cli
