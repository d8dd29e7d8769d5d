// Ready for pushback, the first officer's dialogue and his pushback flow, and the ground crew's
// call: what is said and sent, when, and for which switch states, regions and choices.
#include "tests/ground/pushback_fixture.h"

namespace talvorn::host {
namespace {

using Commands = std::vector<std::tuple<int, int, std::uint64_t>>;

TEST_F(Pushback, TheReadyCallFollowsThePushbackChoiceAndOpensTheDialogueTwentyTicksLater) {
  // `pbshare` selects the wording alone; the 20 ticks and the phase are the same for both.
  for (const auto& [share, phrase] : {std::pair{0, "misc\\pushready"}, std::pair{1, "new\\6"}}) {
    restart();
    ASSERT_TRUE(host.set_variable("pbshare", share));
    // A leftover count, so that the zero below shows it has been cleared by the time of the ready
    // call.
    host.set_variable("red", 3);
    join_at_pushback();
    const std::uint64_t said = said_at(phrase);
    EXPECT_NE(said, 0u) << share;
    EXPECT_EQ(var("green"), 0);
    EXPECT_EQ(var("red"), 0);
    // Five updates more than the dialogue needs. The whole list of openings is compared, so a
    // second one would fail as well.
    host.tick(25);
    std::vector<std::uint64_t> opened;
    for (const Event& e : host.events(EventKind::WindowOpened))
      if (e.code == 33000) opened.push_back(e.update);
    EXPECT_EQ(opened, (std::vector<std::uint64_t>{said + 20})) << share;
    EXPECT_EQ(var("mode"), 31);
  }
}

TEST_F(Pushback, AGreenPressInTheLastMinuteIsClearedBeforeTheStartCallsSeeIt) {
  ASSERT_TRUE(press(kStartPushback));
  host.tick(10);
  green();
  // Shows that the press was counted; otherwise the zero at the end would prove nothing.
  EXPECT_EQ(var("green"), 1);
  ASSERT_TRUE(host.tick_until([&] { return deptime() == 0; }, 1200));
  host.tick(100);
  EXPECT_EQ(count_said("se\\left"), 0);
  EXPECT_EQ(var("green"), 0);
}

TEST_F(Pushback, YesAnswersByTheChoiceClosesTheDialogueConfirmsAndSetsAReleasedBrake) {
  struct Case {
    double brake;
    int pushback;
    const char* phrase;  // nullptr: nothing said
  };
  // `pushback` picks the words: 0 gives ok, 1 gives nopush and 2 gives silence. The state of the
  // brake has no say in them.
  const Case cases[] = {{0.0, 0, "misc\\ok"},    {1.0, 0, "misc\\ok"}, {0.0, 1, "new\\nopush"},
                        {1.0, 1, "new\\nopush"}, {0.0, 2, nullptr},    {1.0, 2, nullptr}};
  for (const Case& c : cases) {
    restart();
    host.set_token(323, c.brake);
    ASSERT_TRUE(host.set_variable("pushback", c.pushback));
    host.tick();  // the dialogue looks the brake up at the next update
    const std::size_t from = mark();
    yes();
    std::vector<std::string> said = said_since(from);
    EXPECT_EQ(said, c.phrase ? std::vector<std::string>{c.phrase} : std::vector<std::string>{}) << c.pushback;
    // Code and value without the update, in the order sent: the dialogue's close has to come
    // before the brake key.
    const std::vector<std::pair<int, int>> keys = [&] {
      std::vector<std::pair<int, int>> k;
      for (const auto& [code, value, update] : since(from, EventKind::KeyEvent)) k.emplace_back(code, value);
      return k;
    }();
    std::vector<std::pair<int, int>> expected{{kCloseWindowEvent, 33000}};
    // The key flips the brake, so it must not be sent when the brake is set already: it would
    // release it.
    if (c.brake == 0.0) expected.emplace_back(0x100D8, 0);
    EXPECT_EQ(keys, expected) << c.brake << " " << c.pushback;
    EXPECT_EQ(var("pushflow"), 1);
    EXPECT_EQ(host.token(323), 1.0) << "the brake is set either way";
  }
}

TEST_F(Pushback, StandbyAsksTheFirstOfficerToWait) {
  const std::size_t from = mark();
  ASSERT_TRUE(click("mivra42", kStandbyFo));
  EXPECT_EQ(said_since(from), std::vector<std::string>{"misc\\wait"});
  // STANDBY sends neither the close event nor the brake key that YES would.
  EXPECT_TRUE(events_since(from, EventKind::KeyEvent).empty());
}

// The first officer's items after YES: "after N ticks" is N updates after the first update
// that sees the confirmation.
Commands flow_commands(int value) {
  // Each entry is command, value and ticks. `value` goes to 310 and 309, entries 10 and 11, which
  // a test below overwrites by index; an entry added before them would shift those indexes.
  return {{34, 1, 220},   {281, 1, 250},   {277, 1, 260}, {276, 1, 270}, {280, 1, 280},
          {279, 1, 300},  {308, 1, 320},   {307, 1, 350}, {306, 1, 380}, {305, 1, 410},
          {310, value, 440}, {309, value, 470}, {352, 0, 500}, {353, 0, 530}, {315, 1, 640}};
}

class PushbackFlow : public Pushback {
 protected:
  // YES, then `ticks` updates; `at(t)` runs before the t-th of them (the first is 1).
  template <class Before>
  Commands run_flow(int ticks, Before at) {
    const std::size_t from = mark();
    yes();
    // Offsets count from the first update after YES, which is 0, so at(t) runs just before offset
    // t - 1. A change made at t = 441 is first seen at offset 440.
    const std::uint64_t first = host.now() + 1;
    for (int t = 1; t <= ticks; ++t) {
      at(t);
      host.tick();
    }
    Commands got;
    for (const auto& [code, value, update] : since(from, EventKind::Command))
      got.emplace_back(code, value, update - first);
    return got;
  }
};

TEST_F(PushbackFlow, CommandsValuesAndGapsWithTheValueOfToken305AsOfThePreviousTick) {
  struct Case {
    double before, after;  // token 305 before and from the flow tick `change` on
    int change;
    int value_310, value_309;
  };
  // Command 310 goes out at offset 440 with what token 305 held at offset 439. A change at t = 440
  // is in place by then and gives 1. At t = 441 it arrives with the command's own update, so 310
  // still carries 0, and 309, 30 ticks later, carries 1.
  const Case cases[] = {
      {178.0, 178.0, 1, 0, 0},      // not above 178
      {178.01, 178.01, 1, 1, 1},    // above
      {178.0, 178.01, 440, 1, 1},   // changed one update before 310's: 310 carries it
      {178.0, 178.01, 441, 0, 1},   // changed on 310's own update: only 309 does
  };
  for (const Case& c : cases) {
    restart();
    host.set_token(305, c.before);
    const Commands got = run_flow(700, [&](int t) {
      if (t == c.change) host.set_token(305, c.after);
    });
    Commands expected = flow_commands(0);
    std::get<1>(expected[10]) = c.value_310;
    std::get<1>(expected[11]) = c.value_309;
    EXPECT_EQ(got, expected) << c.before << " -> " << c.after << " at " << c.change;
    // The 700 updates leave 59 after the last command at offset 640, time for the flow to finish
    // and clear its flag.
    EXPECT_EQ(var("pushflow"), 0) << "the flow has ended";
  }
}

TEST_F(PushbackFlow, ALaterYesConfirmsAgainButTheFlowIsNotRepeated) {
  run_flow(700, [](int) {});
  const std::size_t from = mark();
  yes();
  host.tick(1500);
  EXPECT_TRUE(events_since(from, EventKind::Command).empty());
  // YES raises the flag again, and it stays at 1 because the finished flow does not run again to
  // clear it.
  EXPECT_EQ(var("pushflow"), 1);
}

// The flow writes PUSHBACK at 60 and 320 ticks, but never takes back a crew that has moved on.
TEST_F(PushbackFlow, ItsPhaseWritesLeaveALaterPhase) {
  struct Case {
    int phase, expected;
  };
  // Phase 6 is the one that is taken to 31. Phase 30 stays although it is lower, so the rule is
  // not a plain comparison with 31.
  for (const Case c : {Case{6, 31}, Case{31, 31}, Case{32, 32}, Case{33, 33}, Case{30, 30}, Case{71, 71},
                       Case{50, 50}, Case{60, 60}, Case{70, 70}, Case{91, 91}, Case{9000, 9000}}) {
    restart();
    join_at_pushback();
    host.tick(25);
    run_flow(330, [&](int t) {
      // These are offsets 49 and 299, ahead of the two writes. The second setting undoes what the
      // first write did, so that both are tried from the same phase.
      if (t == 50 || t == 300) host.set_variable("mode", c.phase);
      // at(62) runs when offset 60 has just been through, the first moment at which its write can
      // be seen.
      if (t == 62) {
        EXPECT_EQ(var("mode"), c.expected) << "at 60, from " << c.phase;
      }
    });
    EXPECT_EQ(var("mode"), c.expected) << "at 320, from " << c.phase;
  }
}

class GroundCrewCall : public Pushback {
 protected:
  // A region's position: latitude and longitude in degrees.
  void place(double lat, double lon) {
    // Converts degrees to the simulator's units: a full circle is 40,007,000 in latitude and 2 to
    // the power 48 in longitude. Latitude 48 gives about 5,334,267, and western longitudes come
    // out negative.
    host.set_token(71, lat / 360.0 * 40007000.0);
    host.set_token(72, lon / 360.0 * 281474976710656.0);
  }
};

TEST_F(GroundCrewCall, TheSignalStartsTheCallRightAfterStartAtPushback) {
  struct Case {
    int a, b;  // fields 632 and 636
    bool calls;
  };
  // A 1 in either field starts the call, but a 2 in field 636 holds it back even with 632 at 1.
  const Case cases[] = {{1, 0, true}, {0, 1, true}, {1, 1, true}, {0, 0, false}, {0, 2, false}, {1, 2, false}};
  for (const Case& c : cases) {
    restart();
    ASSERT_TRUE(press(kStartPushback));
    host.tick();
    // Two counted presses make the clearing visible: the call resets them to 0, and without a call
    // they stay at 2.
    host.set_variable("green", 2);
    host.aircraft().set(kSignalA, c.a);
    host.aircraft().set(kSignalB, c.b);
    host.tick();
    const std::uint64_t signalled = host.now();
    // Long enough for both the call at 100 and the window at 120.
    host.tick(130);
    const std::uint64_t said = said_at("startcrew\\de\\pb1");
    std::uint64_t opened = 0;
    for (const Event& e : host.events(EventKind::WindowOpened))
      if (e.code == 9800) opened = e.update;
    if (c.calls) {
      EXPECT_EQ(said, signalled + 100) << c.a << "," << c.b;
      EXPECT_EQ(opened, signalled + 120) << c.a << "," << c.b;
      EXPECT_EQ(var("green"), 0);
    } else {
      EXPECT_EQ(said, 0u) << c.a << "," << c.b;
      EXPECT_EQ(opened, 0u) << c.a << "," << c.b;
      EXPECT_EQ(var("green"), 2);
    }
  }
}

TEST_F(GroundCrewCall, EachRegionCallsInItsVoiceAndOpensThePanelOfTheChoice) {
  struct Region {
    double lat, lon;
    const char* folder;
  };
  const Region regions[] = {{37.6, -122.4, "us"}, {40.4, -3.7, "es"}, {51.5, -0.5, "uk"}, {48.8, 2.3, "fr"},
                            {48.0, 11.0, "de"}};
  for (const Region& r : regions) {
    for (const int pushback : {0, 1, 2}) {
      restart();
      place(r.lat, r.lon);
      ASSERT_TRUE(host.set_variable("pushback", pushback));
      ASSERT_TRUE(press(kStartPushback));
      host.aircraft().set(kSignalA, 1);
      host.tick(130);
      std::vector<std::string> calls;
      // A match at position 0 keeps the ground crew's phrases and passes over whatever else is
      // said.
      for (const std::string& s : said_since(0))
        if (s.rfind("startcrew\\", 0) == 0) calls.push_back(s);
      std::vector<int> opened;
      // The openings are collected without a filter, so an extra window fails the test as well as
      // a wrong one.
      for (const Event& e : host.events(EventKind::WindowOpened)) opened.push_back(e.code);
      const std::string folder = std::string("startcrew\\") + r.folder;
      // Choice 2 has neither call nor panel. Choice 0 pairs pb1 with window 9800, and choice 1
      // pairs epb1 with 9900.
      if (pushback == 2) {
        EXPECT_TRUE(calls.empty()) << r.folder;
        EXPECT_TRUE(opened.empty()) << r.folder;
      } else {
        EXPECT_EQ(calls, std::vector<std::string>{folder + (pushback == 0 ? "\\pb1" : "\\epb1")});
        EXPECT_EQ(opened, std::vector<int>{pushback == 0 ? 9800 : 9900}) << r.folder;
      }
    }
  }
}

TEST_F(GroundCrewCall, ItWaitsForThePushbackPhaseAndCallsOnce) {
  host.aircraft().set(kSignalA, 1);
  ASSERT_TRUE(press(kStart));  // phase 1, clock 30: no call
  // Twice the 100 ticks that the call takes after a signal in the pushback phase.
  host.tick(200);
  EXPECT_EQ(said_at("startcrew\\de\\pb1"), 0u);
  restart();
  ASSERT_TRUE(press(kStartPushback));
  host.aircraft().set(kSignalA, 1);
  host.tick(400);
  // The signal goes away for ten updates and returns. The 400 updates after that would have room
  // for a second call if a fresh signal could start one.
  host.aircraft().set(kSignalA, 0);
  host.tick(10);
  host.aircraft().set(kSignalA, 1);
  host.tick(400);
  EXPECT_EQ(count_said("startcrew\\de\\pb1"), 1);
}

}  // namespace
}  // namespace talvorn::host
