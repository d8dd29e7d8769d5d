// The autopilot panel's two layers: each button pressed through the aircraft, called out first
// in the air with the crew running; the autopilot's engage and the speed knob; and mivra5's watch
// on the autopilot, the flight directors and the autothrottle.
#include <string>
#include <vector>

#include "tests/guidance/autopilot_fixture.h"

namespace talvorn::host {
namespace {

using Done = std::vector<std::string>;

// Tests that press buttons loop over these two names and compare the name again wherever the
// layers are expected to differ.
const char* const kLayers[] = {"mivra5", "mivra41"};

TEST_F(Guidance, EachLayerListsItsAreasInThePanelsOrderWithTheHandCursorAndLeftClicks) {
  for (const char* gauge : {"mivra5", "mivra41", "mivra38"}) {
    SCOPED_TRACE(gauge);
    const auto areas = host().mouse_areas(gauge);
    const auto& labels = sim::area_labels(gauge);
    // A different count stops the test here, because the loop uses the same i for both lists.
    // Comparing by index also makes the order of the areas part of the check.
    ASSERT_EQ(areas.size(), labels.size());
    for (std::size_t i = 0; i < areas.size(); ++i) {
      SCOPED_TRACE(labels[i].label);
      EXPECT_EQ(areas[i].x, labels[i].x);
      EXPECT_EQ(areas[i].y, labels[i].y);
      EXPECT_EQ(areas[i].width, labels[i].width);
      EXPECT_EQ(areas[i].height, labels[i].height);
      EXPECT_EQ(areas[i].cursor, 5);
      EXPECT_EQ(areas[i].flags, 0x20000000u);
    }
  }
  const auto mivra5 = host().elements("mivra5");
  ASSERT_EQ(mivra5.size(), 2u) << "the picture and the tick element";
  EXPECT_EQ(mivra5[0].resource, 0x2100);
  EXPECT_EQ(mivra5[1].kind, abi::kText);
  EXPECT_EQ(mivra5[1].x, 15);
  EXPECT_EQ(mivra5[1].y, 40);
  EXPECT_EQ(mivra5[1].width, 520);
  EXPECT_EQ(mivra5[1].font, "Courier New");
  EXPECT_TRUE(mivra5[1].hidden);
  EXPECT_EQ(mivra5[1].text, "0.00");
  const auto mivra41 = host().elements("mivra41");
  ASSERT_EQ(mivra41.size(), 1u) << "the picture alone";
  EXPECT_EQ(mivra41[0].resource, 0x2400);
}

// The buttons whose click is a call and a command, as the panel labels them.
struct PanelButton {
  const char* label;
  const char* call;
  const char* call_in_his_phases;  // 9800 (his takeoff) and 75000 (his approach)
  int command;                     // 0: none
};
// Only LNAV and HDG SEL change their call in phases 9800 and 75000, and CHECKED is the one row
// without a command.
const PanelButton kButtons[] = {
    {"N1", "mcp\\n1", "mcp\\n1", 9},
    {"SPD", "mcp\\speed", "mcp\\speed", 10},
    {"VNAV", "mcp\\vnav", "mcp\\vnav", 15},
    {"LNAV", "mcp\\lnav", "mcp\\lnav2", 14},
    {"FL CH", "mcp\\flch", "mcp\\flch", 16},
    {"HDG HOLD", "mcp\\hdghold", "mcp\\hdghold", 12},
    {"HDG SEL", "mcp\\hdgsel", "mcp\\hdgsel2", 13},
    {"ALT HOLD", "mcp\\althold", "mcp\\althold", 11},
    {"V/S", "mcp\\vs", "mcp\\vs", 20},
    {"B/CRS", "mcp\\backcourse", "mcp\\backcourse", 17},
    {"LOC", "ldg\\armingloc", "ldg\\armingloc", 18},
    {"APP", "ldg\\ArmingApp", "ldg\\ArmingApp", 19},
    {"CHECKED", "mcp\\seen", "mcp\\seen", 0},
};

// One host serves all combinations and only fly() advances it, so the buttons of one pass are
// clicked within a single update. The call depends on air and phase, the command does not: LNAV in
// the air at modex 9800 gives "say mcp\lnav2" and then "cmd 14 1", on the ground just "cmd 14 1".
TEST_F(Guidance, EachButtonIsCalledInTheAirWithTheCrewRunningThenPressedWhetherCalledOrNot) {
  for (const char* layer : kLayers)
    for (const bool air : {false, true})
      for (const int modex : {0, 9000, 9800, 75000}) {
        fly(air, modex);
        for (const PanelButton& b : kButtons) {
          const bool only_mivra5 = std::string(b.label) == "CHECKED";
          // mivra41 has no CHECKED button, and click() fails the test for a label it cannot find.
          if (only_mivra5 && std::string(layer) == "mivra41") continue;
          SCOPED_TRACE(std::string(layer) + " " + b.label + (air ? " in the air" : " on the ground") +
                       " modex " + std::to_string(modex));
          Done expected;
          // At modex 0 this also picks call_in_his_phases, which has no effect because the next
          // line then adds no call.
          const char* call = modex == 9000 ? b.call : b.call_in_his_phases;
          if (air && modex != 0) expected.push_back(std::string("say ") + call);
          if (b.command != 0) expected.push_back("cmd " + std::to_string(b.command) + " 1");
          const std::size_t from = mark();
          ASSERT_TRUE(click(layer, b.label));
          EXPECT_EQ(done_since(from), expected);
        }
      }
  // Clicked by coordinates, since click() would itself report a failure for a label the layer
  // lacks.
  EXPECT_FALSE(host().click("mivra41", 358 + 9, 47 + 7)) << "mivra41 has no area where mivra5 says checked";
}

TEST_F(Guidance, AutopilotEngageActsOnlyWhileTheAutopilotIsOff) {
  struct Case {
    const char* what;
    bool air;
    int state;
    Done expected;
  };
  const Case kCases[] = {
      {"off, in the air", true, 0, {"say mcp\\apon", "cmd 2 1"}},
      {"off, on the ground", false, 0, {"cmd 2 1"}},
      {"disconnected", true, 1, {}},
      {"engaged", true, 2, {}},
      {"state 3", true, 3, {}},
  };
  for (const char* layer : kLayers)
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(layer) + " " + c.what);
      // A fresh host for each case, so nothing a layer remembers from the previous click reaches
      // this one.
      board();
      host().set_behaviour("autopilot", false);
      // Set before fly(), whose one update lets the layer read the state before the click.
      set_record(record::autopilot_state, c.state);
      fly(c.air, 9000);
      const std::size_t from = mark();
      ASSERT_TRUE(click(layer, "A/P ENGAGE"));
      EXPECT_EQ(done_since(from), c.expected);
    }
}

