// How the simulator stand-in runs a gauge, checked through a probe gauge built like the crew's.
#include <gtest/gtest.h>

#include "host/host.h"

namespace talvorn::host {
namespace {

// These tests load the probe gauge into a simulator host, advance it with tick and click, and then
// read its counters back as shared variables. The fixture loads and starts the probe for each
// test, so the bodies begin before its first update; tests that need another window, file or
// option build their own Host. Click positions follow the probe's areas, each ten pixels wide from
// x 0 to 49, and the first-draw reset at the end of update 1 clears most counters, so a test ticks
// before it counts.
class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.load("probe")) << host.last_error();
    host.start();
  }
  // A variable that is not registered comes back as -999, so a missing one fails the comparison
  // instead of passing as a zero count.
  int var(const char* name) { return host.variable(name).value_or(-999); }

  Host host;
};

TEST_F(Lifecycle, FirstDrawResetRunsOnceEvenAcrossPanelReloads) {
  // The reset count lives outside the record that the reset clears, which is why it can still read
  // 1 afterwards.
  host.tick(5);
  EXPECT_EQ(var("probe_resets"), 1);
  host.reload_panel();
  host.tick(3);
  EXPECT_EQ(var("probe_resets"), 1);
  // The one-time post-install step ran at the first post-install and again at the reload that
  // followed the reset, and its flag now holds.
  EXPECT_EQ(var("probe_commands"), 1) << "the reset cleared the first count; the reload sent once more";
  // No reset has run since the flag was set, so this further post-install sends nothing.
  host.reload_panel();
  EXPECT_EQ(var("probe_commands"), 1);
}

TEST_F(Lifecycle, HiddenTickElementRunsEveryUpdate) {
  host.tick(7);
  // Reset at the end of update 1, then six more calls.
  EXPECT_EQ(var("probe_ticks"), 6);
  // Elements come in the order of the probe's chain: background 0, slider 1, tick text 2.
  const auto elements = host.elements("probe");
  ASSERT_EQ(elements.size(), 3u);
  EXPECT_TRUE(elements[2].hidden);
  EXPECT_EQ(elements[2].text, "6");
}

TEST_F(Lifecycle, SliderReturnsItsOwnSourceValue) {
  // The slider is declared on token 61 and its callback returns the source value unchanged, so the
  // token must be set before the update that reads it.
  host.set_token(61, 123.5);
  host.tick();
  EXPECT_DOUBLE_EQ(host.elements("probe")[1].result, 123.5);
  host.set_token(61, -7);
  host.tick();
  EXPECT_DOUBLE_EQ(host.elements("probe")[1].result, -7);
}

TEST_F(Lifecycle, MouseAreasTakeOnlyTheirClicks) {
  host.tick();  // the probe has no crew window of its own: it is always shown
  // The rows share one host and build on each other: two left clicks raise probe_stepped to 2 and
  // the right click lowers it to 1, so their order matters. At x 15 only a left click is accepted,
  // and x 95 lies beyond the last area.
  struct Case {
    int x;
    abi::u32 flags;
    bool taken;
    const char* variable;
    int expected;
  } cases[] = {
      {5, abi::kMouseLeftSingle, true, "probe_stepped", 1},
      {5, abi::kMouseLeftSingle, true, "probe_stepped", 2},
      {5, abi::kMouseRightSingle, true, "probe_stepped", 1},
      {15, abi::kMouseRightSingle, false, "probe_left", 0},
      {15, abi::kMouseLeftSingle, true, "probe_left", 1},
      {95, abi::kMouseLeftSingle, false, "probe_left", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host.click("probe", c.x, 5, c.flags), c.taken) << "x " << c.x;
    EXPECT_EQ(var(c.variable), c.expected) << "x " << c.x;
  }
}

