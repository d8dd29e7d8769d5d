// The approach briefing page: values stepped by left and right clicks within their limits, the
// texts the display shows, the briefing lines, the arrival line that starts the approach, the
// lit state and the window repair.
#include "tests/arrival/arrival_fixture.h"

namespace talvorn::host {
namespace {

using Page = Arrival;

// `clicks` holds the flags of one click each, made in order on `area`. `shows` is what `text` must
// read after one update.
struct ClickCase {
  const char* what;
  PageArea area;
  std::vector<abi::u32> clicks;
  PageText text;
  const char* shows;
};

TEST_F(Page, ValuesStepWithinTheirLimits) {
  const char* const max_autobrake = "MAX AUTO";
  // The arrival and the approach wrap round at both ends, while the runway and the autobrake stop
  // at theirs. The approach type mixes the two: one step below LDN ILS gives VISUAL, but further
  // steps up stay at VISUAL. The rows that test an upper stop click more often than the list is
  // long, for example seven clicks where five reach VISUAL.
  const ClickCase cases[] = {
      {"arrival below GENERIC wraps to the last", kArrivalValue, {kRight}, kArrivalText, "YSSY RV8"},
      {"arrival past the last wraps to GENERIC", kArrivalValue, {kRight, kLeft}, kArrivalText, "GENERIC"},
      {"arrival up", kArrivalValue, {kLeft, kLeft}, kArrivalText, "KLAX SA6"},
      {"approach below the first wraps", kApproachValue, {kRight}, kApproachText, "YSSY 34R"},
      {"approach up", kApproachValue, {kLeft, kLeft, kLeft}, kApproachText, "KLAX 24R"},
      {"approach past the last wraps", kApproachValue, {kRight, kLeft}, kApproachText, "GEN ILS"},
      {"runway stops at DRY", kRunwayValue, {kRight, kRight}, kRunwayText, "DRY"},
      {"runway up to the last and no further", kRunwayValue, {kLeft, kLeft, kLeft, kLeft, kLeft, kLeft},
       kRunwayText, "CONT -F20"},
      {"autobrake up six times stops at MAX AUTO", kAutobrakeValue, {kLeft, kLeft, kLeft, kLeft, kLeft, kLeft},
       kAutobrakeText, max_autobrake},
      {"autobrake stops at its first", kAutobrakeValue, {kRight}, kAutobrakeText, kReduced ? "1" : "0"},
      {"autobrake once up", kAutobrakeValue, {kLeft}, kAutobrakeText, kReduced ? "2" : "1"},
      {"approach type below LDN ILS gives VISUAL", kTypeValue, {kRight}, kTypeText, "VISUAL"},
      {"approach type stops at VISUAL", kTypeValue, {kLeft, kLeft, kLeft, kLeft, kLeft, kLeft, kLeft}, kTypeText,
       "VISUAL"},
      {"approach type up", kTypeValue, {kLeft}, kTypeText, "CATI ILS"},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (abi::u32 flags : c.clicks) EXPECT_TRUE(click(c.area, flags));
    // The display takes over a changed value at an update, so the text is read only after this
    // tick.
    host.tick();
    EXPECT_EQ(text(c.text), c.shows);
    // Every row counts its clicks from the starting values, which the restart brings back.
    restart();
  }
}

TEST_F(Page, TheMinimumsOffsetShowsForNonPrecisionAndCirclingOnly) {
  struct Case {
    int type;
    bool offset_shown, monitored_shown;
  };
  // The offset belongs to types 2 and 4 and the monitored text to type 3, so the two are not shown
  // together.
  const Case cases[] = {{0, false, false}, {1, false, false}, {2, true, false},
                        {3, false, true},  {4, true, false},  {5, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    set("approachtype", c.type);
    host.tick();
    EXPECT_EQ(!hidden(kOffsetText), c.offset_shown);
    EXPECT_EQ(!hidden(kMonitoredText), c.monitored_shown);
    if (c.monitored_shown) {
      EXPECT_EQ(text(kMonitoredText), "MONIT BRIEF");
    }
  }
  set("approachtype", 2);
  click(kOffsetValue);
  click(kOffsetValue);
  click(kOffsetValue, kRight);
  host.tick();
  // Each click moves the offset by 1000 ft: two up and one down go through 1000 and 2000 back to
  // 1000.
  EXPECT_EQ(text(kOffsetText), "+1000");
  // The first of these clicks reaches 0 and the other two must leave it there.
  for (int i = 0; i < 3; ++i) click(kOffsetValue, kRight);
  host.tick();
  EXPECT_EQ(text(kOffsetText), "+0") << "not below 0";
}

TEST_F(Page, AMonitoredApproachKeepsTheOffsetAndSaysSo) {
  set("approachtype", 2);
  click(kOffsetValue);
  set("approachtype", 3);
  const auto from = mark();
  // The clicks go up, down, up. If they counted, the offset would end at 2000 instead of the 1000
  // set before, so this mix shows that both directions are refused.
  for (int i = 0; i < 3; ++i) click(kOffsetValue, i == 1 ? kRight : kLeft);
  host.tick();
  EXPECT_EQ(count_said("abrief\\monitor", from), 3);
  set("approachtype", 2);
  // The offset is hidden for type 3, so the type goes back to 2 before its text can be read.
  host.tick();
  EXPECT_EQ(text(kOffsetText), "+1000");
}

TEST_F(Page, TheBriefingLinesPlayTheValueSet) {
  click(kArrivalValue, kRight);     // YSSY
  click(kApproachValue);            // GEN VIZ
  click(kRunwayValue);
  click(kRunwayValue);              // WET
  for (int i = 0; i < 6; ++i) click(kAutobrakeValue);
  const auto from = mark();
  click(kApproachLine);
  click(kRunwayLine);
  click(kAutobrakeLine);
  click(kArrivalLine);
  // No update runs between the line clicks, so the phrases come in the order of the clicks. Each
  // one follows the value set above: visual approach, wet runway, highest autobrake, Sydney
  // arrival.
  EXPECT_EQ(phrases_since(from),
            (std::vector<std::string>{"iap\\genvisual", "abrief\\wet", "abrief\\abmax", "star\\yssy"}));
  for (int i = 0; i < 6; ++i) click(kAutobrakeValue, kRight);
  click(kAutobrakeLine);
  // The lowest autobrake setting depends on kReduced: it is 1 when that is set and 0 otherwise,
  // and the phrase follows it.
  EXPECT_EQ(phrases_since(from).back(), kReduced ? "abrief\\ab1" : "abrief\\ab0");
}

// A line clicked before the display has shown a changed value still finds its phrase.
TEST_F(Page, ALineClickedRightAfterAValueClickPlaysAPhrase) {
  const auto from = mark();
  click(kArrivalValue, kRight);
  click(kArrivalLine);
  // The autobrake is already at its first value, so this click changes nothing, yet the line after
  // it must still find a phrase.
  click(kAutobrakeValue, kRight);
  click(kAutobrakeLine);
  EXPECT_EQ(phrases_since(from),
            (std::vector<std::string>{"star\\yssy", kReduced ? "abrief\\ab1" : "abrief\\ab0"}));
  EXPECT_TRUE(host.faults().empty());
}

TEST_F(Page, TheArrivalLineStartsTheApproachOnEveryClick) {
  set("green", 4);
  const auto from = mark();
  click(kArrivalLine);
  // The phase changes within the click itself, before any update, while the clearing of `green`
  // waits for the next one.
  EXPECT_EQ(var("mode"), 10000);
  EXPECT_EQ(count_sent(400, from), 1);
  host.tick();
  EXPECT_EQ(var("green"), 0) << "the clear is made at the next update";
  EXPECT_EQ(text(kPhaseText), "APP BRIEF");
  click(kArrivalLine);
  // A second click is not ignored although the approach is already under way: it sends the token
  // and plays the phrase again.
  EXPECT_EQ(count_sent(400, from), 2);
  EXPECT_EQ(count_said("star\\generic", from), 2);
}

TEST_F(Page, ThePhaseNamesAndOtherValuesKeepTheText) {
  struct Case {
    int mode;
    const char* shows;
  };
  // The order of the rows matters. The modes 5 and 9 have no name of their own, so each must leave
  // the text of the row before it: 5 keeps DESCEND from 12000, and 9 keeps MAP from 81000.
  const Case cases[] = {{9000, "CLB/CRUISE"}, {12000, "DESCEND"}, {5, "DESCEND"}, {81000, "MAP"},
                        {9, "MAP"},           {40000, "PARKING"}, {30000, "TAXI IN"}, {0, "OFF"}};
  for (const Case& c : cases) {
    set("mode", c.mode);
    host.tick();
    EXPECT_EQ(text(kPhaseText), c.shows) << c.mode;
  }
}

TEST_F(Page, LitWithThePanelAndTheWindowRepaired) {
  // The lambda fetches the element anew on each call and returns a copy, so every check sees the
  // state after the latest update.
  auto view = [&](int i) { return host.elements("mivra26").at(i); };
  EXPECT_FALSE(view(1).hidden);
  EXPECT_TRUE(view(kArrivalText).bright);
  host.aircraft().set(record::panel_lighting, 0);
  host.tick();
  EXPECT_TRUE(view(1).hidden);
  EXPECT_FALSE(view(kArrivalText).bright);
  // Without panel lighting the text only loses its brightness. It is element 1 that disappears.
  EXPECT_FALSE(view(kArrivalText).hidden);

  EXPECT_TRUE(hidden(kRepairText));
  // With the window intact the repair area does nothing, and the variable stays 0.
  click(kRepair);
  EXPECT_EQ(var("shatterglass"), 0);
  set("shatterglass", 1);
  host.tick();
  EXPECT_FALSE(hidden(kRepairText));
  EXPECT_EQ(text(kRepairText), "REPAIR WINDOW");
  click(kRepair);
  EXPECT_EQ(var("shatterglass"), 0);
  // The click clears the variable at once, but the repair text goes away only at the next update.
  host.tick();
  EXPECT_TRUE(hidden(kRepairText));
}

TEST_F(Page, TheTitleStripClosesThePage) {
  click(kTitle);
  EXPECT_FALSE(host.window_open(kPageWindow));
}

// Without the ground module the connections read 0 and drop writes: the page answers, no flow
// starts.
TEST(PageAlone, AnswersWithoutTheGroundModule) {
  // This test builds its own host instead of using the fixture, so that only these two modules are
  // loaded.
  Host host;
  ASSERT_TRUE(host.load("mivra1")) << host.last_error();
  ASSERT_TRUE(host.load("mivra26", {}, 0, kArrivalFile)) << host.last_error();
  host.start();
  host.set_window_open(14000, true);
  host.tick(2);
  EXPECT_TRUE(host.click("mivra26", 100, 55, kRight));
  EXPECT_TRUE(host.click("mivra26", 30, 54));
  host.tick();
  EXPECT_EQ(host.elements("mivra26").at(kArrivalText).text, "YSSY RV8");
  // A connection that reads 0 gives approach type 0, which is shown as LDN ILS.
  EXPECT_EQ(host.elements("mivra26").at(kTypeText).text, "LDN ILS");
  // The dropped writes must not create the variable either, so it has no value at all rather than
  // 0.
  EXPECT_FALSE(host.variable("mode").has_value());
  for (const std::string& f : host.faults()) ADD_FAILURE() << f;
}

}  // namespace
}  // namespace talvorn::host
