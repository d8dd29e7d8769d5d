// The turnaround before pushback: key burst, engineer, the first officer's cockpit setup, the
// loadsheet, the cabin item report, the visits, the doors, the reminders, the landing-altitude
// setting and the welcome announcement.
#include <algorithm>
#include <ostream>
#include <utility>

#include "tests/ground/ground_fixture.h"

namespace talvorn::host {
namespace {

namespace field = record;

constexpr abi::u32 kOpenWindow = 0x103CB;
constexpr abi::u32 kKeyBurstEvent = 0x10044;
constexpr abi::u32 kToggleExit = 0x10355, kSelectDoor2 = 0x10003, kSelectDoor3 = 0x10004, kCrewStart = 0x10487;
constexpr abi::u32 kSetupKeyEvent = 0x10030;

struct Sent {
  int code, value;
  std::uint64_t update;
  bool operator==(const Sent&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Sent& s) {
  return os << "{" << s.code << ", " << s.value << " @" << s.update << "}";
}

class Timeline : public Ground {
 protected:
  std::vector<Sent> commands_since(std::size_t from) const {
    std::vector<Sent> sent;
    for (const Event& e : events_since(from, EventKind::Command)) sent.push_back({e.code, e.value, e.update});
    return sent;
  }
  // Key events other than the key burst, as (event, value).
  std::vector<std::pair<int, int>> keys_since(std::size_t from) const {
    std::vector<std::pair<int, int>> keys;
    for (const Event& e : events_since(from, EventKind::KeyEvent))
      if (e.code != static_cast<int>(kKeyBurstEvent)) keys.push_back({e.code, e.value});
    return keys;
  }
  std::uint64_t update_window_opened(abi::u32 window, std::size_t from = 0) const {
    for (const Event& e : events_since(from, EventKind::KeyEvent))
      if (e.code == static_cast<int>(kOpenWindow) && e.value == static_cast<int>(window)) return e.update;
    return 0;
  }
  std::uint64_t update_said(const std::string& folder_file, std::size_t from = 0) const {
    for (const Event& e : events_since(from, EventKind::Phrase))
      if (short_name(e.text) == folder_file) return e.update;
    return 0;
  }
  // START, then FAST FWD to 27: the cockpit setup starts on the next tick, the first below 28.
  void start_and_run_to_setup() {
    start();
    fast_forward(3);
  }
};

TEST_F(Timeline, KeyBurstOfAHundredEventsAfterTheFirstDrawAndAfterEveryStart) {
  const auto bursts = [&] {
    int n = 0;
    for (const Event& e : host.events(EventKind::KeyEvent)) n += e.code == static_cast<int>(kKeyBurstEvent);
    return n;
  };
  host.tick(150);
  EXPECT_EQ(bursts(), 100);
  start();
  host.tick(150);
  EXPECT_EQ(bursts(), 200);
  press(kStart);  // a second START arms it again
  host.tick(150);
  EXPECT_EQ(bursts(), 300);
}

TEST_F(Timeline, GroundEngineerTenSecondsIntoTheRunningClock) {
  start();
  const std::uint64_t started = host.now();
  host.tick(250);
  const std::uint64_t window = update_window_opened(9100);
  ASSERT_NE(window, 0u);
  EXPECT_EQ(window - started, 180u - 1) << "clock second 10 of the first minute";
  EXPECT_EQ(update_said("eng\\eng1"), window + 20);
  host.tick(1080);
  int opened = 0;
  for (const Event& e : host.events(EventKind::KeyEvent)) opened += e.value == 9100;
  EXPECT_EQ(opened, 1) << "once per load";
}

// The first officer's cockpit setup, measured from its first tick (the counter is 1 there).
const std::vector<std::pair<int, int>> kSetupTail = {
    {169, 1},  {113, 1}, {107, 1}, {111, 1}, {114, 1},   {376, 0}, {375, 10072}, {508, 1}, {302, 1},
    {303, 1},  {257, 1}, {258, 1}, {250, 1}, {251, 1},   {253, 1}, {252, 1},     {377, 10072}, {512, 2}};
const std::vector<int> kSetupTailAfter = {400, 430, 460, 490, 530, 700, 720, 760, 765,
                                          780, 920, 935, 1100, 1115, 1130, 1145, 1215, 1230};

struct SetupCase {
  const char* what;
  int switch_a, switch_b, switch_c;
  int c_reads_0_at;          // ticks into the setup when field 532 turns 0; 0: never changes
  std::vector<Sent> checks;  // commands 240, 242, 244, by ticks into the setup
};
void PrintTo(const SetupCase& c, std::ostream* os) { *os << c.what; }

class CockpitSetup : public Timeline, public ::testing::WithParamInterface<SetupCase> {};

TEST_P(CockpitSetup, RunsItsScheduleAndItsSwitchChecks) {
  const SetupCase& c = GetParam();
  host.aircraft().set(field::setup_switch_a, c.switch_a);
  host.aircraft().set(field::setup_switch_b, c.switch_b);
  host.aircraft().set(field::setup_switch_c, c.switch_c);
  start_and_run_to_setup();
  const std::size_t from = mark();
  host.tick();  // the setup's first tick
  ASSERT_EQ(deptime(), 27);
  const std::uint64_t first = host.now();
  EXPECT_EQ(var("mode"), 13) << "2 on its first tick, replaced by 13 in the same update";
  if (c.c_reads_0_at != 0) {
    host.tick(c.c_reads_0_at - 1);
    host.aircraft().set(field::setup_switch_c, 0);
  }
  ASSERT_TRUE(host.tick_until([&] { return var("mode") == 4; }, 2000));
  EXPECT_EQ(host.now() - first, 1600u);

  std::vector<Sent> sent = commands_since(from);
  for (Sent& s : sent) s.update -= first;
  std::vector<Sent> expected = {{33, 1, 10}};
  expected.insert(expected.end(), c.checks.begin(), c.checks.end());
  for (std::size_t i = 0; i < kSetupTail.size(); ++i)
    expected.push_back({kSetupTail[i].first, kSetupTail[i].second, static_cast<std::uint64_t>(kSetupTailAfter[i])});
  std::stable_sort(expected.begin(), expected.end(), [](const Sent& a, const Sent& b) { return a.update < b.update; });
  EXPECT_EQ(sent, expected);
  EXPECT_EQ(update_said("misc\\fooxygen", from), first + 1400);
  EXPECT_EQ(update_said("fo\\setupfin", from), first + 1600);
  std::vector<std::uint64_t> setup_keys;
  for (const Event& e : events_since(from, EventKind::KeyEvent))
    if (e.code == static_cast<int>(kSetupKeyEvent)) setup_keys.push_back(e.update - first);
  EXPECT_EQ(setup_keys, std::vector<std::uint64_t>{1530});
  host.tick(3000);
  EXPECT_EQ(commands_since(from).size(), sent.size()) << "the setup never runs twice";
}

INSTANTIATE_TEST_SUITE_P(
    SwitchChecks, CockpitSetup,
    ::testing::Values(
        SetupCase{"all three switches off", 0, 0, 0, 0,
                  {{240, 1, 100}, {240, 1, 100}, {242, 1, 115}, {242, 1, 115}, {244, 1, 130}, {244, 1, 130}}},
        SetupCase{"first switch on", 1, 0, 0, 0, {{242, 1, 115}, {242, 1, 115}, {244, 1, 130}, {244, 1, 130}}},
        SetupCase{"third switch turned off later",
                  0, 0, 1, 300,
                  {{240, 1, 100}, {240, 1, 100}, {242, 1, 115}, {242, 1, 115}, {244, 1, 300}, {244, 1, 300}}},
        SetupCase{"all three on", 2, 1, 1, 0, {}}));

TEST_F(Timeline, PausingFreezesTheCockpitSetupButNotTheLoadsheet) {
  start_and_run_to_setup();
  const std::size_t from = mark();
  host.tick();
  ASSERT_EQ(deptime(), 27);
  const std::uint64_t first = host.now();
  host.tick(99);  // the counter stands at 100
  press(kPause);
  host.tick(700);
  EXPECT_EQ(commands_since(from), (std::vector<Sent>{{33, 1, first + 10}})) << "nothing falls due while paused";
  press(kFastForward);
  EXPECT_EQ(deptime(), 27) << "FAST FWD refused while the setup runs, paused or not";
  press(kPause);
  ASSERT_TRUE(host.tick_until([&] { return var("mode") == 4; }, 3000));
  EXPECT_EQ(host.now() - first, 1600u + 700u);
  EXPECT_EQ(commands_since(from)[1], (Sent{240, 1, first + 100 + 700}));

  // The loadsheet's counter runs while paused: it comes 80 ticks after the clock passes 21.
  ASSERT_TRUE(run_clock_to(20));
  press(kPause);
  const std::size_t at20 = mark();
  const std::uint64_t paused_at = host.now();
  host.tick(100);
  EXPECT_EQ(var("mode"), 3);
  EXPECT_EQ(update_said("loadcontrol\\loadsheetus", at20), paused_at + 50);
  EXPECT_EQ(update_window_opened(9200, at20), paused_at + 80);
}

// A switch check already past its time waits for the switch, and while the crew is paused it
// waits for the crew as well: nothing of the schedule acts while paused.
TEST_F(Timeline, PausedSetupSendsNoSwitchCheck) {
  host.aircraft().set(field::setup_switch_c, 1);
  start_and_run_to_setup();
  const std::size_t from = mark();
  host.tick();
  const std::uint64_t first = host.now();
  host.tick(199);  // past 130, the third switch still on
  press(kPause);
  host.aircraft().set(field::setup_switch_c, 0);
  host.tick(300);
  for (const Sent& s : commands_since(from)) EXPECT_NE(s.code, 244) << "sent while paused at " << s.update - first;
  press(kPause);
  host.tick();
  const std::vector<Sent> sent = commands_since(from);
  const auto checks = std::count_if(sent.begin(), sent.end(), [](const Sent& s) { return s.code == 244; });
  EXPECT_EQ(checks, 2);
  EXPECT_EQ(sent.back(), (Sent{244, 1, first + 500}));
}

// A phrase started earlier in the same update, by this module or by another gauge, holds back
// every step that waits for silence.
TEST_F(Timeline, StepsWaitingForSilenceHearPhrasesOfTheSameUpdate) {
  struct Case {
    const char* what;
    bool crack;                 // the hub plays the windshield crack in the update
    const char* first;          // what is said in that update
    const char* held_back;      // waits for the first to end
  } cases[] = {
      {"the cabin item report before the engineer's fuel visit", false, "fa2\\crewmeals", "eng\\engfuel"},
      {"the hub's crack before the cabin item report", true, "misc\\crack", "fa2\\crewmeals"},
  };
  for (const Case& c : cases) {
    restart();
    host.set_token(5, 12.0);  // the crew misses crew meals
    start();
    ASSERT_TRUE(run_clock_to(15));
    ASSERT_TRUE(host.tick_until([&] { return !host.sound().playing(host.now() + 1); }, 2000));
    fast_forward(5);  // 10 at once: the item report and the fuel visit both fall due
    if (c.crack) host.set_variable("shatterglass", 1);
    const std::size_t from = mark();
    host.tick();
    EXPECT_EQ(said_since(from), std::vector<std::string>{c.first}) << c.what;
    ASSERT_TRUE(run_until_said(c.held_back, 400)) << c.what;
  }
}

class CabinItemReport : public Timeline, public ::testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(CabinItemReport, ByTheClockSecondAtWhichTheCrewStarted) {
  const auto [second, item] = GetParam();
  host.set_token(5, second + 0.7);
  start();
  host.set_token(5, 30.0);  // later seconds do not count
  ASSERT_TRUE(run_clock_to(14));
  const std::size_t from = mark();
  host.tick(400);
  std::vector<std::string> items;
  for (const std::string& s : said_since(0))
    if (s.rfind("fa2\\", 0) == 0) items.push_back(s);
  if (item == nullptr) {
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(update_window_opened(26000), 0u);
  } else {
    EXPECT_EQ(items, std::vector<std::string>{item});
    EXPECT_EQ(update_window_opened(26000, from), update_said(item) + 30);
  }
}

INSTANTIATE_TEST_SUITE_P(Seconds, CabinItemReport,
                         ::testing::Values(std::pair<int, const char*>{12, "fa2\\crewmeals"},
                                           std::pair<int, const char*>{2, "fa2\\crewmeals"},
                                           std::pair<int, const char*>{56, "fa2\\blankets"},
                                           std::pair<int, const char*>{35, "fa2\\seatbottom"},
                                           std::pair<int, const char*>{13, nullptr},
                                           std::pair<int, const char*>{0, nullptr}));

TEST_F(Timeline, TheTurnaroundComesInTheOrderOfTheClock) {
  host.aircraft().set(field::cabin_announcements, 1);
  start();
  host.tick(30 * 1080 + 200);  // the whole clock, without FAST FWD
  ASSERT_EQ(deptime(), 0);
  std::vector<std::string> order;
  const std::vector<std::string> watched = {"eng\\eng1",  "fo\\setupfin", "loadcontrol\\loadsheetus",
                                            "fo\\pcsus", "eng\\engfuel", "dist\\dist1",
                                            "fa\\fa1",   "misc\\foseatbelt", "new\\missbs", "pa\\welcome"};
  for (const std::string& s : said_since(0))
    if (std::find(watched.begin(), watched.end(), s) != watched.end()) order.push_back(s);
  EXPECT_EQ(order, watched);
  std::vector<int> windows;
  for (const Event& e : host.events(EventKind::KeyEvent))
    if (e.code == static_cast<int>(kOpenWindow) && e.value != 9000) windows.push_back(e.value);
  EXPECT_EQ(windows, (std::vector<int>{9100, 9200, 9300, 9500, 9600, 17000, 33000}));  // 33000: ready for pushback

  // Doors: cargo door 2 with the door item below 7, cargo door 1 below 4, the main exit at 1.
  std::vector<std::pair<int, int>> doors;
  bool after_start_sequence = false;
  for (const Event& e : host.transcript()) {
    if (e.kind == EventKind::Command && e.code == 25) doors.push_back({-25, e.value}), after_start_sequence = true;
    if (after_start_sequence && e.kind == EventKind::KeyEvent && e.code != static_cast<int>(kKeyBurstEvent) &&
        e.code != static_cast<int>(kOpenWindow))
      doors.push_back({e.code, e.value});
  }
  EXPECT_EQ(doors, (std::vector<std::pair<int, int>>{{-25, 1},
                                                     {kToggleExit, 0},
                                                     {kSelectDoor3, 0},
                                                     {kToggleExit, 0},
                                                     {kSelectDoor2, 0},
                                                     {kToggleExit, 0},
                                                     {kCrewStart, 0}}));
}

// The welcome waits for a phase up to 30; pushback is 31.
TEST_F(Timeline, StartAtPushbackSkipsTheTurnaroundButTheMainDoor) {
  host.aircraft().set(field::cabin_announcements, 1);
  const std::size_t from = mark();
  press(kStartPushback);
  host.tick(1000);  // the clock's last minute, before the ready call
  EXPECT_TRUE(said_since(from).empty());
  EXPECT_EQ(keys_since(from), (std::vector<std::pair<int, int>>{{kToggleExit, 0}, {kCrewStart, 0}}));
  EXPECT_TRUE(commands_since(from).empty());
}

TEST_F(Timeline, DispatchersWindowWaitsWhileTheClockIsInItsLastMinute) {
  start();
  ASSERT_TRUE(run_clock_to(5));
  ASSERT_TRUE(run_until_said("dist\\dist1", 2000));
  fast_forward(3);
  host.tick();
  ASSERT_EQ(deptime(), 1);
  host.tick(400);
  EXPECT_EQ(update_window_opened(9600), 0u);
}

struct SelectorCase {
  std::int16_t selector;
  int target;
  std::vector<int> sent;
};
void PrintTo(const SelectorCase& c, std::ostream* os) { *os << c.selector << " to " << c.target; }

class LandingAltitude : public Timeline, public ::testing::WithParamInterface<SelectorCase> {};

TEST_P(LandingAltitude, StepsTowardTheFieldElevationAndEndsOnIt) {
  const SelectorCase& c = GetParam();
  // The aircraft turns the knob to whatever the first officer sets.
  host.on_command([&](abi::i32 code, abi::i32 value) {
    if (code == 350) host.aircraft().set(field::landing_altitude, static_cast<std::int16_t>(value));
  });
  host.aircraft().set(field::landing_altitude, c.selector);
  host.aircraft().set(field::field_elevation, c.target);
  start();
  ASSERT_TRUE(run_clock_to(14));
  host.tick(200);
  std::vector<int> sent;
  std::vector<std::uint64_t> at;
  for (const Event& e : host.events(EventKind::Command))
    if (e.code == 350) sent.push_back(e.value), at.push_back(e.update);
  EXPECT_EQ(sent, c.sent);
  // Each new value on the fourth tick of the cycle after its step, five ticks apart.
  for (std::size_t i = 1; i + 1 < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], 5u);
}

INSTANTIATE_TEST_SUITE_P(Settings, LandingAltitude,
                         ::testing::Values(SelectorCase{130, 155, {130, 140, 150, 160, 155}},
                                           SelectorCase{500, 480, {500, 490, 480, 480}},
                                           SelectorCase{250, 250, {250}}));

}  // namespace
}  // namespace talvorn::host
