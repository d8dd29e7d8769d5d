// The before-start briefing: green presses 1 to 12, the three figure sentences, the trim
// readout, and the clearing of presses no flow is waiting for.
#include "tests/ground/ground_fixture.h"

namespace talvorn::host {
namespace {

namespace field = record;
using Said = std::vector<std::string>;

class Briefing : public Ground {
 protected:
  // START, then the departure clock run down to 14 minutes: the first officer calls for the
  // briefing (phase 5).
  void reach_briefing() {
    start();
    ASSERT_TRUE(run_clock_to(14));
    host.tick();
    ASSERT_EQ(var("mode"), 5);
    ASSERT_EQ(var("green"), 0);
  }
  // Green presses, one per update, until the count is `last`.
  void brief_through(int last) {
    while (var("green") < last) green();
  }
  void takeoff_data(int v1, int vr, int v2, int vref, int height, float thrust, int climb) {
    auto& a = host.aircraft();
    a.set(field::v1, v1);
    a.set(field::vr, vr);
    a.set(field::v2, v2);
    a.set(field::vref, vref);
    a.set(field::fms_height, height);
    a.set(field::takeoff_thrust, thrust);
    a.set(field::climb_mode, climb);
  }
};

TEST_F(Briefing, LinesOnePerPressThenTheTrimEndsIt) {
  host.set_token(323, 1.0);  // parking brake set
  host.set_token(783, 0.005);
  reach_briefing();
  // What each press brings; the sentences' figures are checked on their own below.
  const char* const lines[] = {"bs\\1", "bs\\2",  "bs\\3",  "bs\\4",     "bsalt:",  "bs\\6",
                               "bs\\7", "bs\\8",  "fuel:", "vspeed:", "bs\\set1", "bs\\trim30"};
  for (int press = 1; press <= 12; ++press) {
    const std::size_t from = mark();
    green();
    const Said said = said_since(from);
    ASSERT_FALSE(said.empty()) << "press " << press;
    EXPECT_EQ(said.front(), lines[press - 1]) << "press " << press;
    EXPECT_EQ(var("mode"), press < 12 ? 5 : 6);
  }
  const std::size_t after = mark();
  green();
  host.tick(20);
  EXPECT_TRUE(said_since(after).empty()) << "the briefing is over";
}

TEST_F(Briefing, AskingForTheParkingBrakeAndTheSecondWording) {
  host.aircraft().set(field::state_644, 1);
  reach_briefing();
  brief_through(5);
  std::size_t from = mark();
  green();
  EXPECT_EQ(said_since(from), (Said{"new\\1"})) << "parking brake released";
  from = mark();
  green();
  EXPECT_EQ(said_since(from), (Said{"new\\1"}));
}

TEST_F(Briefing, TakeoffDataSentence) {
  struct Case {
    const char* what;
    int v1, vr, v2, vref, flap, height;
    double altitude_before, altitude;  // feet: while the clock runs, and at the sixth press
    float thrust;
    int climb;
    Said sentence;
  } cases[] = {
      {"flaps 15, full thrust, climb 1", 152, 158, 163, 140, 0, 800, 432, 432, 101.0f, 1,
       {"bs\\v1s", "nm\\1c", "nm\\5c", "nm\\2c", "bs\\vrs", "nm\\1c", "nm\\5c", "nm\\8c", "bs\\v2s", "nm\\1c",
        "nm\\6c", "nm\\3c", "bs\\flap", "bs\\plus20", "nm\\1c", "nm\\6c", "nm\\0c", "nm\\1c", "nm\\8c", "nm\\0c",
        "nm\\2c", "nm\\0c", "nm\\0c", "bs\\and", "nm\\2c", "nm\\2c", "nm\\0c", "bs\\wehave", "nm\\8c", "nm\\0c",
        "nm\\0c", "bs\\buggedfora", "nm\\1c", "nm\\8c", "nm\\0c", "nm\\0c", "bs\\effra", "bs\\fullthrust",
        "bs\\climb1", "bs\\cdu"}},
      {"flaps 5: no plus-20 part; derated, climb 2", 152, 158, 163, 140, 1, 800, 432, 432, 99.0f, 2,
       {"bs\\v1s", "nm\\1c", "nm\\5c", "nm\\2c", "bs\\vrs", "nm\\1c", "nm\\5c", "nm\\8c", "bs\\v2s", "nm\\1c",
        "nm\\6c", "nm\\3c", "bs\\flap", "nm\\1c", "nm\\8c", "nm\\0c", "nm\\2c", "nm\\0c", "nm\\0c", "bs\\and",
        "nm\\2c", "nm\\2c", "nm\\0c", "bs\\wehave", "nm\\8c", "nm\\0c", "nm\\0c", "bs\\buggedfora", "nm\\1c",
        "nm\\8c", "nm\\0c", "nm\\0c", "bs\\effra", "bs\\derated", "bs\\climb2", "bs\\cdu"}},
      // V1 below 100 and VREF + 80 = 305 lose their hundreds; a height of 1000 loses its
      // leading part; at exactly 2000 feet the rounded altitude keeps the 2000 of 1500 feet;
      // thrust of exactly 100 and climb mode 3 add nothing.
      {"leading digits out of range", 99, 120, 125, 225, 1, 1000, 1500, 2000, 100.0f, 3,
       {"bs\\v1s", "nm\\9c", "nm\\9c", "bs\\vrs", "nm\\1c", "nm\\2c", "nm\\0c", "bs\\v2s", "nm\\1c", "nm\\2c",
        "nm\\5c", "bs\\flap", "nm\\2c", "nm\\6c", "nm\\5c", "nm\\2c", "nm\\8c", "nm\\5c", "bs\\and", "nm\\0c",
        "nm\\5c", "bs\\wehave", "nm\\0c", "nm\\0c", "bs\\buggedfora", "nm\\3c", "nm\\0c", "nm\\0c", "nm\\0c",
        "bs\\effra", "bs\\cdu"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    takeoff_data(c.v1, c.vr, c.v2, c.vref, c.height, c.thrust, c.climb);
    host.set_token(74, c.altitude_before);
    reach_briefing();
    host.set_variable("flap", c.flap);
    brief_through(5);
    host.set_token(74, c.altitude);
    host.tick();
    brief_through(10);
    EXPECT_EQ(sentence("vspeed"), c.sentence);
    EXPECT_EQ(var("tovref30"), c.vref);
  }
}

TEST_F(Briefing, FuelAndAltimeterSentences) {
  struct Case {
    const char* what;
    double fuel_pounds;
    double units;  // token 335
    double hectopascals;
    Said fuel, altimeter;
  } cases[] = {
      {"40,000 pounds", 40000, 0, 1013.25, {"bs\\confirmed", "nm\\4c", "nm\\0c", "bs\\point", "nm\\0c", "bs\\pounds"},
       {"nm\\1c", "nm\\0c", "nm\\1c", "nm\\3c", "bs\\5"}},
      {"123,456 pounds", 123456, 0, 998, {"bs\\confirmed", "nm\\1c", "nm\\2c", "nm\\3c", "bs\\point", "nm\\4c", "bs\\pounds"},
       {"nm\\0c", "nm\\9c", "nm\\9c", "nm\\8c", "bs\\5"}},
      {"40,000 pounds in tonnes", 40000, 1, 1012.5, {"bs\\confirmed", "nm\\1c", "nm\\8c", "bs\\point", "nm\\1c", "bs\\tonnes"},
       {"nm\\1c", "nm\\0c", "nm\\1c", "nm\\3c", "bs\\5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    host.set_token(791, c.fuel_pounds);
    host.set_token(335, c.units);
    host.set_token(75, c.hectopascals);  // the German ground crew: hectopascals
    reach_briefing();
    brief_through(9);
    EXPECT_EQ(var("units"), static_cast<int>(c.units));
    EXPECT_EQ(sentence("bsalt"), c.altimeter);
    EXPECT_EQ(sentence("fuel"), c.fuel);
  }
}

TEST_F(Briefing, TrimBands) {
  struct Case {
    double trim;
    const char* phrase;
  } cases[] = {
      {-0.05, "bs\\trim00"},  {-0.035, "bs\\trim05"}, {-0.015, "bs\\trim15"}, {0.0, "bs\\trim20"},
      {0.005, "bs\\trim30"},  {0.025, "bs\\trim40"},  {0.08, "bs\\trim50"},
      // The trim is a 32-bit value compared with the exact band edges: -0.04 and 0.09 as
      // 32-bit values lie just above their edges.
      {-0.04, "bs\\trim05"}, {0.09, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trim);
    restart();
    host.set_token(783, c.trim);
    reach_briefing();
    brief_through(11);
    const std::size_t from = mark();
    green();
    EXPECT_EQ(said_since(from), c.phrase != nullptr ? Said{c.phrase} : Said{});
    EXPECT_EQ(var("mode"), c.phrase != nullptr ? 6 : 5);
  }
}

TEST_F(Briefing, TrimBeyondTheScaleWaitsAndIsReadWhenItComesIn) {
  host.set_token(783, 0.1);
  reach_briefing();
  brief_through(12);
  host.tick(50);
  EXPECT_EQ(var("mode"), 5);
  host.set_token(783, 0.015);
  host.tick(2);  // the trim element comes after the briefing in the update
  EXPECT_EQ(var("mode"), 6);
  EXPECT_EQ(sentence("vspeed").empty(), false);
  int read_outs = 0;
  for (const std::string& s : said_since(0)) read_outs += s.rfind("bs\\trim", 0) == 0;
  EXPECT_EQ(read_outs, 1);
}

TEST_F(Briefing, ASkippedCountLosesItsLine) {
  reach_briefing();
  brief_through(3);
  host.set_variable("green", 5);  // two presses in one update: line 4 never comes
  host.tick();
  EXPECT_TRUE(sentence("bsalt").empty()) << "played without its figures";
  bool played = false;
  for (const Event& e : host.events(EventKind::Sentence)) played = played || e.text == "bsalt";
  EXPECT_TRUE(played);
}

TEST_F(Briefing, StrayPressesAreClearedBeforeTheBriefing) {
  host.set_variable("green", 2);
  host.tick();
  EXPECT_EQ(var("green"), 2) << "the crew is not started";
  start();
  host.set_variable("green", 2);
  host.tick(3);
  EXPECT_EQ(var("green"), 2) << "clock at 30";
  fast_forward(1);
  host.tick(2);
  EXPECT_EQ(var("green"), 0) << "clock at 29";
  host.set_variable("red", 1);  // no radio call answers it
  host.tick();
  EXPECT_EQ(var("red"), 0);
}

TEST_F(Briefing, NoBriefingForACrewStartedAtPushback) {
  press(kStartPushback);
  host.tick(20);
  EXPECT_EQ(var("mode"), 31);
  EXPECT_EQ(clock_text(), "+1");
}

}  // namespace
}  // namespace talvorn::host
