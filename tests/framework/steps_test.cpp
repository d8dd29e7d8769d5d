// The phrase pattern: say once, then act on the tick the counter passes its limit.
#include <gtest/gtest.h>

#include "framework/steps.h"

namespace talvorn {
namespace {

TEST(Step, SaysOnceWhenItsConditionHoldsAndActsOnTheTickAfterTheLimit) {
  Step step{};
  // A false condition must not use up the step, or the next call would stay silent.
  EXPECT_FALSE(say_once(step, false, "sound\\talvorn\\767\\misc\\ok.wav"));
  EXPECT_TRUE(say_once(step, true, "sound\\talvorn\\767\\misc\\ok.wav"));
  EXPECT_FALSE(say_once(step, true, "sound\\talvorn\\767\\misc\\ok.wav")) << "done-flag holds";

  int acted_at = 0;
  // Calls 1 to 20 return false and the 21st passes; the nine after it check that it does not
  // repeat.
  for (int tick = 1; tick <= 30; ++tick)
    if (counted_past(step, 20)) {
      EXPECT_EQ(acted_at, 0) << "acts once";
      acted_at = tick;
    }
  EXPECT_EQ(acted_at, 21);
  EXPECT_EQ(step.counting, 0);
  EXPECT_EQ(step.ticks, 0);
}

TEST(Step, WithoutAFollowingActionItDoesNotCount) {
  Step step{};
  say_once(step, true, "sound\\talvorn\\767\\misc\\ok.wav", false);
  // With a limit of 0 a running counter would pass on the first call.
  for (int tick = 0; tick < 5; ++tick) EXPECT_FALSE(counted_past(step, 0));
  EXPECT_EQ(step.ticks, 0);
}

}  // namespace
}  // namespace talvorn
