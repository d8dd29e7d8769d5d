// From phase 30 to the runway: taxi flaps, the flight-control check and the first officer's
// yoke sweep, the takeoff review, the before-takeoff checklist and the cabin.
#include <algorithm>
#include <map>

#include "tests/ground/pushback_fixture.h"

namespace talvorn::host {
namespace {

constexpr abi::u32 kFlaps5 = 0x1003F, kFlaps15 = 0x10041;
constexpr abi::u32 kAileronUp = 0x1004D, kAileronDown = 0x1004B, kAileronCentre = 0x10096, kElevatorUp = 0x10094,
                   kElevatorDown = 0x10093, kElevatorCentre = 0x1009E;

// Presses are numbered afresh from phase 30. The first green moves the crew to phase 71, presses 2
// to 7 run the control check up to phase 50, press 8 gives the review and phase 60, and press 13
// ends the checklist.
class Taxi : public Pushback {
 protected:
  // Phase 30: the scheduled departure reached, the left engine called and the after-start
  // checklist done.
  void SetUp() override {
    Pushback::SetUp();
    to_taxi();
  }
  void to_taxi() {
    join_at_pushback();
    host.tick(25);
    for (int n = 1; n <= 7; ++n) {
      host.set_variable("green", n);
      host.tick(2);
    }
    ASSERT_EQ(var("mode"), 30);
    // Green back at zero matters as much as the phase: the tests' next green() has to count as
    // press 1, the one that starts the taxi.
    ASSERT_EQ(var("green"), 0);
    host.tick(60);
  }
  // A fresh crew, in phase 30 again (restart runs SetUp).
  void restart_to_taxi() { restart(); }
  // Green presses `first` to `last`, one every few updates.
  void greens(int first, int last) {
    // Both ends are included and each press gets three updates, so greens(2, 7) takes 18 updates.
    // Tests that measure from an earlier moment have to allow for them.
    for (int n = first; n <= last; ++n) {
      host.set_variable("green", n);
      host.tick(3);
    }
  }
  int first_update_of(abi::u32 key, std::size_t from) const {
    for (const Event& e : events_since(from, EventKind::KeyEvent))
      if (e.code == static_cast<int>(key)) return static_cast<int>(e.update);
    // Zero means the key was not sent after the mark, so a comparison with a real update number
    // fails.
    return 0;
  }
};

TEST_F(Taxi, FlapsFifteenOrFiveAndWhenTheTaxiSpeedWatchBegins) {
  struct Case {
    int flap;
    const char *called, *set;
    abi::u32 lever_event;
    int lever;
    int set_after, watch_after;
  };
  // With flap 0 the speed watch begins 50 updates after green, together with the lever event and
  // well before the set call at 350. With flap 1 it begins only with the set call, at 230.
  const Case cases[] = {{0, "tx\\f15", "tx\\f15set", kFlaps15, 3, 350, 50},
                        {1, "tx\\f5", "tx\\f5set", kFlaps5, 2, 230, 230}};
  for (const Case& c : cases) {
    restart_to_taxi();
    host.set_variable("flap", c.flap);
    host.set_token(832, 20.0);  // a brisk taxi
    const std::size_t from = mark();
    green();
    const std::uint64_t t0 = host.now();
    EXPECT_EQ(var("mode"), 71);
    host.tick(500);
    EXPECT_EQ(said_at(c.called, from), t0);
    EXPECT_EQ(first_update_of(c.lever_event, from), static_cast<int>(t0 + 50));
    // Adding both flap keys catches a repeated event as well as one for the wrong detent.
    EXPECT_EQ(count_keys(kFlaps5, from) + count_keys(kFlaps15, from), 1);
    EXPECT_EQ(host.aircraft().get(record::flap_detent), c.lever);
    EXPECT_EQ(said_at(c.set, from), t0 + c.set_after);
    const std::uint64_t warned = said_at("misc\\taxifast", from);
    EXPECT_GE(warned, t0 + c.watch_after) << c.flap;
    // The warning may come up to 100 updates after the watch begins: from 50 to 150 for flap 0,
    // and from 230 to 330 for flap 1.
    EXPECT_LE(warned, t0 + c.watch_after + 100) << c.flap;
    EXPECT_EQ(var("mode"), 71);
  }
}

TEST_F(Taxi, TheTaxiSpeedWarningIsGivenOnceAboveItsLimitWithToken11AtZero) {
  struct Case {
    double speed, token11;
    int warnings;
  };
  // The limit itself does not warn: 17.5 stays silent and 17.51 is called. In the last row a token
  // 11 of 1 silences even a speed of 30.
  for (const Case c : {Case{17.5, 0, 0}, Case{17.51, 0, 1}, Case{30, 0, 1}, Case{30, 1, 0}}) {
    restart_to_taxi();
    host.set_token(832, c.speed);
    host.set_token(11, c.token11);
    green();
    host.tick(400);
    // Slowing to 1 and speeding up again shows that a new crossing of the limit does not bring a
    // second warning.
    host.set_token(832, 1);
    host.tick(100);
    host.set_token(832, c.speed);
    host.tick(100);
    EXPECT_EQ(count_said("misc\\taxifast"), c.warnings) << c.speed << " " << c.token11;
  }
}

TEST_F(Taxi, TheCabinHearsTheTaxiAnnouncementOnceAfterTheFlapLever) {
  host.aircraft().set(kCabinAnnouncements, 1);
  green();
  const std::uint64_t t0 = host.now();
  host.tick(600);
  EXPECT_EQ(said_at("pa\\taxi"), t0 + 51) << "the update after the lever moved";
  EXPECT_EQ(count_said("pa\\taxi"), 1);
}

TEST_F(Taxi, RedIsAcknowledgedElevenTimesDuringTheCheckAndReview) {
  red();
  EXPECT_EQ(count_said("tx\\check"), 0) << "phase 30: kept";
  EXPECT_EQ(var("red"), 1);
  green();  // phase 71: the kept press is answered at the next update
  host.tick();
  EXPECT_EQ(count_said("tx\\check"), 1);
  std::vector<int> heard;
  // These are presses 2 to 12. The twelfth is still taken, since red returns to 0, but gets no
  // answer, so the count ends 11, 11.
  for (int n = 2; n <= 12; ++n) {
    red();
    host.tick(40);
    heard.push_back(count_said("tx\\check"));
    EXPECT_EQ(var("red"), 0);
  }
  EXPECT_EQ(heard, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 11}));
}

