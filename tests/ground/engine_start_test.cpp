// Engine start on the captain's call, the engine-up wait into phase 32, the first officer's
// after-start items and the after-start checklist into phase 30.
#include <algorithm>

#include "tests/ground/pushback_fixture.h"

namespace talvorn::host {
namespace {

using Commands = std::vector<std::tuple<int, int, std::uint64_t>>;

class EngineStart : public Pushback {
 protected:
  // Phase 31 at the scheduled departure, the ready call behind.
  void SetUp() override {
    Pushback::SetUp();
    join_at_pushback();
    host.tick(25);
    ASSERT_EQ(var("mode"), 31);
  }
  // Both engines' readings set by the test.
  void engines(double left, double right) {
    host.set_behaviour("engines", false);
    host.set_token(625, left);
    host.set_token(644, right);
  }
  // Commands from `from` on, their updates counted from `base`.
  Commands commands_from(std::size_t from, std::uint64_t base) const {
    Commands got;
    for (const auto& [code, value, update] : since(from, EventKind::Command)) got.emplace_back(code, value, update - base);
    return got;
  }
  std::vector<std::string> checklist_said(std::size_t from = 0) const {
    std::vector<std::string> lines;
    for (const std::string& s : said_since(from))
      if (s.rfind("as\\", 0) == 0) lines.push_back(s);
    return lines;
  }
};

TEST_F(EngineStart, EachStartCallOnceAndItsCommandSixtyTicksLater) {
  const std::size_t from = mark();
  red();
  const std::uint64_t right = host.now();
  red();
  host.set_variable("red", 1);
  host.tick(70);
  green();
  const std::uint64_t left = host.now();
  host.set_variable("green", 1);
  host.tick(70);
  EXPECT_EQ(said_since(from), (std::vector<std::string>{"se\\right", "se\\left"}));
  EXPECT_EQ(commands_from(from, 0), (Commands{{303, 0, right + 60}, {302, 0, left + 60}}));
}

// The stand-in engines spool up on the start commands; with the right engine first, phase 32
// waits for both, 320 ticks after the left passed 50.
TEST_F(EngineStart, BothEnginesRunThenAfterStart) {
  red();
  host.tick(400);
  EXPECT_EQ(host.token(644), 62.0) << "the right engine at idle";
  EXPECT_EQ(var("mode"), 31) << "the wait is for the left engine's reading";
  green();
  ASSERT_TRUE(host.tick_until([&] { return host.token(625) > 50.0; }, 400));
  const std::uint64_t up = host.now();  // the engine moves before the crew looks, in the same update
  ASSERT_TRUE(host.tick_until([&] { return var("mode") == 32; }, 1000));
  EXPECT_EQ(host.now(), up + 320);
}

TEST_F(EngineStart, PhaseThirtyTwoWhenTheLeftReadingPassesFiftyAndMatchesTheRight) {
  struct Case {
    double left, right;
    int phase;
  };
  for (const Case c : {Case{50.0, 0, 31}, Case{50.01, 0, 32}, Case{60, 61, 31}, Case{60, 60.5, 32}}) {
    restart();
    join_at_pushback();
    host.tick(25);
    engines(c.left, c.right);
    host.tick(400);
    EXPECT_EQ(var("mode"), c.phase) << c.left << " " << c.right;
  }
}

TEST_F(EngineStart, ThePhaseChangesAfter320TicksNot319) {
  engines(60, 0);
  host.tick();  // the wait starts
  host.tick(319);
  EXPECT_EQ(var("mode"), 31);
  host.tick();
  EXPECT_EQ(var("mode"), 32);
}

// The first officer's items, counted from the update that entered phase 32; anti-ice as asked
// for at some time before the flow ends.
TEST_F(EngineStart, TheAfterStartFlowWithAntiIceAsAskedFor) {
  struct Case {
    int set_at;  // `icereq` becomes 1 before the update this many after phase 32's; 0: never
    Commands anti_ice;
  };
  const Case cases[] = {
      {0, {}},
      {1, {{255, 1, 135}, {256, 1, 150}}},
      {200, {{255, 1, 200}, {256, 1, 200}}},
      {266, {}},
  };
  for (const Case& c : cases) {
    restart();
    join_at_pushback();
    host.tick(25);
    engines(60, 60);
    ASSERT_TRUE(host.tick_until([&] { return var("mode") == 32; }, 400));
    const std::uint64_t base = host.now();
    const std::size_t from = mark();
    for (int t = 1; t <= 300; ++t) {
      if (t == c.set_at) host.set_variable("icereq", 1);
      host.tick();
    }
    Commands expected{{202, 0, 120}};
    expected.insert(expected.end(), c.anti_ice.begin(), c.anti_ice.end());
    for (const auto& e : Commands{{352, 1, 170}, {353, 1, 190}, {357, 1, 210}, {359, 1, 230}, {92, 1, 255},
                                  {500, 0, 265}})
      expected.push_back(e);
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return std::get<2>(a) < std::get<2>(b); });
    EXPECT_EQ(commands_from(from, base), expected) << c.set_at;
    EXPECT_EQ(host.aircraft().get(kEngineAntiIce), c.anti_ice.empty() ? 0 : 1) << "the aircraft's anti-ice";
  }
}

