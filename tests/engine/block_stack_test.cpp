/*
 * Checks that the block stack can remove its topmost marker from beneath other characters while
 * Top, PopTop, ReplaceTop and Str still work on the right contents afterwards.
 */
#include "engine/fast/block_stack.h"

#include <gtest/gtest.h>

#include "engine/keyword_lists.h"

namespace tabrosa::fast {
namespace {

const std::string kMarker(1, BlockMarker);

TEST(BlockStackTest, DropLastMarkerReachesBeneathOtherCharacters) {
  TBlockStack stack;
  for (char c : std::string("b") + kMarker + "##" + kMarker + "#@#") stack.Push(c);
  stack.DropLastMarker();
  EXPECT_EQ(stack.Str(), "b" + kMarker + "###@#");
  stack.DropLastMarker();
  EXPECT_EQ(stack.Str(), "b###@#");
  stack.DropLastMarker();  // no marker left: unchanged
  EXPECT_EQ(stack.Str(), "b###@#");
}

TEST(BlockStackTest, TopSkipsTheHoleOfARemovedMarker) {
  TBlockStack stack;
  stack.Push('i');
  stack.Push(BlockMarker);
  stack.DropLastMarker();
  ASSERT_FALSE(stack.Empty());
  EXPECT_EQ(stack.Top(), 'i');
  // The replacement must be recorded as a marker too, or the last DropLastMarker would not find it
  // and empty the stack.
  stack.ReplaceTop(BlockMarker);
  stack.Push('@');
  stack.PopTop();
  EXPECT_EQ(stack.Top(), BlockMarker);
  stack.DropLastMarker();
  EXPECT_TRUE(stack.Empty());
  EXPECT_EQ(stack.Str(), "");
}

TEST(BlockStackTest, PoppingAMarkerKeepsTheMarkerListInStep) {
  TBlockStack stack;
  stack.Push(BlockMarker);
  stack.Push('x');
  stack.Push(BlockMarker);
  stack.PopTop();  // the upper marker leaves by the top
  // A leftover entry for the popped marker would keep the lower one from being removed.
  stack.DropLastMarker();
  EXPECT_EQ(stack.Str(), "x");
}

}  // namespace
}  // namespace tabrosa::fast
