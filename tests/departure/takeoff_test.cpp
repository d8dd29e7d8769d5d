// The takeoff roll and the climb-out: the captain's presses, the first officer's calls and what
// the crew does with the aircraft, at their updates.
#include "tests/departure/departure_fixture.h"

namespace talvorn::host {
namespace {

// Codes of key events, kept unsigned; the loops below cast an event's code to the same type before
// comparing.
constexpr abi::u32 kThrustAdvance = 0x10040, kGearUp = 0x1021F, kLnavItem = 0x10311, kFlaps5 = 0x1003F,
                   kFlaps1 = 0x1003D, kFlapsUp = 0x1003B;
// Codes of aircraft commands, a separate set from the key events above. kLnav is a command and
// kLnavItem a key event, and the crew can use both for one LNAV request.
constexpr int kToga = 177, kGearLeverOff = 507, kHeadingSelect = 13, kLnav = 14, kVnav = 15, kClimbThrust = 83,
              kAutopilot = 2, kSeatBelts = 511;

// Starts each test in the roll, phase 110, on the ground. The helpers must be called in flight
// order: lift_off() enters 120, to_climb_phase() goes from there to 7000, and press_to() counts on
// in 7000.
class Takeoff : public Departure {
 protected:
  void SetUp() override {
    Departure::SetUp();
    set("mode", 110);
  }
  void speed(double knots) { host.set_token(61, knots); }
  // Rotation and lift-off: 80 kt, V1 and rotate in one update, then 10 m of radio altitude.
  // Returns the update of the positive-climb call, when the crew enters 120.
  std::uint64_t lift_off() {
    // 170 is above V1 at 152 and VR at 158, so one update gives all three roll calls, which must
    // come before the positive climb.
    speed(170);
    host.tick();
    host.set_token(60, 0);
    host.set_token(614, 10);
    // Two updates, since a new radio altitude counts from the update after it is first read. 10 m
    // is about 32.8 feet, above the 31 needed.
    host.tick(2);
    EXPECT_EQ(var("mode"), 120);
    return now();
  }
  // Heading select (green) or LNAV (red) in 120, then on to 7000.
  void to_climb_phase(bool lnav) {
    lnav ? red() : green();
    // The mode command goes out 35 updates after the press, and the phase is 7000 by then. The
    // green way leaves green at 1, the red way at 0, which decides how many presses the climb call
    // still needs.
    host.tick(35);
    ASSERT_EQ(var("mode"), 7000);
  }
  // The calls of the climb phase: green counts 2 upwards, one press each, silence between.
  void press_to(int count) {
    // In phase 7000 green is a running count that picks the step: 2 the climb call, 3 flaps 5, 4
    // flaps 1, 5 flaps up, 6 to 8 the checklist. The 60 updates let a call end before the next
    // press. The loop relies on the count not being cleared meanwhile.
    while (var("green") < count) {
      green();
      host.tick(60);
    }
  }
};

// With u the press: the lever starts to move and "stable" is called at u + 50, TO/GA is pressed at
// u + 170 and "thrust set" follows at u + 206. The 36 updates counted as two seconds make 18
// updates a second.
TEST_F(Takeoff, ThrustSetSpoolsUpAndSetsTakeoffThrust) {
  host.set_token(644, 90);  // stable
  const auto from = mark();
  green();
  const auto u = now();
  EXPECT_EQ(phrases_since(from), std::vector<std::string>{"to\\set60"});
  host.tick(250);
  EXPECT_EQ(key_at(kThrustAdvance, from), u + 50);
  int advances = 0;
  for (const Event& e : key_events_since(from)) advances += static_cast<abi::u32>(e.code) == kThrustAdvance ? 1 : 0;
  // The lever is advanced while it reads below 6001: after six events it stands at 6000, so a
  // seventh follows and takes it to 7000.
  EXPECT_EQ(advances, 7) << "from 0 to 7000 of the lever, a thousand an event";
  EXPECT_EQ(said_at("to\\stabfo", from), u + 50);
  EXPECT_EQ(sent_at(kToga, from), u + 170);
  EXPECT_EQ(said_at("to\\thsetfo", from), u + 170 + 36) << "two seconds after TO/GA";
  EXPECT_EQ(phrases_since(from), (std::vector<std::string>{"to\\set60", "to\\stabfo", "to\\thsetfo"}));
  green();
  host.tick(200);
  EXPECT_EQ(count_sent(kToga, from), 1) << "once a load";
}

TEST_F(Takeoff, TheLeverIsAdvancedOnlyBelow6001) {
  host.set_behaviour("thrust", false);
  for (double lever : {6000.0, 6001.0}) {
    restart();
    // The lever then ignores the key events and keeps the reading set below, so the condition
    // stays true or false for the whole window.
    host.set_behaviour("thrust", false);
    host.set_token(128, lever);
    set("mode", 110);
    const auto from = mark();
    green();
    host.tick(200);
    int advances = 0;
    for (const Event& e : key_events_since(from)) advances += static_cast<abi::u32>(e.code) == kThrustAdvance ? 1 : 0;
    // The press is update 1, so updates 51 to 171 are u + 50 to u + 170, and 171 - 51 + 1 = 121
    // events. At 6001 there are none.
    EXPECT_EQ(advances, lever < 6001 ? 121 : 0) << "lever " << lever << ": on every update from 51 to 171";
    EXPECT_EQ(said_at("to\\stabfo", from), 0u) << "not spooled up";
  }
}

// Speeds over successive updates, in phase 110, and the calls they give.
TEST_F(Takeoff, TheRollCallsFollowTheSpeedStrictlyAndInOrder) {
  struct Case {
    std::vector<double> speeds;
    std::vector<std::string> calls;  // in order; "|" marks the update boundary between speeds
  };
  // With V1 152 and VR 158, the V1 call comes at 147 but not at 146, and rotate at 156 but not at
  // 155. The eighty-knot call comes at 81 but not at 80. Slowing to 60 and speeding up again
  // repeats nothing.
  const Case kCases[] = {
      {{80, 81}, {"|", "to\\80fo"}},
      {{100, 146, 147, 155, 156}, {"to\\80fo", "|", "|", "to\\v1fo", "|", "|", "to\\vrfo"}},
      {{170}, {"to\\80fo", "to\\v1fo", "to\\vrfo"}},
      {{170, 60, 170}, {"to\\80fo", "to\\v1fo", "to\\vrfo", "|", "|"}},
      {{150, 160}, {"to\\80fo", "to\\v1fo", "|", "to\\vrfo"}},
  };
  for (const Case& c : kCases) {
    restart();
    set("mode", 110);
    std::vector<std::string> calls;
    for (std::size_t i = 0; i < c.speeds.size(); ++i) {
      if (i > 0) calls.push_back("|");
      const auto from = mark();
      speed(c.speeds[i]);
      host.tick();
      for (const std::string& s : phrases_since(from)) calls.push_back(s);
    }
    EXPECT_EQ(calls, c.calls) << "speeds from " << c.speeds.front();
  }
  // The same 170 knots that give three calls in the roll give none in phase 100.
  restart();
  set("mode", 100);
  speed(170);
  host.tick();
  EXPECT_TRUE(phrases_since(0).empty()) << "only in phase 110";
}

TEST_F(Takeoff, EightyKnotsWaitsForSilenceV1AndRotateDoNot) {
  green();  // thrust set: the call plays for a while
  speed(170);
  const auto from = mark();
  host.tick();
  // V1 and rotate are held back too, although they do not wait for silence themselves: the calls
  // go in order, and eighty knots is still waiting. Once it is made, the other two follow in the
  // same update, over its sound.
  ASSERT_TRUE(phrases_since(from).empty());
  ASSERT_TRUE(host.tick_until([&] { return !phrases_since(from).empty(); }, 200));
  EXPECT_EQ(phrases_since(from), (std::vector<std::string>{"to\\80fo", "to\\v1fo", "to\\vrfo"}))
      << "as soon as set60 has ended, the three in one update";
}

TEST_F(Takeoff, PositiveClimbNeedsThirtyOneFeetOnThePreviousUpdateAndNoGround) {
  struct Case {
    double on_ground, metres;
    bool called;
  };
  // At 3.28 feet to the metre, 9.45 m is 30.996 feet and 9.46 m is 31.029, one on each side of the
  // limit. With token 60 at 1, even 50 m brings no call.
  for (const Case& c : {Case{0, 9.45, false}, Case{0, 9.46, true}, Case{1, 9.46, false}, Case{1, 50, false}}) {
    restart();
    set("mode", 110);
    speed(170);
    host.tick();
    host.set_token(60, c.on_ground);
    host.set_token(614, c.metres);
    const auto from = mark();
    host.tick();
    EXPECT_TRUE(phrases_since(from).empty()) << "the radio altitude counts from the update after";
    host.tick(5);
    EXPECT_EQ(said_at("to\\posclimbfo", from) != 0, c.called) << c.metres << " m, token 60 " << c.on_ground;
    EXPECT_EQ(var("mode"), c.called ? 120 : 110);
  }
}

TEST_F(Takeoff, GearUpFortyUpdatesAfterPositiveClimbAndTheLever340Later) {
  set("green", 4);
  set("red", 2);
  const auto from = mark();
  const auto p = lift_off();
  // Presses left over from the roll must be gone on entering 120, where green would choose heading
  // select and red LNAV.
  EXPECT_EQ(var("green"), 0);
  EXPECT_EQ(var("red"), 0);
  EXPECT_EQ(said_at("to\\posclimbfo", from), p) << "phase 120 in the update of the call";
  host.tick(400);
  EXPECT_EQ(key_at(kGearUp, from), p + 40);
  // 40 updates to the gear, then 340 more to the lever: p + 380.
  EXPECT_EQ(sent_at(kGearLeverOff, from), p + 380);
  EXPECT_EQ(count_sent(kGearLeverOff, from), 1);
}

// In the roll red is an acknowledgement and is cleared when taken, so two presses get two answers.
// In 120 the same press asks for LNAV.
TEST_F(Takeoff, RedInTheRollIsAnsweredCheckEachTime) {
  const auto from = mark();
  red();
  red();
  host.tick(100);
  EXPECT_EQ(phrases_since(from), (std::vector<std::string>{"tx\\check", "tx\\check"}));
  EXPECT_EQ(var("red"), 0);
}

TEST_F(Takeoff, HeadingSelectOnGreenOrLnavOnRed) {
  lift_off();
  auto from = mark();
  green();
  auto u = now();
  host.tick(40);
  EXPECT_EQ(phrases_since(from), std::vector<std::string>{"to\\hdgca"});
  // Both ways wait 35 updates for the mode command, but LNAV sends its key event already in the
  // update of the press, as checked below.
  EXPECT_EQ(sent_at(kHeadingSelect, from), u + 35);
  EXPECT_EQ(count_sent(kLnav, from), 0);
  EXPECT_EQ(var("mode"), 7000);

  restart();
  set("mode", 110);
  lift_off();
  from = mark();
  red();
  u = now();
  EXPECT_EQ(key_at(kLnavItem, from), u);
  EXPECT_EQ(var("red"), 0);
  green();  // after LNAV, green in 120 calls no heading
  host.tick(40);
  EXPECT_EQ(phrases_since(from), std::vector<std::string>{"to\\lnavca"});
  EXPECT_EQ(sent_at(kLnav, from), u + 35);
  EXPECT_EQ(count_sent(kHeadingSelect, from), 0);
  EXPECT_EQ(var("mode"), 7000);
  // The press went to no step: the climb call is its second.
  green();
  host.tick();
  // Red left green at 0. The press in 120 made it 1 without a call, and this one makes it 2, the
  // count of the climb call.
  EXPECT_EQ(phrases_since(from).back(), "to\\ctnavca");
}

TEST_F(Takeoff, LnavIsPressedOnceAndTheClimbPhaseIsNotTakenBack) {
  lift_off();
  to_climb_phase(true);
  set("green", 7);
  host.tick();
  set("green", 8);
  // Count 8 is the last checklist line and moves the phase to 8000.
  host.tick();
  ASSERT_EQ(var("mode"), 8000);
  // Longer than the 35 updates of the LNAV step. If that step ran again, it would send a second
  // command 14 and put the phase back to 7000.
  host.tick(100);
  EXPECT_EQ(var("mode"), 8000);
  EXPECT_EQ(count_sent(kLnav), 1);
}

TEST_F(Takeoff, TheClimbCallByManualFlightAndThrustMode) {
  struct Case {
    int manual, thrust_mode;
    const char* call;
  };
  // Manual flight adds "no_ap" to the call and thrust mode 3 adds "no_climb"; modes 0 and 2 add
  // nothing. The thrust mode changes the wording alone: command 83 is sent in all four cases.
  const Case kCases[] = {{0, 0, "to\\ctnavca"},
                         {0, 3, "to\\ctnavca_no_climb"},
                         {1, 2, "to\\ctnavca_no_ap"},
                         {1, 3, "to\\ctnavca_no_ap_no_climb"}};
  for (const Case& c : kCases) {
    restart();
    set("mode", 110);
    // Made before the lift-off; the choice then holds through to the climb call.
    if (c.manual == 1) click(kManualFlightValue);
    host.aircraft().set(record::thrust_mode, c.thrust_mode);
    lift_off();
    to_climb_phase(false);
    const auto from = mark();
    green();
    const auto u = now();
    host.tick(100);
    EXPECT_EQ(phrases_since(from), std::vector<std::string>{c.call});
    EXPECT_EQ(sent_at(kClimbThrust, from), u + 40);
    EXPECT_EQ(sent_at(kVnav, from), u + 60);
    // sent_at gives 0 for a command that was not sent, which is what a hand-flying captain's case
    // expects.
    EXPECT_EQ(sent_at(kAutopilot, from), c.manual == 0 ? u + 80 : 0) << c.call;
    EXPECT_EQ(key_at(kLnavItem, from), 0u) << "flaps 15: no LNAV item with VNAV";
  }
}

// flap 1 is the flaps-5 takeoff. The LNAV item goes out at u + 60 with VNAV, count 3 passes in
// silence, and count 4 calls flaps 1 as usual.
TEST_F(Takeoff, AFlapsFiveTakeoffPressesTheLnavItemWithVnavAndSkipsFlapsFive) {
  set("flap", 1);
  lift_off();
  to_climb_phase(false);
  const auto from = mark();
  green();
  const auto u = now();
  host.tick(100);
  EXPECT_EQ(key_at(kLnavItem, from), u + 60);
  green();  // count 3: nothing for a flaps-5 takeoff
  host.tick(60);
  green();
  const auto f1 = now();
  host.tick(60);
  EXPECT_EQ(phrases_since(from), (std::vector<std::string>{"to\\ctnavca", "to\\flap1ca", "to\\flap1runfo"}));
  EXPECT_EQ(key_at(kFlaps5, from), 0u);
  EXPECT_EQ(key_at(kFlaps1, from), f1 + 40);
}

TEST_F(Takeoff, FlapsFiveOneAndUpEachFortyUpdatesAfterTheCall) {
  lift_off();
  to_climb_phase(false);
  // The lift-off left green at 1, so this makes one press, the climb call, and the loop below
  // starts at count 3.
  press_to(2);
  const auto from = mark();
  std::vector<std::uint64_t> calls;
  for (int i = 0; i < 3; ++i) {
    green();
    calls.push_back(now());
    // Longer than the 40 updates from a call to its lever movement, so each movement is over
    // before the next press.
    host.tick(50);
  }
  EXPECT_EQ(phrases_since(from), (std::vector<std::string>{"to\\flap5ca", "to\\flap5runfo", "to\\flap1ca",
                                                        "to\\flap1runfo", "to\\flapinca", "to\\flapinrunfo"}));
  EXPECT_EQ(key_at(kFlaps5, from), calls[0] + 40);
  EXPECT_EQ(key_at(kFlaps1, from), calls[1] + 40);
  EXPECT_EQ(key_at(kFlapsUp, from), calls[2] + 40);
  EXPECT_EQ(said_at("to\\flap5runfo", from), calls[0] + 40);
  EXPECT_EQ(static_cast<int>(host.aircraft().get(record::flap_detent)), 0) << "the lever is up";
}

TEST_F(Takeoff, TheAfterTakeoffChecklistLinesFollowTheAircraft) {
  struct Case {
    double token333, token329;
    std::vector<std::string> lines;
  };
  // Token 333 at 1 changes the second line and token 329 at 1 the third. The first line is the
  // same in all cases.
  const Case kCases[] = {
      {0, 0, {"to\\atoca1", "to\\atoca2", "to\\atoca3"}},
      {1, 0, {"to\\atoca1", "new\\3", "to\\atoca3"}},
      {0, 1, {"to\\atoca1", "to\\atoca2", "new\\4"}},
  };
  for (const Case& c : kCases) {
    restart();
    set("mode", 110);
    host.set_token(333, c.token333);
    host.set_token(329, c.token329);
    lift_off();
    to_climb_phase(false);
    set("green", 5);
    const auto from = mark();
    for (int i = 0; i < 3; ++i) {
      // Checked before each press, so the phase is seen to change on the third line and not
      // earlier.
      EXPECT_EQ(var("mode"), 7000);
      green();
    }
    EXPECT_EQ(phrases_since(from), c.lines);
    EXPECT_EQ(var("mode"), 8000);
  }
}

// Carries the flight on to phase 8000, where green and red decide whether the cabin crew is
// released.
class Release : public Takeoff {
 protected:
  // Phase 8000 after the checklist, the captain hand-flying or not.
  void to_release(bool manual) {
    // With manual flight chosen, the climb call does not engage the autopilot, which leaves it to
    // be offered after the release.
    if (manual) click(kManualFlightValue);
    lift_off();
    to_climb_phase(false);
    set("green", 7);
    green();
    ASSERT_EQ(var("mode"), 8000);
  }
};

TEST_F(Release, GreenReleasesTheCabinCrewWithTheSeatBeltSigns) {
  to_release(false);
  const auto from = mark();
  green();
  const auto r = now();
  EXPECT_EQ(phrases_since(from), std::vector<std::string>{"to\\releaseyes"});
  EXPECT_EQ(var("mode"), 9000);
  EXPECT_EQ(var("green"), 0) << "cleared on entering 9000";
  host.tick(120);
  // Collects every aircraft command from the decision on, so the size of 2 also rules out commands
  // other than the seat belt signs.
  const auto signs = commands_since(from);
  ASSERT_EQ(signs.size(), 2u);
  EXPECT_EQ(signs[0].code, kSeatBelts);
  EXPECT_EQ(signs[0].value, 0);
  EXPECT_EQ(signs[0].update, r + 80);
  EXPECT_EQ(signs[1].code, kSeatBelts);
  EXPECT_EQ(signs[1].value, 2);
  EXPECT_EQ(signs[1].update, r + 100);
  red();
  host.tick(100);
  EXPECT_EQ(phrases_since(from).size(), 1u) << "the autopilot is on: nothing to offer";
}

TEST_F(Release, RedKeepsTheCabinCrewSeated) {
  to_release(false);
  const auto from = mark();
  red();
  EXPECT_EQ(phrases_since(from), std::vector<std::string>{"to\\releaseno"});
  EXPECT_EQ(var("mode"), 9000);
  EXPECT_EQ(var("red"), 0);
  // Well past r + 100, when a release would have sent its second sign command.
  host.tick(150);
  EXPECT_TRUE(commands_since(from).empty());
}

// A hand-flying captain may ask for the autopilot with red once the offer has stood 30 updates,
// and until it lapses after 20,000.
TEST_F(Release, TheAutopilotOnRequestOfAHandFlyingCaptain) {
  struct Case {
    int red_after;        // updates after the release decision
    std::int64_t apon_after;  // -1: never
  };
  // Red at update 10 is early: it is kept and answered at 31. From then on it is answered in the
  // update that reads it, as at 40 and 19,999. At 20,001 it stays unanswered and red remains 1.
  for (const Case& c : {Case{10, 31}, Case{40, 40}, Case{19999, 19999}, Case{20001, -1}}) {
    restart();
    set("mode", 110);
    to_release(true);
    const auto from = mark();
    green();
    const auto r = now();
    // One update short, so that the red set next is read exactly `red_after` updates after the
    // decision.
    host.tick(c.red_after - 1);
    set("red", 1);
    // Covers the wait for an early press plus the 30 updates from the call to the autopilot
    // command. For 10 that is 21 + 40 = 61 updates, ending at r + 70, past the command at r + 61.
    host.tick(std::max(0, 31 - c.red_after) + 40);
    const auto apon = said_at("to\\apon", from);
    if (c.apon_after < 0) {
      EXPECT_EQ(apon, 0u) << "the offer has lapsed";
      EXPECT_EQ(var("red"), 1);
      continue;
    }
    EXPECT_EQ(apon, r + static_cast<std::uint64_t>(c.apon_after)) << "red at " << c.red_after;
    EXPECT_EQ(var("red"), 0);
    EXPECT_EQ(sent_at(kAutopilot, from), apon + 30);
  }
}

TEST_F(Takeoff, TheChecklistReminderEightThousandFeetAboveTheField) {
  host.set_token(74, 2000);
  green();  // thrust set takes the field altitude
  host.tick(60);
  speed(81);
  host.tick();
  host.set_token(74, 10000);
  host.tick(5);
  EXPECT_EQ(said_at("new\\missat"), 0u);
  // 2000 + 8000 = 10000 is not yet enough; the reminder needs more than that, and 10001 gives it
  // in the next update.
  host.set_token(74, 10001);
  host.tick();
  EXPECT_EQ(said_at("new\\missat"), now());
  host.tick(100);
  int reminders = 0;
  for (const std::string& s : phrases_since(0)) reminders += s == "new\\missat" ? 1 : 0;
  // The altitude stays above the limit for another 100 updates, and the reminder is still not
  // repeated.
  EXPECT_EQ(reminders, 1);
}

}  // namespace
}  // namespace talvorn::host
