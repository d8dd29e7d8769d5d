// The flight's unplanned events, decided at OIL CHECK and MAN EVENT by the clock's seconds: the
// cabin situations, the bird strike and St. Elmo's fire.
#include "tests/guidance/commands_fixture.h"

namespace talvorn::host {
namespace {

constexpr abi::u32 kSituationWindow = 31000;

class Events : public CommandPanel {
 protected:
  // The pilot presses `button` with the clock's seconds at `s`; the update of the click.
  std::uint64_t draw(const char* button, int s) {
    host.set_token(5, s);
    host.tick();  // the panel reads the clock at its update
    const std::uint64_t clicked = host.now();
    EXPECT_TRUE(tap(button));
    return clicked;
  }
  // Updates after `clicked` at which the bird strike cracked the windshield (-1: not yet).
  int strike_seen = -1;
  void watch_for_strike(std::uint64_t clicked, int updates) {
    for (int i = 0; i < updates && strike_seen < 0; ++i) {
      host.tick();
      if (var("shatterglass") == 1) strike_seen = int(host.now() - clicked);
    }
  }
};

TEST_F(Events, ManEventDrawsASituationByTheClocksSeconds) {
  struct Case {
    int s, sitavailable;
    std::vector<int> chimes, windows;  // updates after the click
    std::vector<int> situations;       // as reported, in order
  };
  const Case cases[] = {
      {10, 0, {5001, 10001}, {5021, 10021}, {1, 11}}, {11, 0, {5001, 10001}, {5021, 10021}, {1, 11}},
      {45, 0, {5001}, {5021}, {2}},                   {3, 0, {5001, 8001}, {5021, 8021}, {3, 33}},
      {31, 0, {5001, 8001}, {5021, 8021}, {3, 33}},   {12, 0, {}, {}, {}},
      {44, 0, {}, {}, {}},                            {45, 1, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("s = " + std::to_string(c.s) + ", sitavailable = " + std::to_string(c.sitavailable));
    restart();
    in_the_air();
    host.set_variable("sitavailable", c.sitavailable);
    const std::size_t from = mark();
    const std::uint64_t clicked = draw("MAN EVENT", c.s);
    std::vector<int> situations;
    for (int i = 0; i < 10100; ++i) {
      host.tick();
      const int now = var("situation");
      if (now != 0 && (situations.empty() || situations.back() != now)) situations.push_back(now);
    }
    EXPECT_EQ(said_at(from, clicked, "misc\\chime"), c.chimes);
    EXPECT_EQ(opened_at(from, clicked, kSituationWindow), c.windows);
    EXPECT_EQ(situations, c.situations);
    EXPECT_EQ(said_at(from, clicked, "sit\\ar2"), c.s == 10 || c.s == 11 ? std::vector<int>{7001} : std::vector<int>{});
    EXPECT_EQ(opened_at(from, clicked, 13000), std::vector<int>{0}) << "the event record opens whatever the draw";
  }
}

TEST_F(Events, AnotherEventDrawnWhileOneRunsStartsFromItsBeginningAndAnEndedEventWaitsItsFullTimeAgain) {
  in_the_air();
  const std::size_t from = mark();
  const std::uint64_t first = draw("MAN EVENT", 10);
  host.tick(5100);  // past the first situation
  ASSERT_EQ(var("situation"), 1);
  const std::uint64_t switched = draw("MAN EVENT", 3);
  host.tick(8100);
  EXPECT_EQ(said_at(from, switched, "misc\\chime"), (std::vector<int>{5001, 8001}));
  EXPECT_EQ(opened_at(from, first, kSituationWindow).size(), 3u);
  EXPECT_EQ(var("situation"), 33);
  EXPECT_EQ(said_at(from, first, "sit\\ar2"), std::vector<int>{}) << "the first situation's follow-up was dropped";

  // The sick passenger has ended; drawn again it waits its full time.
  const std::uint64_t again = draw("MAN EVENT", 31);
  host.tick(5100);
  EXPECT_EQ(said_at(from, again, "misc\\chime"), std::vector<int>{5001});

  // A bird strike drawn while a situation runs comes at its own time.
  in_the_air(5000);
  const std::uint64_t strike = draw("OIL CHECK", 29);
  watch_for_strike(strike, 1100);
  EXPECT_EQ(strike_seen, 1001);
}

TEST_F(Events, OilCheckArmsTheBirdStrikeAndItsDelayByTheClocksSeconds) {
  struct Case {
    int s, sitavailable;
    int then_s;  // a second OIL CHECK on the next update, 0: none
    int strike;  // updates in the air after the first click, -1: none within 3000
  };
  const Case cases[] = {{29, 0, 0, 1001},  {43, 0, 0, 2501},  {30, 0, 0, -1},   {28, 0, 0, -1},
                        {44, 0, 0, -1},    {29, 1, 0, -1},    {29, 0, 30, 2501}, {29, 0, 45, 2501},
                        {43, 0, 46, -1},   {43, 0, 28, 1001}};
  for (const Case& c : cases) {
    SCOPED_TRACE("s = " + std::to_string(c.s) + " then " + std::to_string(c.then_s) +
                 ", sitavailable = " + std::to_string(c.sitavailable));
    restart();
    in_the_air(5000);
    host.set_variable("sitavailable", c.sitavailable);
    strike_seen = -1;
    const std::uint64_t clicked = draw("OIL CHECK", c.s);
    if (c.then_s != 0) draw("OIL CHECK", c.then_s);
    watch_for_strike(clicked, 3000);
    EXPECT_EQ(strike_seen, c.strike);
  }
}

TEST_F(Events, TheBirdStrikeCountsOnlyInTheAirComesLowEnoughAndSwitchesTheGroupOff) {
  in_the_air(9000);
  const std::size_t from = mark();
  const std::uint64_t clicked = draw("OIL CHECK", 29);
  host.tick(500);
  host.set_token(60, 1.0);  // on the ground for 300 updates: the counter stands
  host.tick(300);
  host.set_token(60, 0.0);
  watch_for_strike(clicked, 1000);
  EXPECT_EQ(strike_seen, -1) << "at 9000 ft the strike waits";
  host.set_token(74, 7999.0);
  watch_for_strike(clicked, 1);
  ASSERT_EQ(strike_seen, 1801);
  const auto strike_update = clicked + strike_seen;
  host.tick(460);
  EXPECT_EQ(commands_after(from, strike_update),
            (std::vector<Expected>{{250, 0, 400}, {251, 0, 415}, {252, 0, 430}, {253, 0, 445}}));
  EXPECT_EQ(said_at(from, clicked, "focon\\oil"), std::vector<int>{}) << "in the air OIL CHECK says nothing";
}

TEST_F(Events, ALaterOilCheckCanPutTheBirdStrikeOffToTheLongestDelay) {
  in_the_air(6999);
  const std::uint64_t clicked = draw("OIL CHECK", 29);
  host.tick(500);
  draw("OIL CHECK", 46);  // the strike stays armed, with the longest delay
  watch_for_strike(clicked, 39490);
  EXPECT_EQ(strike_seen, -1);
  host.set_token(74, 7000.0);  // 40000 updates pass at 7000 ft: too high for the longest delay
  watch_for_strike(clicked, 100);
  EXPECT_EQ(strike_seen, -1);
  host.set_token(74, 6999.0);
  watch_for_strike(clicked, 1);
  EXPECT_EQ(strike_seen, 40092);
}

// St. Elmo's fire: shown by the broadcast gauge while `startelmobroad` is 1.
class StElmosFire : public Events {
 protected:
  void SetUp() override {
    Events::SetUp();
    host.aircraft().set(record::autobrake, 3);  // the broadcast gauge shows the fire
  }
  struct Storm {
    double altitude = 12000, radio_altitude = 12000;
    int strength = 30001, ceiling = 4000;  // shows below 14000 ft, goes above 16000
  };
  void set(const Storm& s) {
    host.set_token(74, s.altitude);
    host.set_token(614, s.radio_altitude);
    host.set_variable("stormy", s.strength);
    host.set_variable("stormceiling", s.ceiling);
    host.tick();
  }
  bool shown() { return var("startelmobroad") == 1; }
};

TEST_F(StElmosFire, ItShowsInAStrongStormBelowThreeTimesTheCeilingWhenTheFlightIsEligible) {
  struct Case {
    const char* name;
    int s;
    Storm storm;
    bool shows;
  };
  const Case cases[] = {
      {"eligible", 53, {}, true},
      {"s = 51", 51, {}, true},
      {"s = 56", 56, {}, true},
      {"s = 50 is not eligible", 50, {}, false},
      {"s = 57 is not eligible", 57, {}, false},
      {"just below 3 x ceiling + 2000", 53, {.altitude = 13999}, true},
      {"at 3 x ceiling + 2000", 53, {.altitude = 14000}, false},
      {"a storm of 30000 is not strong", 53, {.strength = 30000}, false},
      {"a storm of -1 reads 4294967295", 53, {.strength = -1}, true},
      {"a ceiling of 3000 is too low", 53, {.ceiling = 3000}, false},
      {"radio altitude 3000", 53, {.radio_altitude = 3000}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    in_the_air();
    host.aircraft().set(record::autobrake, 3);
    draw("OIL CHECK", c.s);
    set(c.storm);
    host.tick(2);
    EXPECT_EQ(shown(), c.shows);
  }
  // The broadcast gauge drops the request while the aircraft does not allow it; the panel has
  // shown its storm for this load.
  restart();
  in_the_air();
  host.aircraft().set(record::autobrake, 0);
  draw("OIL CHECK", 53);
  set({});
  host.tick(2);
  EXPECT_FALSE(shown());
  host.aircraft().set(record::autobrake, 3);
  host.tick(2);
  EXPECT_FALSE(shown());
}

TEST_F(StElmosFire, ItGoesAboveThreeTimesTheCeilingPlus4000InAWeakerStormOrNearTheGroundAndShowsOncePerLoad) {
  struct Case {
    const char* name;
    Storm after;
  };
  const Case cases[] = {
      {"climb above 16000 ft", {.altitude = 16001}},
      {"the storm weakens", {.strength = 29999}},
      {"near the ground", {.radio_altitude = 2999}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    in_the_air();
    host.aircraft().set(record::autobrake, 3);
    draw("OIL CHECK", 53);
    set({});
    ASSERT_TRUE(shown());
    set({.altitude = 16000});
    EXPECT_TRUE(shown()) << "at 3 x ceiling + 4000 it stays";
    set(c.after);
    host.tick();
    EXPECT_FALSE(shown());
    set({});
    host.tick(5);
    EXPECT_FALSE(shown()) << "once per load";
  }
}

}  // namespace
}  // namespace talvorn::host
