// The first officer's takeoff: the captain's calls on the step button, the first officer's
// rotation and climb-out calls, and the release back to the crew's climb phase.
#include <utility>

#include "tests/firstofficer/fo_fixture.h"

namespace talvorn::host {
namespace {

// Flies the gauge mivra32 from the runway to the after-takeoff checklist and checks what is said,
// sent and shown. The captain's clicks on the step button are counted: 1 to 7 are the takeoff
// calls, 8 and 9 the checklist, and 10 the release. Between them the tests move height, speed,
// gear, flaps and pitch to draw the first officer's own calls. line_up() has to come first, since
// it picks the flap setting the later calls depend on.
constexpr Box kStep{19, 38, 96, 28}, kRollMode{130, 37, 72, 28}, kClose{52, 5, 113, 27};
constexpr int kPitchInput = 65762, kPitchStep = 65694;
constexpr int kVref = 140, kField = 13;
// Elements: 0 background, 1 step label, 2 roll-mode text.
constexpr int kStepLabel = 1, kRollText = 2;

class Takeoff : public FirstOfficer {
 protected:
  const char* gauge() const override { return "mivra32"; }

  // Lined up on the runway: gear down, flap handle out, the lever at the takeoff detent.
  void line_up(bool flaps5) {
    // The crew's flap choice and the lever must agree: 1 goes with detent 2 for flaps 5, 0 with
    // detent 3 for flaps 15.
    host.set_variable("flap", flaps5 ? 1 : 0);
    host.set_token(60, 1);
    host.set_token(74, kField + 0.7);
    host.set_token(331, 1);
    host.set_token(329, 1);
    host.aircraft().set(record::flap_detent, std::int8_t(flaps5 ? 2 : 3));
    host.aircraft().set(record::vref, kVref);
    host.tick();
  }
  void step(int updates = 1) {
    ASSERT_TRUE(click(kStep));
    host.tick(updates);
  }
  // The climb: each change given one update to be heard.
  void climb(double feet_above_field, double knots_above_vref) {
    // Height and speed are both in place before the tick, so one update sees them together.
    host.set_token(74, kField + feet_above_field);
    host.set_token(61, kVref + knots_above_vref);
    host.tick();
  }
  // The confirmation comes on the update after the one that saw the lever move.
  void set_lever(int detent) {
    host.aircraft().set(record::flap_detent, std::int8_t(detent));
    host.tick(2);
  }
  std::string label() const { return host.elements(gauge())[kStepLabel].text; }
  // Returns the whole element rather than its text, because tests also ask whether it is hidden.
  ElementView roll_text() const { return host.elements(gauge())[kRollText]; }
  // Keeps only the pitch steps; the rotation's own key event has another code and is left out.
  std::vector<int> pitch_steps_since(std::size_t from) const {
    std::vector<int> values;
    for (const Sent& s : key_events_since(from))
      if (s.code == kPitchStep) values.push_back(s.value);
    return values;
  }

  // Takeoff to the after-takeoff checklist, the first officer's calls made as the aircraft climbs
  // and the captain moves the gear and flaps.
  void fly_to_clean(bool flaps5) {
    line_up(flaps5);
    EXPECT_EQ(label(), "P-CTRL");
    // The long wait after the first call leaves time for "set60" to follow it. The 45 updates
    // after the others outlast the 41 before the N1 command.
    for (int call = 1; call <= 6; ++call) step(call == 1 ? 110 : 45);
    // Airborne before the seventh click, which is the positive-rate call.
    host.set_token(60, 0);
    step();
    host.set_token(331, 0);  // gear up
    host.tick();
    climb(401, 10);
    climb(1001, 15);
    climb(1501, 21);
    // At flaps 5 the lever is already at detent 2, so there is nothing to move and no confirmation
    // to expect.
    if (!flaps5) set_lever(2);
    climb(1801, 41);
    set_lever(1);
    climb(2201, 61);
    set_lever(0);
    // The flap handle fully in brings the first after-takeoff line, "ato1".
    host.set_token(329, 0);
    host.tick();
  }
};

const std::vector<std::string> kCaptainsCalls = {"fot\\control",  "fot\\set60", "fot\\stab", "fot\\thrustset",
                                                 "fot\\80knots",  "fot\\v1",    "fot\\vr",   "fot\\posrate"};

TEST_F(Takeoff, FlapsFifteenFromTheCaptainsCallsToTheReleaseYes) {
  const std::size_t from = mark();
  fly_to_clean(false);
  std::vector<std::string> expected = kCaptainsCalls;
  for (const char* s : {"fot\\gearupca", "fot\\hdg", "fot\\fo1000", "fot\\f5", "fot\\f5ca", "fot\\f1", "fot\\f1ca",
                        "fot\\fin", "fot\\finca", "fot\\ato1"})
    expected.push_back(s);
  EXPECT_EQ(said_since(from), expected);
  // The phase stays at 9800 until the release is answered; only then does it become 9000.
  EXPECT_EQ(var("mode"), 9800);
  EXPECT_EQ(var("cstate"), 1);

  // The sequence begin at the first call, the N1 button 41 updates after the second.
  const auto sent = commands_since(from);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].code, 400);
  EXPECT_EQ(sent[0].value, 0);
  EXPECT_EQ(sent[1].code, 9);
  EXPECT_EQ(sent[1].value, 1);
  // Index 2 is "stab": "set60" comes between the first and second of the captain's calls.
  const auto stab = events_since(from, EventKind::Phrase)[2];
  EXPECT_EQ(sent[1].update, stab.update + 41);