// The autopilot behaviour stays on here, so the state changes through the panel's own command 2
// and not through a value written by the test.
TEST_F(Guidance, TheEngagedAutopilotTakesNoSecondEngage) {
  for (const char* layer : kLayers) {
    SCOPED_TRACE(layer);
    board();
    fly(true, 9000);
    // Taken once, before both clicks, so anything the second click did would appear as an extra
    // entry.
    const std::size_t from = mark();
    ASSERT_TRUE(click(layer, "A/P ENGAGE"));
    host().tick();  // the aircraft engages; the layer reads it at this update
    ASSERT_TRUE(click(layer, "A/P ENGAGE"));
    EXPECT_EQ(done_since(from), (Done{"say mcp\\apon", "cmd 2 1"}));
  }
}

// The layers part when the mode leaves 4 after an intervention: with modes 4 then 5, mivra5 still
// sends the clear that was due, while mivra41 intervenes again. Before the crew is started, both
// clear at each click whatever the mode.
TEST_F(Guidance, TheSpeedKnobAlternatesOnlyWhileTheAutothrottleModeIs4) {
  struct Case {
    const char* what;
    int modex;
    std::vector<int> modes;  // the autothrottle mode at each click
    Done mivra5, mivra41;    // what each layer does over the clicks
  };
  // The knob sends its command before the phrase, the reverse of the other buttons, and the lists
  // are compared in order.
  const Done press = {"cmd 8 1", "say mcp\\speedi"}, clear = {"cmd 8 0", "say mcp\\speedc"};
  // Flattens the parts in order: press and clear become "cmd 8 1", "say mcp\speedi", "cmd 8 0",
  // "say mcp\speedc".
  auto join = [](std::initializer_list<Done> parts) {
    Done all;
    for (const Done& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  const Case kCases[] = {
      {"mode 4: intervention and clear alternate", 9000, {4, 4, 4},
       join({press, clear, press}), join({press, clear, press})},
      {"another mode: every click an intervention", 9000, {5, 5, 5},
       join({press, press, press}), join({press, press, press})},
      {"4 then 5: mivra5 clears, mivra41 presses", 9000, {4, 5},
       join({press, clear}), join({press, press})},
      {"crew not started: always clear", 0, {4, 4, 5},
       join({clear, clear, clear}), join({clear, clear, clear})},
  };
  for (const Case& c : kCases)
    for (const char* layer : kLayers) {
      SCOPED_TRACE(std::string(layer) + ": " + c.what);
      // The alternation has to start from a new host: the first case ends on an intervention,
      // which would leave a clear due at the next run's first click.
      board();
      fly(false, c.modex);  // the knob has no air check
      const std::size_t from = mark();
      for (const int mode : c.modes) {
        set_record(record::autoflight_mode, mode);
        // The layer needs this update to read the new mode; without it the click would act on the
        // mode before.
        host().tick();
        ASSERT_TRUE(click(layer, "SPEED KNOB"));
      }
      EXPECT_EQ(done_since(from), std::string(layer) == "mivra5" ? c.mivra5 : c.mivra41);
    }
}

// mivra5's watch: the record's fields set update by update, what the first officer says.
struct Watch {
  bool air;
  int modex;
  // In the order of the rows: {false, 9000, 1, 1, 1, 2, ...} is on the ground in phase 9000,
  // autopilot state 1, flight director on, autothrottle armed, autothrottle mode 2.
  int autopilot, flight_director, autothrottle_arm, autothrottle_mode;
  const char* said;  // at this update, or null
};

class AutoflightWatch : public Guidance {
 protected:
  // Plays one row per update on the same host, so what the watch remembers carries from row to
  // row. Moving, adding or dropping a row can change what later rows should expect.
  void run(const std::vector<Watch>& updates) {
    host().set_behaviour("autopilot", false);
    for (std::size_t i = 0; i < updates.size(); ++i) {
      const Watch& w = updates[i];
      SCOPED_TRACE("update " + std::to_string(i + 1));
      set_record(record::autopilot_state, w.autopilot);
      set_record(record::flight_director, w.flight_director);
      set_record(record::autothrottle_arm, w.autothrottle_arm);
      set_record(record::autoflight_mode, w.autothrottle_mode);
      const std::size_t from = mark();
      // The fields are written before this call because it runs the row's single update, the one
      // in which the watch must notice them.
      fly(w.air, w.modex);
      // done_since() lists commands as well as phrases, so a row with null also demands that no
      // command was sent.
      EXPECT_EQ(done_since(from), w.said ? Done{std::string("say ") + w.said} : Done{});
    }
  }
};

// The first call uses up the disconnect. State 1 after state 2 in the fourth row stays silent,
// while state 1 after 3 or 0 is called again.
TEST_F(AutoflightWatch, TheDisconnectIsCalledOnceAndReArmedBy0Or3ButNot2) {
  run({
                              {false, 9000, 1, 1, 1, 2, "mcp\\apoff"},  // no air check
                              {false, 9000, 1, 1, 1, 2, nullptr},
                              {false, 9000, 2, 1, 1, 2, nullptr},
                              {false, 9000, 1, 1, 1, 2, nullptr},        // 2 did not re-arm it
                              {false, 9000, 3, 1, 1, 2, nullptr},
                              {false, 9000, 1, 1, 1, 2, "mcp\\apoff"},  // 3 did
                              {false, 9000, 0, 1, 1, 2, nullptr},
                              {true, 9000, 1, 1, 1, 2, "mcp\\apoff"},   // and 0
                              {true, 9000, 0, 1, 1, 2, nullptr},
                              {true, 0, 1, 1, 1, 2, nullptr},            // the crew not started
                          });
}

// A change met on the ground or before the crew is started is not lost: the seventh row is silent
// at modex 0 and the eighth calls the same "off" at 9000, and the "on" of the ninth row is called
// in the tenth, once in the air.
TEST_F(AutoflightWatch, FlightDirectorsAreCalledOnInTheAirOnlyAfterTheirOffCall) {
  run({
                              {false, 9000, 0, 0, 1, 2, nullptr},  // off on the ground: no call
                              {true, 9000, 0, 1, 1, 2, nullptr},   // on in the air: no off call before it
                              {true, 9000, 0, 0, 1, 2, "mcp\\fdoff"},
                              {true, 9000, 0, 0, 1, 2, nullptr},
                              {true, 9000, 0, 1, 1, 2, "mcp\\fdon"},
                              {true, 9000, 0, 1, 1, 2, nullptr},
                              {true, 0, 0, 0, 1, 2, nullptr},      // the crew not started
                              {true, 9000, 0, 0, 1, 2, "mcp\\fdoff"},
                              {false, 9000, 0, 1, 1, 2, nullptr},  // back on, on the ground
                              {true, 9000, 0, 1, 1, 2, "mcp\\fdon"},
                          });
}

// What counts is the arm value against the last call, not the moment it changes. Arm 0 waits
// through modes 1 and 3 and is called at mode 2; the last "off" waits through the ground and modex
// 0 rows in the same way.
TEST_F(AutoflightWatch, TheAutothrottleIsHeldInModes1And3AndCalledWhenTheModeLeavesThem) {
  run({
                              {true, 9000, 0, 1, 0, 1, nullptr},
                              {true, 9000, 0, 1, 0, 3, nullptr},
                              {true, 9000, 0, 1, 0, 2, "mcp\\atoff"},
                              {true, 9000, 0, 1, 0, 2, nullptr},
                              {true, 9000, 0, 1, 1, 1, nullptr},   // armed in mode 1: held
                              {true, 9000, 0, 1, 1, 4, "mcp\\aton"},
                              {true, 9000, 0, 1, 5, 4, nullptr},   // any nonzero arm is armed
                              {false, 9000, 0, 1, 0, 4, nullptr},  // off on the ground
                              {true, 0, 0, 1, 0, 4, nullptr},      // the crew not started
                              {true, 9000, 0, 1, 0, 4, "mcp\\atoff"},
                          });
}

// Each half leaves one layer out of the panel, so whatever is seen or absent can be put down to
// the layer that is loaded.
TEST_F(Guidance, OnlyMivra5WatchesTheAutoflightAndOnlyItSends379AtEachFreshPostInstall) {
  board({"mivra1", "mivra41"});
  host().set_behaviour("autopilot", false);
  set_record(record::autopilot_state, 1);
  set_record(record::flight_director, 0);
  fly(true, 9000);
  host().tick(3);
  EXPECT_TRUE(host().events(EventKind::Phrase).empty()) << "mivra41 watches nothing";
  // Other gauges may send commands, so only those marked as coming from mivra41 count against it.
  for (const Event& e : host().events(EventKind::Command))
    EXPECT_NE(e.module, "mivra41") << "mivra41 sends nothing at post-install: " << e.code;

  board({"mivra1", "mivra5"});
  // Counts over the whole transcript since board(), so the expected numbers are running totals.
  auto sent_379 = [&] {
    int n = 0;
    for (const Event& e : host().events(EventKind::Command)) n += e.code == 379 && e.value == 1 ? 1 : 0;
    return n;
  };
  EXPECT_EQ(sent_379(), 1);
  host().reload_panel();
  EXPECT_EQ(sent_379(), 2) << "once more after the first-draw reset";
  // This update makes the difference: the reload straight after board() sent 379 again, the one
  // after a further update leaves the total at 2.
  host().tick();
  host().reload_panel();
  EXPECT_EQ(sent_379(), 2);
}

}  // namespace
}  // namespace talvorn::host
