// The crew menu (mivra12), the event-record button (mivra25), the CABIN SECURE light (mivra11)
// and the left/right scale (mivra53, both builds).
#include <cmath>

#include "tests/panels/panels_fixture.h"

namespace talvorn::host {
namespace {

// The crew menu's buttons, from the top, as the panel's layout places them.
const Box kSetup{10, 39, 74, 27}, kOxygen{15, 72, 69, 24}, kBrief{13, 103, 72, 24}, kSeatBelt{13, 133, 72, 27},
    kKnee{14, 168, 68, 23}, kNonNormal{14, 199, 71, 24}, kTiller{13, 229, 71, 26};
constexpr int kOpen = 66507, kClose = 66508;
// Elements of the menu: 0 picture, 1 the lit column, 2 to 8 the labels from the top, 9 the tick.
constexpr int kLitColumn = 1, kSetupLabel = 2, kOxygenLabel = 3, kTickElement = 9;

class CrewMenu : public Panels {
 protected:
  void SetUp() override { fly({"mivra1", "mivra12"}); }
  std::vector<ElementView> menu() { return host().elements("mivra12"); }
};

// One row: the state set up before the click, the button's box, and what the click must send and
// say. `modex` is set as a gauge variable and `on_ground` as token 60; an empty `keys` means that
// the click sends no key event.
struct MenuClick {
  const char* what;
  Box box;
  int modex, on_ground;
  bool setup_first;
  int open_window;  // a window already open, 0 for none
  std::vector<std::pair<int, int>> keys;
  const char* phrase;  // said, or null
};

TEST_F(CrewMenu, EachButtonTogglesItsWindowOrActsAndBriefWaitsForSetup) {
  // A row with the button's own window already open expects the close event in place of the open
  // one. BRIEF picks 9400 on the ground and 14000 in the air. The second button changes its job
  // above phase 30: 30 still opens 11000, 31 opens 12000, and -1 opens 12000 too because, read as
  // unsigned, it is a very large number.
  const MenuClick kCases[] = {
      {"BRIEF before any SETUP", kBrief, 0, 1, false, 0, {}, nullptr},
      {"BRIEF on the ground", kBrief, 0, 1, true, 0, {{kOpen, 9400}}, nullptr},
      {"BRIEF in the air", kBrief, 0, 0, true, 0, {{kOpen, 14000}}, nullptr},
      {"BRIEF with the departure page open", kBrief, 0, 1, true, 9400, {{kClose, 9400}}, nullptr},
      {"OXYGEN, crew not started", kOxygen, 0, 1, false, 0, {{kOpen, 11000}}, nullptr},
      {"OXYGEN at phase 30", kOxygen, 30, 1, false, 0, {{kOpen, 11000}}, nullptr},
      {"FO COM at phase 31", kOxygen, 31, 1, false, 0, {{kOpen, 12000}}, nullptr},
      {"FO COM at phase -1 (unsigned)", kOxygen, -1, 1, false, 0, {{kOpen, 12000}}, nullptr},
      {"OXYGEN with the masks open", kOxygen, 0, 1, false, 11000, {{kClose, 11000}}, nullptr},
      {"SETUP", kSetup, 0, 1, false, 0, {{kOpen, 9000}}, nullptr},
      {"SETUP with ground operations open", kSetup, 0, 1, false, 9000, {{kClose, 9000}}, nullptr},
      {"S.BELT with the labels hidden", kSeatBelt, 0, 1, false, 0, {}, "misc\\seatbeltca"},
      {"KNEE B.", kKnee, 0, 1, false, 0, {{65876, 0}}, nullptr},
      {"N-NORM", kNonNormal, 0, 1, false, 0, {{kOpen, 34000}}, nullptr},
      {"TILLER", kTiller, 0, 1, false, 0, {{kOpen, 35000}}, nullptr},
      {"TILLER a second time", kTiller, 0, 1, false, 35000, {{kClose, 35000}}, nullptr},
  };
  for (const MenuClick& c : kCases) {
    SCOPED_TRACE(c.what);
    // A new simulator for each row, so that a SETUP click or an open window from the row before
    // cannot change the result.
    fly({"mivra1", "mivra12"});
    host().set_variable("modex", c.modex);
    host().set_token(60, c.on_ground);
    host().tick();
    if (c.setup_first) {
      // This click opens window 9000 and so sends a key event of its own; it has to come before
      // the mark, or it would be counted with the event under test.
      ASSERT_TRUE(click("mivra12", kSetup));
    }
    if (c.open_window != 0) host().set_window_open(c.open_window, true);
    const auto from = mark();
    // The click must be taken even where nothing follows from it: BRIEF before SETUP expects true
    // here and empty lists below.
    EXPECT_TRUE(click("mivra12", c.box)) << "the area takes the click";
    EXPECT_EQ(keys_since(from), c.keys);
    EXPECT_EQ(phrases_since(from), c.phrase ? std::vector<std::string>{phrase(c.phrase)} : std::vector<std::string>{});
  }
}

TEST_F(CrewMenu, AnAreaTakesClicksUpToItsEdgePixelsOnly) {
  // SETUP's box starts at 10, 39 and is 74 by 27, so its last pixel is 10 + 74 - 1 = 83 across and
  // 39 + 27 - 1 = 65 down. The clicks refused below lie one pixel outside: 9 and 84 across, 66 and
  // 38 down.
  EXPECT_TRUE(host().click("mivra12", 10, 39));
  EXPECT_TRUE(host().click("mivra12", 83, 65));
  EXPECT_FALSE(host().click("mivra12", 9, 50));
  EXPECT_FALSE(host().click("mivra12", 84, 50));
  EXPECT_FALSE(host().click("mivra12", 40, 66)) << "between SETUP and OXYGEN";
  EXPECT_FALSE(host().click("mivra12", 40, 38));
}

TEST_F(CrewMenu, LabelsHiddenUntilSetupAndAfterASetupBeforeTheFirstDraw) {
  fly({"mivra1", "mivra12"}, {}, false);
  ASSERT_TRUE(click("mivra12", kSetup));  // before the first draw: its reset closes the menu again
  host().tick(2);
  auto m = menu();
  EXPECT_FALSE(m[kSetupLabel].hidden);
  EXPECT_TRUE(m[kSetupLabel].bright);
  EXPECT_EQ(m[kSetupLabel].text, "SETUP");
  for (int i = kOxygenLabel; i < kTickElement; ++i) EXPECT_TRUE(m[i].hidden) << i;
  const auto from = mark();
  click("mivra12", kBrief);
  EXPECT_TRUE(keys_since(from).empty()) << "BRIEF waits for SETUP";

  ASSERT_TRUE(click("mivra12", kSetup));
  host().tick();
  m = menu();
  const char* const kLabels[] = {"SETUP", "OXYGEN", "BRIEF", "S.BELT", "KNEE B.", "N-NORM", "TILLER"};
  const int kY[] = {46, 76, 109, 139, 174, 204, 235};
  // The labels are elements 2 to 8 in the order of `kLabels`, so element 2 + i must carry text i:
  // i = 3 is element 5, S.BELT at y 139.
  for (int i = 0; i < 7; ++i) {
    const ElementView& label = m[kSetupLabel + i];
    SCOPED_TRACE(kLabels[i]);
    EXPECT_EQ(label.text, kLabels[i]);
    EXPECT_FALSE(label.hidden);
    EXPECT_TRUE(label.bright);
    EXPECT_EQ(label.x, 20);
    EXPECT_EQ(label.y, kY[i]);
    EXPECT_EQ(std::make_pair(label.width, label.height), std::make_pair(82, 19));
    EXPECT_EQ(label.font, "Arial");
    EXPECT_EQ(label.weight, 400);
    EXPECT_EQ(label.colour, 0xFFFFFFu);
  }
  EXPECT_TRUE(m[kTickElement].hidden);
  EXPECT_EQ(std::make_pair(m[kTickElement].x, m[kTickElement].y), std::make_pair(82, 280));
}

TEST_F(CrewMenu, OxygenOrFirstOfficerByThePhaseAndTheColumnLitWithThePanel) {
  click("mivra12", kSetup);
  const std::pair<int, const char*> kPhases[] = {{0, "OXYGEN"}, {30, "OXYGEN"}, {31, "FO COM"}, {-1, "FO COM"}};
  for (const auto& [modex, label] : kPhases) {
    host().set_variable("modex", modex);
    host().tick();
    EXPECT_EQ(menu()[kOxygenLabel].text, label) << modex;
  }
  // Lit for the value 1 alone: 2 leaves the column dark just as 0 does, so a plain test for
  // non-zero would not do.
  const std::pair<int, bool> kLighting[] = {{1, true}, {0, false}, {2, false}};
  for (const auto& [lighting, lit] : kLighting) {
    host().aircraft().set(record::panel_lighting, lighting);
    host().tick();
    EXPECT_EQ(!menu()[kLitColumn].hidden, lit) << lighting;
    EXPECT_EQ(menu()[kLitColumn].bright, lit) << lighting;
  }
}

// The watchdog frees a sound status that has stayed up for more than 200 updates in a row.
class Watchdog : public CrewMenu {
 protected:
  std::vector<std::uint64_t> cleared() {
    std::vector<std::uint64_t> at;
    for (const Event& e : host().events(EventKind::StatusCleared)) {
      EXPECT_EQ(e.module, "mivra12");
      at.push_back(e.update);
    }
    return at;
  }
};

// The limit has to be passed, not just reached: after 200 busy updates the count is not yet over
// 200, and the next update, 201 after the start, clears.
TEST_F(Watchdog, ClearsTheStatusOnThe201stBusyUpdateOnly) {
  const auto start = host().now();
  host().sound().set_stuck(true);
  host().tick(200);
  EXPECT_TRUE(cleared().empty()) << "200 busy updates";
  host().tick();
  EXPECT_EQ(cleared(), std::vector<std::uint64_t>{start + 201});
  EXPECT_FALSE(host().sound().playing(host().now() + 1));
}

// 300 busy updates in total do not clear, because the silent one in between splits them into two
// runs of 150. Another 51 bring the second run to 150 + 51 = 201.
TEST_F(Watchdog, ASilentUpdateStartsTheCountAgain) {
  host().sound().set_stuck(true);
  host().tick(150);
  host().sound().set_stuck(false);
  host().tick();
  host().sound().set_stuck(true);
  host().tick(150);
  EXPECT_TRUE(cleared().empty());
  host().tick(51);
  EXPECT_EQ(cleared().size(), 1u) << "201 busy updates since the silent one";
}

TEST_F(Watchdog, CountsFromZeroAfterItCleared) {
  host().sound().set_stuck(true);
  host().tick(201);
  ASSERT_EQ(cleared().size(), 1u);
  const auto first = cleared()[0];
  host().sound().set_stuck(true);  // it sticks again at once
  host().tick(200);
  EXPECT_EQ(cleared().size(), 1u);
  host().tick();
  // The second clear needs a full 201 updates of its own. A count kept after the first clear would
  // have cleared again at the very next update.
  EXPECT_EQ(cleared(), (std::vector<std::uint64_t>{first, first + 201}));
}

// --- mivra25: the event-record button.

TEST_F(Panels, EventRecordClosesItsWindowThenOpensTheRecordPage) {
  fly({"mivra1", "mivra13", "mivra25"});
  host().set_window_open(13000, true);
  const auto from = mark();
  // One pixel left of the box, which starts at 40. It falls after the mark, so the list of keys
  // below also proves that this click sends nothing.
  EXPECT_FALSE(host().click("mivra25", 39, 40));
  EXPECT_TRUE(click("mivra25", Box{40, 5, 193, 78}));
  EXPECT_EQ(keys_since(from), (std::vector<std::pair<int, int>>{{66508, 13000}, {66507, 30000}}));
  EXPECT_FALSE(host().window_open(13000));
  EXPECT_TRUE(host().window_open(30000));

  host().aircraft().set(record::panel_lighting, 1);  // mivra13 copies it into `lighton`
  // Two updates, so that the value reaches the button whichever gauge runs first in an update: one
  // to copy it into `lighton`, one to read it there.
  host().tick(2);
  EXPECT_TRUE(host().elements("mivra25")[1].bright);
  host().aircraft().set(record::panel_lighting, 0);
  host().tick(2);
  EXPECT_TRUE(host().elements("mivra25")[1].hidden);
}

// --- mivra11: CABIN SECURE.

TEST_F(Panels, CabinSecureLitOnlyWhileTheCabinIsReportedSecure) {
  fly({"mivra1", "mivra11"});
  EXPECT_TRUE(host().mouse_areas("mivra11").empty());
  for (const auto& [cstate, picture] : {std::pair{0, 0}, {1, 1}, {2, 0}}) {
    host().set_variable("cstate", cstate);
    host().tick();
    EXPECT_EQ(host().elements("mivra11")[1].result, picture) << cstate;
  }
}

// --- mivra53: the scale.

constexpr int kSetSetting = 66818, kCentre = 66816, kStartUp = 66322;

class Scale : public Panels {
 protected:
  // The value of the last 0x10502 sent.
  std::optional<int> last_setting() {
    std::optional<int> value;
    for (const Event& e : host().events(EventKind::KeyEvent))
      if (e.code == kSetSetting) value = e.value;
    return value;
  }
  std::vector<std::uint64_t> start_up_updates() {
    std::vector<std::uint64_t> at;
    for (const Event& e : host().events(EventKind::KeyEvent))
      if (e.code == kStartUp) {
        EXPECT_EQ(e.value, 0);
        at.push_back(e.update);
      }
    return at;
  }
  void fly_adjustable() {
    // Starts an empty simulator, because fly loads a gauge by its name alone and this build has to
    // come from another folder. It is still called mivra53, so the tests address both builds
    // alike.
    fly({}, {}, false);
    ASSERT_TRUE(host().load("mivra53", "", 0, "talvorn\\767\\adjustable\\mivra53")) << host().last_error();
    host().start();
    host().tick();
  }
};

TEST_F(Scale, SendsTheSettingReadBackLimitedTo17000AtEveryUpdate) {
  fly({"mivra53"});
  host().tick();  // the start-up burst is over
  host().set_behaviour("scale", false);  // the test sets token 615 itself
  // The rows fit a factor of 300, cut toward zero and then limited: 1.0033 x 300 = 300.99 gives
  // 300, -0.0033 x 300 = -0.99 gives 0, and 56.67 x 300 = 17001 gives 17000.
  const std::pair<double, int> kCases[] = {{1.0033, 300}, {-1.0033, -300}, {56.67, 17000},
                                           {100, 17000},  {-100, -17000},  {-0.0033, 0}};
  for (const auto& [token, sent] : kCases) {
    host().set_token(615, token);
    const auto from = mark();
    host().tick();
    EXPECT_EQ(keys_since(from), (std::vector<std::pair<int, int>>{{kSetSetting, sent}})) << token;
  }
}

TEST_F(Scale, StartUpBurstOfTwentyInTheFirstTwoUpdatesNoneAfterAReload) {
  fly({"mivra53"}, {}, false);
  host().tick(5);
  std::vector<std::uint64_t> expected(10, 1);
  expected.insert(expected.end(), 10, 2);
  EXPECT_EQ(start_up_updates(), expected) << "at the first update and again after the first draw";
  host().reload_panel();
  host().tick(5);
  // The count runs over the whole flight, so 20 means that the reload sent no further burst.
  EXPECT_EQ(start_up_updates().size(), 20u);
}

TEST_F(Scale, TheKnobFollowsTheSettingAndThePanelBuildTakesNoClick) {
  fly({"mivra53"});
  EXPECT_TRUE(host().mouse_areas("mivra53").empty());
  EXPECT_FALSE(host().click("mivra53", 100, 30));
  host().key_event(kSetSetting, 16383);  // the pilot's own control, full right
  host().tick(2);
  const ElementView knob = host().elements("mivra53")[2];
  EXPECT_EQ(knob.resource, 0x1900);
  EXPECT_DOUBLE_EQ(knob.source, 1.0);
  EXPECT_DOUBLE_EQ(knob.drawn_x, 89 + 88);
  // Each update sends back what it read, so an error of one unit would repeat and the setting
  // would creep away from 16383.
  EXPECT_EQ(last_setting(), 16383) << "the setting is kept, not drifting";
}

TEST_F(Scale, TheAdjustableBuildSetsTheSettingWhereTheScaleIsClicked) {
  fly_adjustable();
  const std::pair<int, std::optional<int>> kClicks[] = {
      {15, 15030}, {100, 7380}, {224, -3780}, {14, std::nullopt}, {225, std::nullopt}};
  for (const auto& [x, value] : kClicks) {
    const auto from = mark();
    EXPECT_EQ(host().click("mivra53", x, 36), value.has_value()) << x;
    if (value) {
      EXPECT_EQ(keys_since(from), (std::vector<std::pair<int, int>>{{kSetSetting, *value}})) << x;
    }
  }
  EXPECT_FALSE(host().click("mivra53", 100, 72)) << "below the scale's area";
  // Clicked again because the last accepted click, at 224, left -3780. Three updates then show
  // that the value read back and sent again does not pull the setting away.
  host().click("mivra53", 100, 36);
  host().tick(3);
  EXPECT_EQ(last_setting(), 7380) << "the clicked setting stays";

  const auto from = mark();
  EXPECT_TRUE(host().click("mivra53", 129, 81));
  EXPECT_TRUE(host().click("mivra53", 216, 96));
  EXPECT_EQ(keys_since(from), (std::vector<std::pair<int, int>>{{kCentre, 0}, {kCentre, 0}}));
  host().tick(2);
  EXPECT_EQ(last_setting(), 0) << "centred";
  const auto areas = host().mouse_areas("mivra53");
  ASSERT_EQ(areas.size(), 2u);
  EXPECT_EQ(areas[0].flags, 0x20800000u);
  EXPECT_EQ(areas[0].cursor, 5);
  EXPECT_EQ(areas[1].cursor, 2);
}

// --- Without the aircraft SDK.

TEST_F(Panels, WithoutTheSdkTheMenuDoesNotLoadAndTheSmallPanelsWork) {
  fly({}, Options{.aircraft_sdk = false}, false);
  EXPECT_FALSE(host().load("mivra12"));
  for (const char* gauge : {"mivra25", "mivra11", "mivra53"}) EXPECT_TRUE(host().load(gauge)) << gauge << host().last_error();
  host().start();
  host().tick(2);
  host().set_window_open(13000, true);
  EXPECT_TRUE(click("mivra25", Box{40, 5, 193, 78}));
  EXPECT_TRUE(host().window_open(30000));
  int settings = 0;
  for (const Event& e : host().events(EventKind::KeyEvent)) settings += e.code == kSetSetting ? 1 : 0;
  // One setting for each of the two updates. The start-up events have another code and are not
  // counted.
  EXPECT_EQ(settings, 2) << "the scale keeps its setting in step";
}

}  // namespace
}  // namespace talvorn::host