  EXPECT_TRUE(roll_text().hidden) << "after the 1000-ft call, until the release question";
  step();
  EXPECT_EQ(label(), "AT - FL");
  step();
  EXPECT_EQ(label(), "YES");
  EXPECT_FALSE(roll_text().hidden);
  EXPECT_EQ(roll_text().text, "NO");
  const std::size_t release = mark();
  step();
  EXPECT_EQ(said_since(release), std::vector<std::string>{"fot\\relyes"});
  EXPECT_EQ(var("mode"), 9000);
  EXPECT_FALSE(window_open());
  EXPECT_EQ(label(), "");
  host.set_window_open(21000, true);
  // This is click 11. The window was reopened only so that the click could land.
  step(20);
  EXPECT_EQ(said_since(release).size(), 1u) << "counts past 10 do nothing";
}

TEST_F(Takeoff, FlapsFiveMakesNoFlapsFiveCallOrConfirmation) {
  const std::size_t from = mark();
  fly_to_clean(true);
  std::vector<std::string> expected = kCaptainsCalls;
  for (const char* s : {"fot\\gearupca", "fot\\hdg", "fot\\fo1000", "fot\\f1", "fot\\f1ca", "fot\\fin", "fot\\finca",
                        "fot\\ato1"})
    expected.push_back(s);
  EXPECT_EQ(said_since(from), expected);
}

TEST_F(Takeoff, TheRollModeButtonChangesTheCallAndAfterCountEightAnswersNo) {
  line_up(false);
  // Chosen before the first call, so LNAV is in force when the climb passes 400 ft.
  ASSERT_TRUE(click(kRollMode));
  host.tick();
  EXPECT_EQ(roll_text().text, "LNAV");
  for (int call = 1; call <= 7; ++call) step(call == 1 ? 110 : 45);
  host.set_token(60, 0);
  climb(401, 0);
  step();  // count 8
  const std::size_t from = mark();
  // The same button has two uses: up to count 8 it switches the roll mode, and at count 9 it
  // answers no to the release.
  ASSERT_TRUE(click(kRollMode));  // at count 8: only the choice changes
  host.tick();
  EXPECT_EQ(said_since(from), std::vector<std::string>{});
  EXPECT_EQ(roll_text().text, "HDG");
  EXPECT_EQ(var("mode"), 9800);
  EXPECT_TRUE(window_open());
  step();  // count 9: the release question
  ASSERT_TRUE(click(kRollMode));
  host.tick();
  EXPECT_EQ(said_since(from), (std::vector<std::string>{"fot\\atc2", "fot\\releaseno"}));
  EXPECT_EQ(var("mode"), 9000);
  EXPECT_FALSE(window_open());
  // Searches the whole transcript from position 0: switching back to HDG at count 8 must not bring
  // a late heading call.
  for (const std::string& s : said_since(0)) EXPECT_NE(s, "fot\\hdg") << "LNAV was chosen when it was called";
}

TEST_F(Takeoff, ClickingAheadIsCaughtUpInOrderAndTheCloseBarOnlyCloses) {
  line_up(false);
  const std::size_t from = mark();
  EXPECT_FALSE(click(kStep, abi::kMouseRightSingle)) << "left clicks only";
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(click(kStep));
  // One update speaks all three waiting calls. "set60" is absent because it needs more updates
  // after the first call.
  host.tick();
  EXPECT_EQ(said_since(from), (std::vector<std::string>{"fot\\control", "fot\\stab", "fot\\thrustset"}));
  EXPECT_EQ(label(), "80");
  ASSERT_TRUE(click(kClose));
  EXPECT_FALSE(window_open());
  EXPECT_EQ(var("mode"), 9800);
}

TEST_F(Takeoff, TheRotationThenEachPitchStepOnceAsThePitchRises) {
  line_up(false);
  for (int call = 1; call <= 5; ++call) step(call == 1 ? 110 : 45);
  std::size_t from = mark();
  // Pitch grows more negative as the nose rises; -13.9 is just short of the first step at -14.0,
  // so the VR click sends the rotation alone.
  host.set_token(78, -13.9);
  step();  // VR
  auto keys = key_events_since(from);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].code, kPitchInput);
  EXPECT_EQ(keys[0].value, -10000);
  struct Stage {
    double pitch;
    std::vector<int> steps;
  };
  // Each stage lists what is new at that pitch: -15.5 passes two steps at once, -18.2 passes none.
  // The last two, -30.0 and back to 0.0, show that no step is left over or sent twice.
  const Stage stages[] = {{-13.9, {}},       {-14.0, {-6000}}, {-15.5, {-4000, -4000}}, {-18.2, {}},
                          {-19.4, {-2000}}, {-20.1, {0}},     {-21.7, {4000}},         {-22.3, {6000}},
                          {-30.0, {}},      {0.0, {}}};
  for (const Stage& s : stages) {
    from = mark();
    host.set_token(78, s.pitch);
    host.tick();
    EXPECT_EQ(pitch_steps_since(from), s.steps) << s.pitch;
  }
  from = mark();
  step(100);
  EXPECT_TRUE(key_events_since(from).empty()) << "the rotation once";
}

TEST_F(Takeoff, APitchThatJumpsPassesSeveralStepsInOneUpdate) {
  line_up(false);
  for (int call = 1; call <= 5; ++call) step(call == 1 ? 110 : 45);
  host.set_token(78, -15.0);
  const std::size_t from = mark();
  step();
  // The same three steps as in the gradual rise, but in another order: -6000, which came first
  // there at -14.0, comes last here. The order is part of the check.
  EXPECT_EQ(pitch_steps_since(from), (std::vector<int>{-4000, -4000, -6000}));
  for (const Sent& s : key_events_since(from)) EXPECT_EQ(s.update, host.now()) << "all in the VR update";
}

}  // namespace
}  // namespace talvorn::host
