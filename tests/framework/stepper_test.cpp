// Numbers set by clicking a display: left steps down, right up, within the bounds.
#include <gtest/gtest.h>

#include "framework/stepper.h"

namespace talvorn {
namespace {

constexpr abi::u32 kLeft = 0x20000000, kRight = 0x80000000, kLeftRelease = 0x00020000;

TEST(Stepper, StepsDownOnLeftAndUpOnRightWithinItsBounds) {
  struct Case {
    abi::i32 value;
    abi::u32 flags;
    abi::i32 after;
  };
  constexpr Bounds bounds{1, 5};
  // Both bounds are inclusive: 2 steps down to 1 and 4 up to 5, while a click at either end
  // changes nothing. A left release, both clicks at once and no flags all leave 3 as it is.
  const Case cases[] = {
      {3, kLeft, 2},  {3, kRight, 4},  {1, kLeft, 1},           {2, kLeft, 1},  {5, kRight, 5},
      {4, kRight, 5}, {3, kLeftRelease, 3}, {3, kLeft | kRight, 3}, {3, 0, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(stepped(c.value, bounds, c.flags), c.after) << c.value << " with flags " << std::hex << c.flags;
}

TEST(Stepper, ABoundOfZeroHoldsAtZero) {
  EXPECT_EQ(stepped(0, {0, 71}, kLeft), 0);
  EXPECT_EQ(stepped(71, {0, 71}, kRight), 71);
  // One below the top still moves, so 71 itself can be reached.
  EXPECT_EQ(stepped(70, {0, 71}, kRight), 71);
}

}  // namespace
}  // namespace talvorn
