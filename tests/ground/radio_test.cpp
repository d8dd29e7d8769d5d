// The radio: the COM frequency key, the load controller's sentence and the ramp call on the
// ground, the company time report in flight, and the cabin's and the audio panel's calls.
#include <ostream>

#include "tests/ground/ground_fixture.h"

namespace talvorn::host {
namespace {

namespace field = record;

constexpr abi::u32 kComFrequencyToken = 870;
constexpr int kComFrequencyElement = 9;
// The hex digits are the decimal digits of the frequency without its leading 1: 0x3064 is 130.64,
// 0x3170 is 131.70 and 0x3185 is 131.85.
constexpr double kLoadControl = 0x3064, kRamp = 0x3170, kCompany = 0x3185;  // as COM 1 gives them

std::vector<std::string> in_folder(const std::string& folder, const std::vector<std::string>& files) {
  std::vector<std::string> paths;
  for (const std::string& f : files) paths.push_back(folder + "\\" + f);
  return paths;
}

class Radio : public Ground {
 protected:
  // The update lets the gauges take in the new frequency before a red press follows.
  void tune(double bcd) {
    host.set_token(kComFrequencyToken, bcd);
    host.tick();
  }
  // 0x103CB is 66507, the kOpenWindowEvent of the pushback fixture, and the event's value is the
  // window. The count covers the whole log, so tests compare running totals.
  int windows_opened(int window) const {
    int n = 0;
    for (const Event& e : host.events(EventKind::KeyEvent)) n += e.code == 0x103CB && e.value == window;
    return n;
  }
  int sentences(const std::string& group) const {
    int n = 0;
    for (const Event& e : host.events(EventKind::Sentence)) n += e.text == group;
    return n;
  }
};

class FrequencyKey : public Radio, public ::testing::WithParamInterface<std::pair<int, const char*>> {};

// The display puts the missing 1 in front of the four digits and keeps their zeros: 0x1800 shows
// as 11800.
TEST_P(FrequencyKey, FromTheFourDigitsOfComOne) {
  tune(GetParam().first);
  EXPECT_EQ(host.elements("mivra13")[kComFrequencyElement].text, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Settings, FrequencyKey,
                         ::testing::Values(std::pair<int, const char*>{0x3064, "13064"},
                                           std::pair<int, const char*>{0x3170, "13170"},
                                           std::pair<int, const char*>{0x3185, "13185"},
                                           // Through a 32-bit float these read 13064 and 12800.
                                           std::pair<int, const char*>{0x3065, "13065"},
                                           std::pair<int, const char*>{0x2801, "12801"},
                                           std::pair<int, const char*>{0x1800, "11800"}));

struct LoadCase {
  const char* what;
  int passengers, zero_fuel_weight;
  bool metric;
  std::vector<std::string> spoken;  // after "load1"
};
// GoogleTest finds this overload and names a failing case by its description instead of dumping
// its bytes.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.what; }

class LoadControl : public Radio, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadControl, ReadsThePassengersAndTheWeightOnOneRedPress) {
  const LoadCase& c = GetParam();
  // The figures have to be in place before START, because the sentence is put together in the
  // crew's first phase and not at the red press.
  host.aircraft().set(field::passengers, c.passengers);
  host.aircraft().set(field::zero_fuel_weight, c.zero_fuel_weight);
  host.set_token(335, c.metric ? 1.0 : 0.0);
  host.tick(5);  // the crew works out its units on every update
  start();
  tune(kLoadControl);
  red();
  std::vector<std::string> expected = {"loadcontrol\\load1"};
  const auto rest = in_folder("loadcontrol", c.spoken);
  expected.insert(expected.end(), rest.begin(), rest.end());
  EXPECT_EQ(sentence("loadcontrol"), expected);
  EXPECT_EQ(var("red"), 0);
  red();
  EXPECT_EQ(sentences("loadcontrol"), 1) << "answered once per load";
}

// The weight is spoken in thousands, then point and one digit, which is cut and not rounded:
// 129,455 kg gives 129 point 4. Leading zeros are left out for 87 passengers and 95,000 lb. A
// hundreds digit of 3, or 4 hundred-thousands, drops out, while the 1 and 2 in these cases are
// spoken.
INSTANTIATE_TEST_SUITE_P(
    Figures, LoadControl,
    ::testing::Values(
        LoadCase{"305 passengers lose their hundreds, 285,400 lb", 305, 285400, false,
                 {"0", "5", "load2", "2", "8", "5", "point", "4", "load3pounds"}},
        LoadCase{"87 passengers, 95,000 lb", 87, 95000, false,
                 {"8", "7", "load2", "9", "5", "point", "0", "load3pounds"}},
        LoadCase{"metric: 285,400 lb is 129,455 kg", 305, 285400, true,
                 {"0", "5", "load2", "1", "2", "9", "point", "4", "load3kilos"}},
        LoadCase{"250 passengers, 400,000 lb lose the hundred-thousands", 250, 400000, false,
                 {"2", "5", "0", "load2", "0", "0", "point", "0", "load3pounds"}}));

TEST_F(Radio, ADigitThatComesIntoRangeInTheFirstPhaseJoinsAtTheEnd) {
  host.aircraft().set(field::passengers, 305);
  host.aircraft().set(field::zero_fuel_weight, 95000);
  start();
  host.tick(10);
  // 305 had no hundreds digit to add, but 205 has one. Parts are added at the end of the group, so
  // the 2 lands after load3pounds.
  host.aircraft().set(field::passengers, 205);
  host.tick();
  host.aircraft().set(field::passengers, 105);  // the hundreds are in already
  tune(kLoadControl);
  red();
  EXPECT_EQ(sentence("loadcontrol"),
            in_folder("loadcontrol", {"load1", "0", "5", "load2", "9", "5", "point", "0", "load3pounds", "2"}));
}

// A crew joined at pushback never had its first phase: the load controller has nothing to say,
// not even what he said to the crew of an earlier load (the sound library keeps its groups).
TEST_F(Radio, AfterStartAtPushbackTheLoadControlCallIsEmpty) {
  host.aircraft().set(field::passengers, 87);
  start();  // this load's figures go into the group
  // The second load is made by hand on the same host, with the steps of SetUp(), so that the first
  // load's group could still be found.
  host.unload();
  for (const char* gauge : gauges()) ASSERT_TRUE(host.load(gauge)) << host.last_error();
  host.start();
  host.set_window_open(kPanelWindow, true);
  host.tick(2);
  press(kStartPushback);
  ASSERT_EQ(var("mode"), 31);
  tune(kLoadControl);
  red();
  // The count is needed next to the empty list, since sentence() also returns nothing for a group
  // that was not played at all.
  EXPECT_EQ(sentences("loadcontrol"), 1);
  EXPECT_EQ(sentence("loadcontrol"), std::vector<std::string>{});
  EXPECT_EQ(var("red"), 0);
}

TEST_F(Radio, GroundCallsOnlyOnTheirFrequencyOnTheGroundWithTheCrewStarted) {
  tune(kLoadControl);
  red();
  EXPECT_EQ(sentences("loadcontrol"), 0) << "crew not started";

  start();
  // One digit off the load controller's frequency. Through a 32-bit float this setting would read
  // 13064 and could not be told from his.
  tune(0x3065);
  red();
  EXPECT_EQ(sentences("loadcontrol"), 0) << "130.65";

  host.set_token(60, 0.0);
  tune(kLoadControl);
  red();
  EXPECT_EQ(sentences("loadcontrol"), 0) << "in the air";

  host.set_token(60, 1.0);
  tune(kRamp);
  red();
  EXPECT_EQ(windows_opened(27000), 1);
  EXPECT_EQ(var("red"), 0);
  red();
  EXPECT_EQ(windows_opened(27000), 1) << "answered once per load";
}

struct TimeCase {
  float time_of_day;
  // In the cases below, 0 closes the report with spec1 and 1 with spec2, while 2 adds nothing.
  int specl;
  std::vector<std::string> spoken;  // after "hand\1"
};
void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.time_of_day << " h, special request " << c.specl; }

// Above 15,000 feet with the departure clock run down (before that, red is the ground's).
class CompanyTimeReport : public Radio, public ::testing::WithParamInterface<TimeCase> {
 protected:
  void SetUp() override {
    Radio::SetUp();
    start();
    // The clock is run down on the ground, before the aircraft is put in the air. If it does not
    // get to 0, the failed assertion in SetUp() keeps the test body from running.
    ASSERT_TRUE(run_clock_to(0));
    host.set_token(60, 0.0);
    host.set_token(74, 16000.0);
    tune(kCompany);
  }
};

TEST_P(CompanyTimeReport, TellsTheTimeAboutASecondAfterTheCall) {
  const TimeCase& c = GetParam();
  host.aircraft().set(field::time_of_day, c.time_of_day);
  host.set_variable("specl", c.specl);
  host.tick(2);  // the minute digits follow a tick late
  red();
  // The update inside red() has already heard the press and cleared the counter, so the 18 updates
  // of waiting are counted from it.
  const std::uint64_t called = host.now();
  EXPECT_EQ(var("red"), 0);
  ASSERT_TRUE(host.tick_until([&] { return sentences("hand") == 1; }, 100));
  EXPECT_EQ(host.now() - called, 18u);
  std::vector<std::string> expected = {"hand\\1"};
  // These names carry their folder already, because the report mixes files from nm and hand.
  for (const std::string& s : c.spoken) expected.push_back(s);
  EXPECT_EQ(sentence("hand"), expected);
  red();
  host.tick(100);
  EXPECT_EQ(sentences("hand"), 1) << "once per load";
}

INSTANTIATE_TEST_SUITE_P(
    Times, CompanyTimeReport,
    ::testing::Values(TimeCase{25.5f, 0, {"nm\\0c", "nm\\1c", "nm\\3c", "nm\\0c", "hand\\spec1"}},
                      TimeCase{13.75f, 1, {"nm\\1c", "nm\\3c", "nm\\4c", "nm\\5c", "hand\\spec2"}},
                      TimeCase{23.99f, 0, {"nm\\2c", "nm\\3c", "nm\\5c", "nm\\9c", "hand\\spec1"}},
                      TimeCase{9.05f, 2, {"nm\\0c", "nm\\9c", "nm\\0c", "nm\\3c"}}));

TEST_F(CompanyTimeReport, NotBelow15000Feet) {
  host.set_token(74, 14000.0);
  red();
  host.tick(100);
  EXPECT_EQ(sentences("hand"), 0);
  EXPECT_EQ(var("red"), 1) << "left for the other flows";
}

TEST_F(Radio, FlightAttendantCallsEvery121TicksWhileTheCabinAsksInFlight) {
  host.aircraft().set(field::state_1176, 4);
  host.tick(300);
  EXPECT_EQ(said_since(0), std::vector<std::string>{}) << "on the ground";

  host.set_token(60, 0.0);
  host.tick();
  // The update just run is the first with the aircraft in the air, and the delays below count from
  // it.
  const std::uint64_t armed = host.now();
  host.tick(300);
  std::vector<std::uint64_t> said, opened;
  for (const Event& e : host.events(EventKind::Phrase))
    if (short_name(e.text) == "facruise\\what") said.push_back(e.update - armed);
  for (const Event& e : host.events(EventKind::KeyEvent))
    if (e.code == 0x103CB && e.value == 19000) opened.push_back(e.update - armed);
  // The first call comes after 100 ticks and the next 121 later. A third would be due at 342,
  // beyond the 300 updates run here. The window follows each call by 20 ticks.
  EXPECT_EQ(said, (std::vector<std::uint64_t>{100, 221}));
  EXPECT_EQ(opened, (std::vector<std::uint64_t>{120, 241}));
}

TEST_F(Radio, AudioPanelCallOncePerSelection) {
  host.aircraft().set(field::state_936, 5);
  // The selection stays at 5 for all 100 updates and still brings a single call.
  host.tick(100);
  EXPECT_EQ(windows_opened(10000), 1);
  EXPECT_EQ(said_since(0), std::vector<std::string>{"capa\\offatc"});
  host.aircraft().set(field::state_936, 0);
  // The crew has to see the 0 for one update to be ready for another call. Set straight back to 5,
  // the field would show no change.
  host.tick();
  host.aircraft().set(field::state_936, 5);
  host.tick();
  EXPECT_EQ(windows_opened(10000), 2);
}

}  // namespace
}  // namespace talvorn::host