TEST_F(Taxi, TheControlCheckAndTheSweepWithTheStandInYoke) {
  green();
  // 400 updates go past the flaps-set call, which comes at 230 or 350, so it cannot appear among
  // the phrases collected from the mark.
  host.tick(400);
  const std::size_t from = mark();
  greens(2, 7);
  EXPECT_EQ(var("mode"), 50);
  host.tick(600);
  std::vector<std::string> said = said_since(from);
  EXPECT_EQ(said, (std::vector<std::string>{"tx\\rdycontrols", "tx\\rudderleft", "tx\\cent", "tx\\rudderright",
                                            "tx\\cent", "tx\\aileronright", "tx\\fright", "tx\\cent1", "tx\\fleft",
                                            "tx\\cent1", "tx\\fup", "tx\\cent1", "tx\\fdown", "tx\\cent1"}));
  EXPECT_EQ(host.token(784), 0.0);
  EXPECT_EQ(host.token(782), 0.0);
  // The selector is timed from the elevator centre event: command 315 must be sent exactly once,
  // with value 1, 180 updates later.
  const std::uint64_t ended = first_update_of(kElevatorCentre, from);
  std::vector<std::tuple<int, int, std::uint64_t>> selector;
  for (const auto& c : since(from, EventKind::Command))
    if (std::get<0>(c) == 315) selector.push_back(c);
  EXPECT_EQ(selector, (std::vector<std::tuple<int, int, std::uint64_t>>{{315, 1, ended + 180}}));
}

