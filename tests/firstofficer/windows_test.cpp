// The ETOPS, situation, bird-strike and end-of-flight windows.
#include <utility>

#include "tests/firstofficer/fo_fixture.h"

namespace talvorn::host {
namespace {

// Drives four cockpit windows in a simulated host and checks the phrases, switch commands and open
// or closed state that follow a click. A fixture names its gauge through gauge(); its tests take a
// mark(), act, and compare what was said or commanded since that mark. Time passes as host updates
// run with host.tick(), so delayed commands are compared by update number, counted from a
// host.now() read before the click. The last two tests build a Host of their own, because they
// choose which gauges or options it starts with.
constexpr int kEtopsSwitch = 99;

// ETOPS window (29000).
constexpr Box kEtopsClose{1, 0, 447, 28};
// The order is the check number less one: four boxes in the upper row, then five in the lower.
// Moving an entry changes which phrase and which timer a test expects from it.
constexpr Box kChecks[] = {{47, 41, 38, 28},  {128, 40, 40, 30},  {209, 41, 39, 29},
                           {290, 41, 38, 29}, {48, 106, 36, 27},  {128, 106, 40, 27},
                           {210, 104, 39, 30}, {289, 105, 39, 28}, {370, 106, 41, 29}};
// n runs from 1 to 9 and is not range-checked; check(2) is kChecks[1], the box {128, 40, 40, 30}.
Box check(int n) { return kChecks[n - 1]; }

class Etops : public FirstOfficer {
 protected:
  const char* gauge() const override { return "mivra37"; }
  // The ETOPS switch commands from `from` on: (value, updates after `from`'s update).
  std::vector<std::pair<int, int>> switch_commands(std::size_t from, std::uint64_t since) const {
    // Commands with other codes are dropped. The update is stored relative to `since`: with since
    // 1000, a switch-on sent at update 1041 becomes {1, 41}.
    std::vector<std::pair<int, int>> found;
    for (const Sent& s : commands_since(from))
      if (s.code == kEtopsSwitch) found.push_back({s.value, int(s.update - since)});
    return found;
  }
};

TEST_F(Etops, EachCheckButtonSaysItsCheckAndTheCloseBarClosesTheWindow) {
  for (int n = 1; n <= 9; ++n) {
    // A new mark for every button, so that the phrase of an earlier check cannot satisfy or spoil
    // the comparison.
    const std::size_t from = mark();
    ASSERT_TRUE(click(check(n))) << n;
    EXPECT_EQ(said_since(from), std::vector<std::string>{"etops\\e" + std::to_string(n)});
  }
  EXPECT_FALSE(click(check(2), abi::kMouseRightSingle)) << "left clicks only";
  EXPECT_TRUE(window_open());
  ASSERT_TRUE(click(kEtopsClose));
  EXPECT_FALSE(window_open());
}

// A click acts 41 updates later, and e2 releases 500 updates after that. While e2 holds the
// switch, a later e5 or e8 is put off: e5 clicked at 100 would be due at 141 but comes at 541,
// right after the release. An e5 that came first does not hold e2 back, so e2 clicked at 10
// presses at 51 and releases at 551.
TEST_F(Etops, TheSwitchTimersShareOneOnFlag) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> clicks;    // (check, updates after the first click)
    std::vector<std::pair<int, int>> expected;  // (value, updates after the first click)
  };
  const Case cases[] = {
      {"e2 holds the switch for 500 updates", {{2, 0}}, {{1, 41}, {0, 541}}},
      {"e5 presses it", {{5, 0}}, {{1, 41}}},
      {"e8 releases it", {{8, 0}}, {{0, 41}}},
      {"e5 while e2 holds it waits for the release", {{2, 0}, {5, 100}}, {{1, 41}, {0, 541}, {1, 541}}},
      {"e8 while e2 holds it waits for the release", {{2, 0}, {8, 0}}, {{1, 41}, {0, 541}, {0, 541}}},
      {"e5 before e2 goes first", {{5, 0}, {2, 10}}, {{1, 41}, {1, 51}, {0, 551}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Timers and the shared flag must not carry over from the previous case. The mark and the
    // start are read after this, so both belong to the restarted host.
    restart();
    const std::size_t from = mark();
    const std::uint64_t start = host.now();
    for (const auto& [n, at] : c.clicks) {
      // Advances by the distance still to go, so the clicks of a case must be listed in ascending
      // order of time; a click at 0 advances by nothing.
      host.tick(int(start + at - host.now()));
      ASSERT_TRUE(click(check(n)));
    }
    // 700 lies beyond the latest expected command, at 551, so a surplus command shortly after it
    // would show up too.
    host.tick(int(start + 700 - host.now()));
    EXPECT_EQ(switch_commands(from, start), c.expected);
  }
}

TEST_F(Etops, ThePressedCheckStartsNoSecondTimerWhileItsOwnRuns) {
  const std::size_t from = mark();
  const std::uint64_t start = host.now();
  click(check(2));
  host.tick(200);
  click(check(2));
  // Runs on to update 1000. A second timer started by the click at 200 would be due at 241 and
  // 741, both inside this span.
  host.tick(800);
  EXPECT_EQ(switch_commands(from, start), (std::vector<std::pair<int, int>>{{1, 41}, {0, 541}}));
}

// Situation window (31000).
constexpr Box kAnswer{47, 31, 122, 28};

class Situation : public FirstOfficer {
 protected:
  const char* gauge() const override { return "mivra39"; }
};

TEST_F(Situation, TheAnswerFitsTheSituationAndAnyOtherOnlyCloses) {
  const std::pair<int, const char*> cases[] = {{1, "sit\\ar1"},     {11, "sit\\ar3"},     {2, "sit\\smoke"},
                                               {3, "sit\\sicpax1"}, {33, "sit\\sicpax2"}, {0, nullptr},
                                               {4, nullptr}};
  for (const auto& [situation, answer] : cases) {
    SCOPED_TRACE(situation);
    // The previous answer closed the window, so it is opened again for each situation.
    host.set_window_open(31000, true);
    host.set_variable("situation", situation);
    // Gives the gauge an update with the new situation before the click.
    host.tick();
    const std::size_t from = mark();
    ASSERT_TRUE(click(kAnswer));
    // A null answer stands for a situation without a phrase: the click must say nothing and still
    // close the window.
    EXPECT_EQ(said_since(from), answer ? std::vector<std::string>{answer} : std::vector<std::string>{});
    EXPECT_FALSE(window_open());
  }
  // Read after the last case, situation 4, which has no phrase: the ANSWER label is shown even
  // then.
  const auto text = host.elements("mivra39")[2];
  EXPECT_EQ(text.text, "ANSWER");
  EXPECT_FALSE(text.hidden);
}

// Bird-strike window (34000).
constexpr Box kBirdClose{6, 2, 212, 22};
constexpr Box kReport{89, 33, 40, 35};

class BirdStrike : public FirstOfficer {
 protected:
  const char* gauge() const override { return "mivra43"; }
  // Opens the window first because a report closes it. A failed ASSERT_TRUE leaves this helper but
  // not the calling test, which goes on.
  void report() {
    host.set_window_open(34000, true);
    ASSERT_TRUE(click(kReport));
    EXPECT_FALSE(window_open());
  }
};

// The reports fall at updates 0, 100 and 410. The commands are due at 401 and 416, so the third
// report lands between them and must neither repeat the first nor delay the second. The phrase is
// not tied to the timer and is said for all three.
TEST_F(BirdStrike, AReportSwitchesTheGroupOffOnceEvenWhenRepeatedWhileItRuns) {
  const std::size_t from = mark();
  const std::uint64_t start = host.now();
  report();
  host.tick(100);
  report();  // while the timer runs: nothing new
  host.tick(310);
  report();  // between the two commands
  host.tick(100);
  std::vector<Sent> expected = {{250, 0, start + 401}, {251, 0, start + 416}};
  EXPECT_EQ(commands_since(from), expected);
  EXPECT_EQ(said_since(from), std::vector<std::string>(3, "emerg\\bstrike"));

  // The clock stands at 510 here, so the new pair is counted from this report and not from the
  // first one.
  report();  // after the timer stopped: the commands again
  const std::uint64_t again = host.now();
  host.tick(500);
  expected.push_back({250, 0, again + 401});
  expected.push_back({251, 0, again + 416});
  EXPECT_EQ(commands_since(from), expected);
}

TEST_F(BirdStrike, TheTimerStopsOnlyAbove445) {
  const std::size_t from = mark();
  report();
  host.tick(445);
  report();  // the 445th update has run: still running
  host.tick(1);
  report();  // stopped: starts again
  host.tick(500);
  // Two runs of two commands. A timer still running at update 446 would ignore the third report
  // and leave the count at two.
  EXPECT_EQ(commands_since(from).size(), 4u);
  host.set_window_open(34000, true);
  ASSERT_TRUE(click(kBirdClose));
  EXPECT_FALSE(window_open());
}

// End-of-flight window (32000).
constexpr std::pair<Box, const char*> kVerdicts[] = {
    {{18, 35, 55, 28}, "engf\\good"}, {{79, 35, 55, 26}, "engf\\soso"}, {{144, 35, 56, 27}, "engf\\bad"}};

class EndOfFlight : public FirstOfficer {
 protected:
  const char* gauge() const override { return "mivra40"; }
};

TEST_F(EndOfFlight, EachAnswerIsSaidAndClosesTheWindow) {
  for (const auto& [box, phrase] : kVerdicts) {
    // Every verdict closes the window, so the next one needs it open again.
    host.set_window_open(32000, true);
    const std::size_t from = mark();
    ASSERT_TRUE(click(box)) << phrase;
    EXPECT_EQ(said_since(from), std::vector<std::string>{phrase});
    EXPECT_FALSE(window_open());
  }
}

// The lit copy of each window follows the panel lighting: the ETOPS window reads the aircraft
// record, the others the crew's `lighton`, which the ground operations module copies from it.
TEST(LitOverlays, ShownAndBrightWhileThePanelIsLitHiddenOtherwise) {
  for (const char* gauge : {"mivra37", "mivra39", "mivra43", "mivra40"}) {
    SCOPED_TRACE(gauge);
    Host host;
    for (const char* g : {"mivra1", "mivra13", gauge}) ASSERT_TRUE(host.load(g)) << host.last_error();
    host.tick(2);
    // Fetches the elements anew on every call, so each check sees the state after the latest
    // ticks. The lit copy is element 1 in all four gauges.
    auto overlay = [&] { return host.elements(gauge)[1]; };
    EXPECT_EQ(overlay().kind, abi::kSlider);
    EXPECT_TRUE(overlay().hidden);
    host.aircraft().set(record::panel_lighting, 1);
    // Two updates, because for most of these windows the lighting goes from the aircraft record to
    // `lighton` first and from there to the overlay.
    host.tick(2);
    EXPECT_FALSE(overlay().hidden);
    EXPECT_TRUE(overlay().bright);
    EXPECT_EQ(overlay().result, 0.0) << "the picture stays where it is";
    // Of the four gauges, this is the one whose element 2 is checked as well, since its ANSWER
    // text is lit along with the panel.
    const bool answer = std::string(gauge) == "mivra39";
    if (answer) {
      EXPECT_TRUE(host.elements(gauge)[2].bright) << "ANSWER lit";
    }
    host.aircraft().set(record::panel_lighting, 0);
    host.tick(2);
    EXPECT_TRUE(overlay().hidden);
    EXPECT_FALSE(overlay().bright);
    if (answer) {
      EXPECT_FALSE(host.elements(gauge)[2].bright);
    }
    EXPECT_TRUE(host.faults().empty());
  }
}

// The two windows that do not use the aircraft still load where its SDK is missing; the others do not.
TEST(Linking, OnlyTheWindowsWithoutTheAircraftLoadWithoutItsSdk) {
  const std::pair<const char*, bool> cases[] = {{"mivra32", false}, {"mivra33", false}, {"mivra37", false}, {"mivra39", true},
                                                {"mivra43", false}, {"mivra40", true}};
  for (const auto& [gauge, loads] : cases) {
    Options options;
    // Set before the Host is built from the options. Each gauge gets its own Host, so one refused
    // load cannot influence the next result.
    options.aircraft_sdk = false;
    Host host(options);
    EXPECT_EQ(host.load(gauge), loads) << gauge << ": " << host.last_error();
  }
}

}  // namespace
}  // namespace talvorn::host