TEST(HostClicks, ReachOnlyOpenWindows) {
  Host host;
  ASSERT_TRUE(host.load("probe", {}, 9000)) << host.last_error();
  host.tick();
  // The area at x 15 would take this click, but window 9000 is still closed. The final count of 1
  // shows that the refused click never reached the gauge.
  EXPECT_FALSE(host.click("probe", 15, 5));
  host.set_window_open(9000, true);
  EXPECT_TRUE(host.click("probe", 15, 5));
  EXPECT_EQ(host.variable("probe_left"), 1);
}

TEST(HostGaugeFiles, AGaugeLoadsFromAGivenFileUnderItsOwnName) {
  Host host;
  host.use_gauge_file("probe", default_sim_folder() / "Gauges" / "no such folder" / "probe.gau");
  EXPECT_FALSE(host.load("probe"));
  EXPECT_NE(host.last_error().find("no such folder"), std::string::npos) << host.last_error();
  host.use_gauge_file("probe", default_sim_folder() / "Gauges" / "talvorn" / "767" / "probe.gau");
  ASSERT_TRUE(host.load("probe", {}, 9000)) << host.last_error();
  EXPECT_TRUE(host.loaded("probe"));
}

TEST_F(Lifecycle, WindowEventsOpenAndCloseWindows) {
  host.tick();
  ASSERT_TRUE(host.click("probe", 25, 5));
  EXPECT_TRUE(host.window_open(9100));
  ASSERT_TRUE(host.click("probe", 25, 5));
  EXPECT_FALSE(host.window_open(9100));
  const auto opened = host.events(EventKind::WindowOpened);
  const auto closed = host.events(EventKind::WindowClosed);
  ASSERT_EQ(opened.size(), 1u);
  ASSERT_EQ(closed.size(), 1u);
  EXPECT_EQ(opened[0].code, 9100);
  EXPECT_EQ(opened[0].module, "probe");
  // Each toggle sends one key event, so the second belongs to the click that closed the window.
  ASSERT_EQ(host.events(EventKind::KeyEvent).size(), 2u);
  EXPECT_EQ(host.events(EventKind::KeyEvent)[1].code, 66508);
}

TEST_F(Lifecycle, UnownedVariableReadsZeroAndDropsWrites) {
  // The probe writes 5 in each update and reads it back at once. It only connects to this variable
  // and nothing registers it, so the 5 is lost.
  host.tick(3);
  EXPECT_EQ(var("probe_readback"), 0);
  EXPECT_FALSE(host.variable("probe_unowned").has_value());
}

TEST_F(Lifecycle, PhraseOutsideTheLibraryIsAFault) {
  host.tick();
  ASSERT_TRUE(host.faults().empty());
  // A phrase that is in the library goes first, as a control: it shows that playing in itself
  // raises no fault.
  host.click("probe", 45, 5);
  EXPECT_TRUE(host.faults().empty());
  host.click("probe", 35, 5);
  ASSERT_EQ(host.faults().size(), 1u);
  EXPECT_NE(host.faults()[0].find("misc\\nosuchphrase.wav"), std::string::npos) << host.faults()[0];
}

TEST_F(Lifecycle, OwnedVariablesGoAwayAtPreKill) {
  host.tick();
  EXPECT_TRUE(host.variable("probe_ticks").has_value());
  host.unload();
  EXPECT_FALSE(host.variable("probe_ticks").has_value());
  EXPECT_FALSE(host.loaded("probe"));
}

TEST(HostLoading, ReportsAGaugeThatIsNotInstalled) {
  Host host;
  EXPECT_FALSE(host.load("mivra99"));
  EXPECT_NE(host.last_error().find("mivra99"), std::string::npos) << host.last_error();
}

TEST(HostLoading, GaugesWithoutTheAircraftSdkLoadWhereItIsMissing) {
  Host host(Options{.aircraft_sdk = false});
  EXPECT_FALSE(host.load("mivra1"));
  EXPECT_NE(host.last_error().find("LVLDSDK"), std::string::npos) << host.last_error();
  // The probe declares no aircraft, so the same host can load it after refusing the other gauge.
  EXPECT_TRUE(host.load("probe")) << host.last_error();
}

}  // namespace
}  // namespace talvorn::host
