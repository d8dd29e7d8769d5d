// The flight-mode annunciation board: each button the call of its mode, at once, anywhere.
#include "tests/guidance/autopilot_fixture.h"

namespace talvorn::host {
namespace {

// Clicks the buttons of the mivra38 board and compares what the host did since a mark taken just
// before the click. The phrase checks run no update between click and comparison, so a call that
// waited for one would fail; the lighting test ticks after each change.
class ModeBoard : public Guidance {
 protected:
  // mivra13 keeps `lighton`, which the board connects and does not follow.
  void SetUp() override { board({"mivra1", "mivra13", "mivra38"}); }
};

TEST_F(ModeBoard, EachButtonSaysItsModeOnTheGroundWithTheCrewNotStarted) {
  const std::pair<const char*, const char*> kModes[] = {
      {"VP", "mode\\pvnavpath"}, {"VS", "mode\\pvnavspeed"}, {"V", "mode\\pvs"},    {"LC", "mode\\pflch"},
      {"AH", "mode\\palthold"},  {"AC", "mode\\paltcap"},    {"S", "mode\\pspeed"}, {"I", "mode\\aidle"},
  };
  for (const auto& [label, phrase] : kModes) {
    SCOPED_TRACE(label);
    const std::size_t from = mark();
    ASSERT_TRUE(click("mivra38", label));
    // The whole list is compared, so a button that did anything besides its one call would fail.
    EXPECT_EQ(done_since(from), std::vector<std::string>{std::string("say ") + phrase});
  }
}

TEST_F(ModeBoard, TwoQuickClicksStartTwoCalls) {
  const std::size_t from = mark();
  ASSERT_TRUE(click("mivra38", "AH"));
  ASSERT_TRUE(click("mivra38", "AC"));
  EXPECT_EQ(done_since(from), (std::vector<std::string>{"say mode\\palthold", "say mode\\paltcap"}));
}

TEST_F(ModeBoard, TheLitStripShowsWithThePanelLightingNotWithLighton) {
  // Fetches the element anew at each call, so each check sees the state after the latest update.
  auto strip = [&] { return host().elements("mivra38")[1]; };
  EXPECT_EQ(strip().resource, 0x2000);
  host().set_variable("lighton", 1);
  host().tick();
  EXPECT_TRUE(strip().hidden);
  host().aircraft().set(record::panel_lighting, 1);
  host().tick();
  EXPECT_FALSE(strip().hidden);
  EXPECT_TRUE(strip().bright);
  // 2 is neither off nor lit: the strip shows for the value 1, not for any non-zero one.
  host().aircraft().set(record::panel_lighting, 2);
  host().tick();
  EXPECT_TRUE(strip().hidden);
  EXPECT_FALSE(strip().bright);
}

}  // namespace
}  // namespace talvorn::host
