// The oxygen mask panel: oxygen flows while a press area is held, one loop per area, stopped in
// the update after the release or once the panel is closed.
#include <ostream>

#include "tests/cabin/cabin_fixture.h"

namespace talvorn::host {
namespace {

constexpr abi::u32 kPanel = 11000;
constexpr Box kResetTest{50, 84, 79, 80}, kMaskFoot{180, 225, 57, 69}, kTitleBar{2, 2, 407, 35},
    kWarn{120, 267, 41, 36};
constexpr int kIndicator = 2;

class Oxygen : public Cabin {
 protected:
  // restart() calls SetUp through the virtual, so every fresh host also begins with the panel open
  // and one update run on it.
  void SetUp() override {
    Cabin::SetUp();
    open(kPanel);
    host.tick();
  }
  // The oxygen panel's own events from `from` on: loops started and sounds stopped.
  std::vector<std::string> flow_since(std::size_t from) const {
    // Other gauges write to the same transcript, hence the filter on the module. A loop's name is
    // its first part, while a stopped sound's name is the event's text; both come out in
    // transcript order, as in "loop oxy2", "stop oxy2".
    std::vector<std::string> flow;
    const auto& t = host.transcript();
    for (std::size_t i = from; i < t.size(); ++i) {
      if (t[i].module != "mivra23") continue;
      if (t[i].kind == EventKind::Phrase) flow.push_back("loop " + (t[i].parts.empty() ? "" : t[i].parts[0]));
      if (t[i].kind == EventKind::SoundStopped) flow.push_back("stop " + t[i].text);
    }
    return flow;
  }
  double indicator() const { return element("mivra23", kIndicator).result; }
};

using Flow = std::vector<std::string>;

TEST_F(Oxygen, HoldingAnAreaLoopsItsFlowUntilTheUpdateAfterTheRelease) {
  struct Case {
    const char* area;
    Box box;
    const char* loop;
    int tested;
  };
  const Case cases[] = {{"RESET TEST", kResetTest, "oxy1", 0}, {"mask box foot", kMaskFoot, "oxy2", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.area);
    restart();
    open(kPanel);
    host.set_variable("oxygentested", 0);
    host.tick(36);
    const std::size_t from = mark();
    EXPECT_TRUE(flow_since(from).empty()) << "the idle panel says and records nothing";

    // No update runs between the click and the next check, so the mouse handler itself has to set
    // `oxygentested`: the mask foot turns the 0 set above into 1, the reset test leaves it 0.
    ASSERT_TRUE(click("mivra23", c.box, kLeftClick));
    EXPECT_EQ(var("oxygentested"), c.tested);
    host.tick();
    EXPECT_EQ(flow_since(from), Flow{std::string("loop ") + c.loop});
    EXPECT_EQ(indicator(), 1) << "yellow cross";
    // A hundred updates with the button down add no entry, so the loop must be started once on the
    // press and not again per update.
    host.tick(100);
    EXPECT_EQ(flow_since(from).size(), 1u) << "one sound while held";
    EXPECT_TRUE(host.sound().playing(host.now()));

    ASSERT_TRUE(click("mivra23", c.box, kLeftRelease));
    host.tick();
    EXPECT_EQ(flow_since(from), (Flow{std::string("loop ") + c.loop, std::string("stop ") + c.loop}));
    EXPECT_EQ(indicator(), 0);
    EXPECT_EQ(var("oxygentested"), c.tested);
    host.tick(36);
    EXPECT_EQ(flow_since(from).size(), 2u);
  }
}

TEST_F(Oxygen, BothAreasHeldPlayBothLoops) {
  const std::size_t from = mark();
  click("mivra23", kResetTest, kLeftClick);
  click("mivra23", kMaskFoot, kLeftClick);
  host.tick(10);
  // The reset test was pressed first, yet oxy2 starts first: the loops start in the gauge's
  // update, in its own order, and not in the click. The stops below follow the releases, since an
  // update runs after each.
  EXPECT_EQ(flow_since(from), (Flow{"loop oxy2", "loop oxy1"}));
  EXPECT_EQ(indicator(), 1);
  click("mivra23", kResetTest, kLeftRelease);
  host.tick();
  EXPECT_EQ(flow_since(from), (Flow{"loop oxy2", "loop oxy1", "stop oxy1"}));
  EXPECT_EQ(indicator(), 1) << "the other still flows";
  click("mivra23", kMaskFoot, kLeftRelease);
  host.tick();
  EXPECT_EQ(flow_since(from), (Flow{"loop oxy2", "loop oxy1", "stop oxy1", "stop oxy2"}));
}

TEST_F(Oxygen, AReleaseWithoutPressTestsTheOxygenAndPlaysNothing) {
  host.set_variable("oxygentested", 0);
  const std::size_t from = mark();
  // The release alone counts as a test of the mask, but with no press before it there is no flow
  // to start or stop, so five updates record nothing.
  ASSERT_TRUE(click("mivra23", kMaskFoot, kLeftRelease));
  EXPECT_EQ(var("oxygentested"), 1);
  ASSERT_TRUE(click("mivra23", kResetTest, kLeftRelease));
  host.tick(5);
  EXPECT_TRUE(flow_since(from).empty());
}

TEST_F(Oxygen, ClosingThePanelWhileHeldEndsTheFlow) {
  const std::size_t from = mark();
  click("mivra23", kMaskFoot, kLeftClick);
  host.tick();
  host.set_window_open(kPanel, false);  // the pointer left the area; the pilot closes the panel
  host.tick();
  EXPECT_EQ(flow_since(from), (Flow{"loop oxy2", "stop oxy2"}));
  EXPECT_EQ(indicator(), 0);
  // Closing has to drop the held state as well as stop the sound: no release came, so a state left
  // set would start oxy2 again within these ten updates.
  open(kPanel);
  host.tick(10);
  EXPECT_EQ(flow_since(from).size(), 2u) << "reopened, nothing is held";
}

TEST_F(Oxygen, TheTitleBarClosesAndTheWarningIsSaidOncePerClick) {
  const std::size_t from = mark();
  ASSERT_TRUE(click("mivra23", kWarn));
  EXPECT_EQ(phrases_since(from), std::vector<std::string>{"misc\\warnoxy"});
  EXPECT_FALSE(click("mivra23", kWarn, kLeftRelease)) << "the warning is a click, not a hold";
  ASSERT_TRUE(click("mivra23", kTitleBar));
  EXPECT_FALSE(host.window_open(kPanel));
  const auto keys = events_since(from, EventKind::KeyEvent);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].code, 66508);
  EXPECT_EQ(keys[0].value, 11000);
}

TEST_F(Oxygen, TheIndicatorShowsFlowAndNight) {
  struct Case {
    int lighton;
    bool held;
    double picture;
  };
  // The picture is 2 * lighton + held, so lit and held gives 2 + 1 = 3. The rows share one host,
  // which is why each sends a press or a release: the release in the third row ends the hold of
  // the second.
  const Case cases[] = {{0, false, 0}, {0, true, 1}, {1, false, 2}, {1, true, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "lighton " << c.lighton << " held " << c.held);
    click("mivra23", kResetTest, c.held ? kLeftClick : kLeftRelease);
    host.set_variable("lighton", c.lighton);
    host.tick();
    const ElementView icon = element("mivra23", kIndicator);
    EXPECT_EQ(icon.kind, abi::kIcon);
    EXPECT_EQ(icon.resource, 0x2100);
    EXPECT_EQ(icon.result, c.picture);
    EXPECT_FALSE(icon.hidden);
    EXPECT_EQ(icon.bright, c.lighton == 1);
    EXPECT_EQ(element("mivra23", 1).hidden, c.lighton == 0) << "the lit panel";
  }
}

}  // namespace
}  // namespace talvorn::host