// The yoke held where the test puts it: the guarded windows send their events only while the
// position is on the guarded side; the callouts follow positions past 28 hundredths.
TEST_F(Taxi, SweepEventsAndCalloutsWithTheYokeHeld) {
  struct Case {
    double aileron, elevator;
    std::map<abi::u32, int> events;
    std::vector<std::string> callouts;
  };
  // Events sent with both axes at zero. A deflected yoke adds to these counts and takes none away.
  const std::map<abi::u32, int> centred{{kAileronUp, 24},   {kAileronDown, 29},   {kAileronCentre, 9},
                                        {kElevatorUp, 44}, {kElevatorDown, 54}, {kElevatorCentre, 1}};
  // The map is taken by value, so centred stays unchanged for the other rows. For aileron 0.5,
  // kAileronDown becomes 29 + 19 = 48.
  auto with = [&](std::map<abi::u32, int> m, std::initializer_list<std::pair<abi::u32, int>> extra) {
    for (const auto& [k, n] : extra) m[k] += n;
    return m;
  };
  // The rows at 0.285 and 0.295 sit on either side of the callout threshold. Both send the same 19
  // extra events, but only 0.295 is called, as fits a position compared in whole hundredths: 28 is
  // not past 28, 29 is.
  const Case cases[] = {
      {0, 0, centred, {}},
      {0.5, 0.5, with(centred, {{kAileronDown, 19}, {kElevatorDown, 19}}), {"tx\\fright"}},
      {-0.5, 0.5, with(centred, {{kAileronUp, 14}, {kElevatorDown, 19}}), {"tx\\fleft", "tx\\fup"}},
      {-0.5, -0.5, with(centred, {{kAileronUp, 14}, {kElevatorUp, 24}}), {"tx\\fleft"}},
      {0.285, 0, with(centred, {{kAileronDown, 19}}), {}},
      {0.295, 0, with(centred, {{kAileronDown, 19}}), {"tx\\fright"}},
      {-0.295, -0.295, with(centred, {{kAileronUp, 14}, {kElevatorUp, 24}}), {"tx\\fleft"}},
  };
  for (const Case& c : cases) {
    restart_to_taxi();
    host.set_behaviour("controls", false);
    host.set_token(784, c.aileron);
    host.set_token(782, c.elevator);
    green();
    host.tick(400);
    const std::size_t from = mark();
    greens(2, 7);
    host.tick(500);
    std::map<abi::u32, int> events;
    // Every key event after the mark is counted, not just the six in the table, so an unexpected
    // key also fails the comparison. The flap lever event falls before the mark.
    for (const Event& e : events_since(from, EventKind::KeyEvent)) ++events[static_cast<abi::u32>(e.code)];
    EXPECT_EQ(events, c.events) << c.aileron << " " << c.elevator;
    std::vector<std::string> callouts;
    for (const std::string& s : said_since(from))
      if (s == "tx\\fright" || s == "tx\\fleft" || s == "tx\\fup" || s == "tx\\fdown") callouts.push_back(s);
    EXPECT_EQ(callouts, c.callouts) << c.aileron << " " << c.elevator;
    // The centre callouts do not depend on the yoke: there are four in every row, as in the full
    // sweep.
    EXPECT_EQ(count_said("tx\\cent1", from), 4);
  }
}

