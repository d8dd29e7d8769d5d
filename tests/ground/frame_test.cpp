// The ground operations panel: START, the departure clock, PAUSE, FAST FWD, the doors, and what
// the module works out for the whole crew (region, altimeter setting, lit state, phase copy).
#include <cmath>

#include "tests/ground/ground_fixture.h"

namespace talvorn::host {
namespace {

constexpr abi::u32 kToggleExit = 0x10355, kSelectDoor2 = 0x10003, kSelectDoor3 = 0x10004;

const char* const kOwnedVariables[] = {"mode",    "region",   "altxmit",  "pushbackrequired", "flap",
                                       "packs",   "icereq",   "sid",      "units",            "tovref30",
                                       "climbtrp", "pushback", "toclimbpower", "approachtype", "specl",
                                       "pushflow", "lighton"};

class Frame : public Ground {
 protected:
  // The aircraft sessions this module opened (the hub opens its own at post-install).
  std::vector<Event> sessions() const {
    std::vector<Event> found;
    for (const Event& e : host.events(EventKind::Session))
      if (e.module == "mivra13") found.push_back(e);
    return found;
  }
};

TEST_F(Frame, AtTheGateTheClockShowsThirtyAndEverythingElseIsAtRest) {
  for (const char* name : kOwnedVariables) EXPECT_EQ(var(name), std::string(name) == "region" ? 4 : 0) << name;
  EXPECT_EQ(clock_text(), "+30");
  EXPECT_EQ(pause_text(), " ");
  host.tick(200);
  EXPECT_EQ(clock_text(), "+30") << "the clock runs only once the crew is started";
  const auto elements = host.elements("mivra13");
  ASSERT_EQ(elements.size(), 25u) << "background, lit overlay and the 23 texts of the update order";
  EXPECT_FALSE(elements[kClockText].hidden);
  EXPECT_TRUE(elements[kClockText].bright);
  EXPECT_FALSE(elements[kPauseText].hidden);
  for (int i = 3; i < kPauseText; ++i) EXPECT_TRUE(elements[i].hidden) << "tick element " << i;
}

TEST_F(Frame, SeventeenVariablesRegisteredAndReleasedInOrder) {
  auto names = [&](bool registered) {
    std::vector<std::string> found;
    for (const auto& c : host.variable_log())
      if (c.module == "mivra13" && c.registered == registered) found.push_back(c.name);
    return found;
  };
  const std::vector<std::string> expected(std::begin(kOwnedVariables), std::end(kOwnedVariables));
  EXPECT_EQ(names(true), expected);
  host.unload();
  EXPECT_EQ(names(false), expected);
}

TEST_F(Frame, TheFirstDrawSetsTheConnectedCountersBackOnce) {
  host.set_variable("green", 5);
  host.set_variable("mode", 13);
  host.tick(3);
  EXPECT_EQ(var("green"), 5) << "only the first draw resets";
  EXPECT_EQ(var("modex"), 13) << "the phase is mirrored for the flight-guidance modules";
}

TEST_F(Frame, StartWithTheHubStartsTheCrewOnce) {
  host.set_variable("green", 3);
  host.set_variable("red", 2);
  const std::size_t from = mark();
  start();
  EXPECT_EQ(var("mode"), 1);
  EXPECT_EQ(var("green"), 0);
  EXPECT_EQ(var("red"), 0);
  EXPECT_EQ(said_since(from).front(), "misc\\cough");
  ASSERT_EQ(sessions().size(), 1u);
  EXPECT_EQ(sessions()[0].code, 2);
  EXPECT_EQ(sessions()[0].value, 202);
  std::vector<int> keys;
  for (const Event& e : events_since(from, EventKind::KeyEvent))
    if (e.code == 0x10355 || e.code == 0x10487) keys.push_back(e.code);
  EXPECT_EQ(keys, (std::vector<int>{0x10355, 0x10487}));
  bool sequence_begun = false;
  for (const Event& e : events_since(from, EventKind::Command))
    if (e.code == 400 && e.value == 0) sequence_begun = true;  // the sequence begins
  EXPECT_TRUE(sequence_begun);

  host.set_variable("green", 2);
  const std::size_t again = mark();
  press(kStart);
  host.tick();
  for (const std::string& s : said_since(again)) EXPECT_NE(s, "misc\\cough");
  EXPECT_EQ(sessions().size(), 1u) << "the session is opened only in phase 0";
  EXPECT_EQ(var("mode"), 1);
}

// The cargo doors follow every START: door 1 when the pre-update count passes 50, door 2 when
// it passes 80.
TEST_F(Frame, CargoDoorsFollowEveryStart) {
  auto door_keys = [&](std::size_t from) {
    std::vector<std::pair<std::uint64_t, int>> keys;
    for (const Event& e : events_since(from, EventKind::KeyEvent))
      if (e.code == kSelectDoor2 || e.code == kSelectDoor3) keys.push_back({e.update, e.code});
    return keys;
  };
  for (int round = 0; round < 2; ++round) {
    const std::size_t from = mark();
    press(kStart);
    const std::uint64_t clicked = host.now();
    host.tick(100);
    const auto keys = door_keys(from);
    ASSERT_EQ(keys.size(), 2u) << "round " << round;
    EXPECT_EQ(keys[0].first, clicked + 51);
    EXPECT_EQ(keys[0].second, kSelectDoor2);
    EXPECT_EQ(keys[1].first, clicked + 81);
    EXPECT_EQ(keys[1].second, kSelectDoor3);
  }
}

// The display comes before the minute step in each update: a minute run down on one update
// shows on the next.
TEST_F(Frame, ClockRunsAMinutePer1080TicksAndPauseHoldsIt) {
  start();  // the crew's first running tick
  host.tick(1079);
  EXPECT_EQ(clock_text(), "+30") << "the 1080th running tick steps the minute";
  host.tick();
  EXPECT_EQ(clock_text(), "+29");

  press(kPause);
  host.tick();
  EXPECT_EQ(pause_text(), "PAUSE");
  host.tick(2000);
  EXPECT_EQ(clock_text(), "+29");
  press(kPause);
  host.tick();
  EXPECT_EQ(pause_text(), " ");
  host.tick(1078);  // 1 running tick before the pause, 1 + 1078 after it
  EXPECT_EQ(clock_text(), "+29");
  host.tick();
  EXPECT_EQ(clock_text(), "+28");
  int beeps = 0;
  for (const Event& e : host.events(EventKind::Phrase)) beeps += e.text == phrase("misc\\beep") ? 1 : 0;
  EXPECT_EQ(beeps, 2);
}

// At the gate there is no crew to pause or run: PAUSE beeps and the clock stays at 30, so START
// later still begins the crew's first phase with the whole turnaround ahead.
TEST_F(Frame, PauseBeforeStartOnlyBeeps) {
  const std::size_t from = mark();
  press(kPause);
  host.tick(3 * 1080 + 10);
  EXPECT_EQ(clock_text(), "+30");
  EXPECT_EQ(pause_text(), " ");
  press(kPause);
  host.tick();
  EXPECT_EQ(said_since(from), (std::vector<std::string>{"misc\\beep", "misc\\beep"}));
  start();
  EXPECT_EQ(var("mode"), 1);
  host.tick(1080);
  EXPECT_EQ(clock_text(), "+29") << "the clock runs from START";
  EXPECT_EQ(pause_text(), " ");
}

TEST_F(Frame, FastForwardOnlyWhileTheCrewRunsOutsideTheCockpitSetup) {
  fast_forward(3);
  host.tick();
  EXPECT_EQ(clock_text(), "+30") << "phase 0";
  start();
  fast_forward(3);
  host.tick();  // below 28: the first officer starts the cockpit setup
  EXPECT_EQ(clock_text(), "+27");
  fast_forward(2);
  host.tick();
  EXPECT_EQ(clock_text(), "+27") << "refused while the cockpit setup runs";
  ASSERT_TRUE(run_clock_to(0));
  fast_forward(3);
  host.tick();
  EXPECT_EQ(clock_text(), "+0") << "never below 0";
  host.tick(1200);
  EXPECT_EQ(clock_text(), "+0");
}

TEST_F(Frame, StartAtPushbackOnTheGroundOnly) {
  host.set_token(60, 0.0);
  host.tick();
  press(kStartPushback);
  host.tick();
  EXPECT_EQ(var("mode"), 0);
  EXPECT_EQ(clock_text(), "+30");
  press(kPause);  // the crew runs: PAUSE stops it again
  host.tick();
  host.set_token(60, 1.0);
  host.tick();
  press(kStartPushback);
  host.tick();
  EXPECT_EQ(var("mode"), 31);
  EXPECT_EQ(clock_text(), "+1");
  EXPECT_EQ(pause_text(), " ") << "running";
  EXPECT_TRUE(sessions().empty()) << "no session, no presence check";
}

TEST_F(Frame, ButtonsSendTheirEventsAndWindows) {
  struct Case {
    Area area;
    std::vector<std::pair<int, int>> keys;  // event, value
  } cases[] = {
      {kExit, {{kToggleExit, 0}}},
      {kCargo1, {{kToggleExit, 0}, {kSelectDoor2, 0}}},
      {kCargo2, {{kToggleExit, 0}, {kSelectDoor3, 0}}},
      {kLoadsheet, {{0x103CB, 9200}}},
      {kCallFuel, {{0x10461, 0}}},
      {kClockStrip, {{0x103CC, 9000}}},
  };
  for (const Case& c : cases) {
    host.set_window_open(kPanelWindow, true);
    const std::size_t from = mark();
    ASSERT_TRUE(press(c.area));
    std::vector<std::pair<int, int>> keys;
    for (const Event& e : events_since(from, EventKind::KeyEvent)) keys.push_back({e.code, e.value});
    EXPECT_EQ(keys, c.keys) << "area " << c.area;
  }
  EXPECT_FALSE(host.window_open(kPanelWindow));
  EXPECT_TRUE(host.window_open(9200));
}

// Latitude as metres north of the equator, longitude in 2^48 units per circle.
void place(Host& host, double lat, double lon) {
  host.set_token(71, lat / 360.0 * 40007000.0);
  host.set_token(72, lon / 360.0 * std::ldexp(1.0, 48));
}

TEST_F(Frame, RegionFromPositionLastRuleWinsElseKept) {
  struct Case {
    const char* where;
    double lat, lon;
    int region;
  } cases[] = {
      {"London", 51.0, -0.5, 2},
      {"Barcelona: Spain after France", 42.0, 3.0, 1},
      {"Munich", 48.0, 11.0, 4},
      {"New York", 40.6, -73.8, 0},
      {"Buenos Aires", -34.8, -58.5, 1},
      {"Sydney", -33.9, 151.2, 2},
      {"the Pacific keeps Sydney", 10.0, -175.0, 2},
      {"Paris", 49.0, 2.5, 3},
  };
  for (const Case& c : cases) {
    place(host, c.lat, c.lon);
    host.tick();
    EXPECT_EQ(var("region"), c.region) << c.where;
  }
}

TEST_F(Frame, AltimeterSettingRoundsHalfUpInTheRegionsUnit) {
  struct Case {
    double lat, lon;  // picks the region
    double inches, hectopascals;
    int altxmit;
  } cases[] = {
      {40.6, -73.8, 29.92, 1013.25, 2992},
      {48.0, 11.0, 29.92, 1013.25, 1013},
      {48.0, 11.0, 29.92, 1012.5, 1013},
      {48.0, 11.0, 29.92, 1012.49, 1012},
      {48.0, 11.0, 29.92, 998.0, 998},
  };
  for (const Case& c : cases) {
    place(host, c.lat, c.lon);
    host.set_token(76, c.inches);
    host.set_token(75, c.hectopascals);
    host.tick(2);  // the region is found late in the update, the setting early in the next
    EXPECT_EQ(var("altxmit"), c.altxmit) << c.inches << " / " << c.hectopascals;
  }
}

// The hidden elements print their number: their own source value, the COM frequency the
// element decodes from its token, and the trim value from its token.
TEST_F(Frame, HiddenElementsPrintTheirNumber) {
  constexpr int kComFrequency = 9, kTrim = 19;
  host.set_token(870, 0x3064);  // 130.64 MHz
  host.set_token(783, -1.235);
  host.tick();
  auto elements = host.elements("mivra13");
  for (int i = 3; i < kPauseText; ++i)
    if (i != kComFrequency && i != kTrim) {
      EXPECT_EQ(elements[i].text, "0.00") << "tick element " << i;
    }
  EXPECT_EQ(elements[kComFrequency].text, "13064");
  EXPECT_EQ(elements[kTrim].text, "-1.24");
  host.set_token(870, 0x2155);
  host.set_token(783, 2.5);
  host.tick();
  elements = host.elements("mivra13");
  EXPECT_EQ(elements[kComFrequency].text, "12155");
  EXPECT_EQ(elements[kTrim].text, "2.50");
}

TEST_F(Frame, LitOverlayFollowsThePanelLights) {
  EXPECT_TRUE(host.elements("mivra13")[kLitOverlay].hidden);
  host.aircraft().set(record::panel_lighting, 1);
  host.tick();
  EXPECT_FALSE(host.elements("mivra13")[kLitOverlay].hidden);
  EXPECT_TRUE(host.elements("mivra13")[kLitOverlay].bright);
  EXPECT_EQ(var("lighton"), 1);
  host.aircraft().set(record::panel_lighting, 2);
  host.tick();
  EXPECT_TRUE(host.elements("mivra13")[kLitOverlay].hidden);
  EXPECT_EQ(var("lighton"), 0);
}

// Above 70 the red count is noise: it goes back to 0 at the next pre-update, also once the
// clock has run out and nothing else clears red.
TEST_F(Frame, RedAboveSeventyIsClearedAtAnyTime) {
  start();
  ASSERT_TRUE(run_clock_to(0));
  struct Case {
    int red, after;
  } cases[] = {{70, 70}, {71, 0}, {-1, 0}, {1, 1}};
  for (const Case& c : cases) {
    host.set_variable("red", c.red);
    host.tick();
    EXPECT_EQ(var("red"), c.after) << c.red;
  }
}

class FrameWithoutHub : public Ground {
  std::vector<const char*> gauges() const override { return {"mivra13"}; }
};

TEST_F(FrameWithoutHub, StartComplainsAndTheCrewStaysAtTheGate) {
  start();
  EXPECT_EQ(var("mode"), 0);
  std::vector<std::string> said = said_since(0);
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.front(), "misc\\lpro");
  host.tick(100);
  int doors = 0;
  for (const Event& e : host.events(EventKind::KeyEvent)) doors += e.code == kSelectDoor2 || e.code == kSelectDoor3;
  EXPECT_EQ(doors, 2) << "the cargo doors still follow the click";
  EXPECT_EQ(clock_text(), "+30");
}

}  // namespace
}  // namespace talvorn::host