TEST_F(EngineStart, TheChecklistLeadsToTaxi) {
  green();  // the left engine
  std::vector<int> phases;
  for (int n = 2; n <= 7; ++n) {
    green();
    phases.push_back(var("mode"));
  }
  EXPECT_EQ(checklist_said(), (std::vector<std::string>{"as\\2", "as\\3", "as\\4off", "as\\5", "as\\6", "as\\clear"}));
  EXPECT_EQ(phases, (std::vector<int>{31, 31, 31, 31, 33, 30})) << "line 7 and phase 30 in the same update";
  EXPECT_EQ(var("green"), 0);
  EXPECT_EQ(var("red"), 0);
  const std::uint64_t line6 = said_at("as\\6");
  host.tick(250);
  std::vector<std::pair<int, std::uint64_t>> selector;
  for (const auto& [code, value, update] : since(0, EventKind::Command))
    if (code == 315) selector.emplace_back(value, update);
  EXPECT_EQ(selector, (std::vector<std::pair<int, std::uint64_t>>{{2, line6 + 200}}));
}

TEST_F(EngineStart, ASkippedCountStopsTheLinesAfterItButLineFour) {
  struct Case {
    std::vector<int> counts;
    int anti_ice;  // field 500
    std::vector<std::string> said;
    int phase;
  };
  const Case cases[] = {
      {{2, 4, 5, 6, 7}, 0, {"as\\2", "as\\4off"}, 31},
      {{4}, 1, {"as\\4on"}, 31},
      {{2, 3, 5, 6, 7}, 0, {"as\\2", "as\\3", "as\\5", "as\\6", "as\\clear"}, 30},
  };
  for (const Case& c : cases) {
    restart();
    join_at_pushback();
    host.tick(25);
    host.set_behaviour("anti-ice", false);
    host.aircraft().set(kEngineAntiIce, c.anti_ice);
    for (const int n : c.counts) {
      host.set_variable("green", n);
      host.tick(2);
    }
    EXPECT_EQ(checklist_said(), c.said) << c.counts.size();
    EXPECT_EQ(var("mode"), c.phase);
  }
}

// Once line 7 has run the green counts belong to the taxi: a line whose count was skipped stays
// silent, and no late line 6 takes the crew back to phase 33.
TEST_F(EngineStart, TheLinesAnswerOnlyUntilTheLastHasRun) {
  for (const int n : {2, 3, 5, 6, 7}) {
    host.set_variable("green", n);
    host.tick(2);
  }
  ASSERT_EQ(var("mode"), 30);
  const std::size_t from = mark();
  for (int n = 1; n <= 7; ++n) {
    green();
    host.tick(40);
    EXPECT_NE(var("mode"), 33);
  }
  EXPECT_EQ(checklist_said(from), std::vector<std::string>{});
  EXPECT_EQ(var("mode"), 50) << "the control check went its way";
}

}  // namespace
}  // namespace talvorn::host