TEST_F(Taxi, TheReviewByDepartureThenPhaseSixtyInTheSameUpdate) {
  const char* const reviews[] = {"generic", "ksfo", "klax", "kbos", "egll", "egcc", "eham", "eddf", "yssy"};
  for (int sid = 0; sid <= 9; ++sid) {
    restart_to_taxi();
    host.set_variable("sid", sid);
    green();
    host.set_variable("green", 8);  // before the sweep: nothing
    host.tick(3);
    EXPECT_EQ(var("mode"), 71);
    greens(2, 7);
    const std::size_t from = mark();
    green();  // 8
    // The table has nine reviews, for sid 0 to 8. Sid 9 has none, so press 8 says nothing and the
    // crew stays in phase 50.
    if (sid < 9) {
      EXPECT_EQ(said_since(from), std::vector<std::string>{std::string("toreview\\") + reviews[sid]});
      EXPECT_EQ(var("mode"), 60);
    } else {
      EXPECT_TRUE(said_since(from).empty());
      host.tick(10);
      EXPECT_EQ(var("mode"), 50);
    }
  }
}

// A flaps-5 branch ends after 230 ticks; a crew already at the review stays there.
TEST_F(Taxi, TheFlapsSetCallLeavesACrewThatHasMovedOn) {
  host.set_variable("flap", 1);
  green();
  greens(2, 7);
  ASSERT_EQ(var("mode"), 50);
  // The presses took only 18 updates, so the flaps-5 branch is still running here and ends at 230,
  // inside this wait, with the crew already in phase 50.
  host.tick(300);
  EXPECT_EQ(count_said("tx\\f5set"), 1);
  EXPECT_EQ(var("mode"), 50);
  green();
  EXPECT_EQ(var("mode"), 60);
}

TEST_F(Taxi, TheBeforeTakeoffChecklistTheCabinAndTheHandover) {
  struct Case {
    int flap, packs;
    const char *line2, *line4;
  };
  const Case cases[] = {{0, 0, "bt\\2a15", "bt\\4aon"}, {1, 1, "bt\\2a5", "bt\\4aoff"}};
  for (const Case& c : cases) {
    restart_to_taxi();
    host.set_variable("flap", c.flap);
    host.set_variable("packs", c.packs);
    // The sid needs a review, because press 8 reaches phase 60 only through one.
    host.set_variable("sid", 1);
    green();
    greens(2, 8);
    ASSERT_EQ(var("mode"), 60);
    const std::size_t from = mark();
    for (int n = 9; n <= 12; ++n) green();
    // The last line is set by hand and run for a single update, because phase 91 lasts just that
    // update before 70 replaces it.
    host.set_variable("green", 13);
    host.tick();
    const std::uint64_t last = host.now();
    EXPECT_EQ(var("mode"), 91) << "for the update of the last line";
    host.tick();
    EXPECT_EQ(var("mode"), 70);
    // Long enough for both the cabin report, 80 updates after the last line, and the change of
    // cstate, 240 after it.
    host.tick(300);
    green();  // 14
    EXPECT_EQ(var("mode"), 91);
    EXPECT_EQ(var("green"), 0);
    std::vector<std::string> said;  // the sweep still runs: its callouts left out
    for (const std::string& s : said_since(from))
      if (s.rfind("tx\\", 0) != 0) said.push_back(s);
    EXPECT_EQ(said, (std::vector<std::string>{"bt\\1", c.line2, "bt\\3", c.line4, "bt\\5", "fo\\cabinsecure",
                                              "misc\\cabinseat"}));
    EXPECT_EQ(said_at("fo\\cabinsecure", from), last + 80);
    EXPECT_EQ(var("cstate"), 1);
  }
}

TEST_F(Taxi, TheCabinIsReportedSecure240TicksAfterTheChecklist) {
  host.set_variable("sid", 0);
  green();
  greens(2, 13);
  const std::uint64_t last = said_at("bt\\5");
  ASSERT_NE(last, 0u);
  // Some updates have already passed since the last line, so only the remainder is run. If the
  // line came on the first of its three updates, 237 remain. This stops one update short of the
  // change.
  host.tick(static_cast<int>(last + 239 - host.now()));
  EXPECT_EQ(var("cstate"), 0);
  host.tick();
  EXPECT_EQ(var("cstate"), 1);
}

}  // namespace
}  // namespace talvorn::host
