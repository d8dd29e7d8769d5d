// The broadcast gauge: its two variables and the St. Elmo's fire animation.
#include <gtest/gtest.h>

#include "host/host.h"

namespace talvorn::host {
namespace {

// Loads the broadcast gauge alone and drives it through shared variables, the aircraft record and
// ticks. SetUp spends one tick on the first draw, so the tests count their updates from an idle
// animation. They write startelmobroad, tick, and read the fire element, whose result is the
// picture number.
class Broadcast : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.load("mivra52")) << host.last_error();
    host.tick();  // first draw
  }
  ElementView fire() { return host.elements("mivra52")[1]; }
  Host host;
};

TEST_F(Broadcast, OwnsTheRequestAndThePushbackMirror) {
  EXPECT_EQ(host.variable("startelmobroad"), 0);
  EXPECT_EQ(host.variable("pbshare"), 0);
  EXPECT_TRUE(host.events(EventKind::Command).empty());
  EXPECT_EQ(host.events(EventKind::Session).size(), 1u);
}

TEST_F(Broadcast, RequestIsDroppedWhileTheAircraftDoesNotAllowIt) {
  host.aircraft().set(record::autobrake, 0);
  host.set_variable("startelmobroad", 1);
  host.tick();
  EXPECT_EQ(host.variable("startelmobroad"), 0);
  EXPECT_TRUE(fire().hidden);
}

// With eight pictures of five ticks, tick 40 still shows picture 7 and tick 41 shows picture 0
// again.
TEST_F(Broadcast, AnimationStepsEveryFiveTicksAndWrapsAfterFortyOne) {
  host.aircraft().set(record::autobrake, 4);
  host.set_variable("startelmobroad", 1);
  std::vector<int> pictures;
  for (int n = 0; n < 45; ++n) {
    host.tick();
    EXPECT_FALSE(fire().hidden);
    EXPECT_TRUE(fire().bright);
    pictures.push_back(static_cast<int>(fire().result));
  }
  const std::vector<int> expected = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4,
                                     4, 4, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7, 0, 0, 0, 0, 0};
  EXPECT_EQ(pictures, expected);
}

// Had the count resumed, 12 + 6 = 18 ticks would show picture 3; picture 1 proves a fresh start.
TEST_F(Broadcast, StoppingHidesAtOnceAndTheNextStartBeginsAtTheFirstPicture) {
  host.aircraft().set(record::autobrake, 4);
  host.set_variable("startelmobroad", 1);
  host.tick(12);
  EXPECT_EQ(fire().result, 2);
  host.set_variable("startelmobroad", 0);
  host.tick();
  EXPECT_TRUE(fire().hidden);
  host.set_variable("startelmobroad", 1);
  host.tick(6);
  EXPECT_EQ(fire().result, 1);
}

// The value 2 neither stops nor restarts the count: 3 + 4 = 7 ticks give picture 1, while a pause
// or a restart would give 0.
TEST_F(Broadcast, OtherValuesLeaveTheAnimationAsItWas) {
  host.aircraft().set(record::autobrake, 4);
  host.set_variable("startelmobroad", 1);
  host.tick(3);
  host.set_variable("startelmobroad", 2);
  host.tick(4);
  EXPECT_FALSE(fire().hidden);
  EXPECT_EQ(fire().result, 1) << "still counting: frame 7";
}

}  // namespace
}  // namespace talvorn::host
