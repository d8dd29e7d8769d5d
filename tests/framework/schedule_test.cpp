// Timed schedules: thresholds, chains, conditions, paced and unpaced counters, the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/schedule.h"

namespace talvorn::schedule {
namespace {

// What the actions of a test timeline did, as "name@tick".
std::vector<std::string> g_log;
// The test's own clock, used to stamp the log. It is separate from the timeline's counter and goes
// on while a paced counter stands still.
int g_tick = 0;
bool g_gate_open = true;

// An action as the schedule wants it: ready() is asked before perform(). A gated note is held back
// for as long as g_gate_open is false.
struct Note {
  const char* name;
  bool gated = false;
  bool ready() const { return !gated || g_gate_open; }
  void perform() const { g_log.push_back(std::string(name) + "@" + std::to_string(g_tick)); }
};

class Schedule : public ::testing::Test {
 protected:
  // Resets the globals but not `timeline`. A test that calls this halfway to begin again must also
  // assign a fresh Timeline, or the old marks and counter remain.
  void SetUp() override {
    g_log.clear();
    g_tick = 0;
    g_gate_open = true;
  }
  // Runs `ticks` ticks; `running(tick)` says whether the flow's clock runs on that tick.
  template <class Table, class Running>
  void run(const Table& table, int ticks, Pace pace, Running running) {
    for (int i = 0; i < ticks; ++i) {
      ++g_tick;
      // The start belongs to tick 1 alone, so a second run() in the same test continues the
      // timeline where the first one left it.
      if (g_tick == 1) start_once(timeline, true);
      tick(table, timeline, pace, running(g_tick));
    }
  }
  template <class Table>
  void run(const Table& table, int ticks) {
    run(table, ticks, Pace::EveryTick, [](int) { return true; });
  }
  Timeline timeline{};
};

TEST_F(Schedule, EachActionHappensOnceOnTheTickItsThresholdIsPassed) {
  constexpr Timed<Note> table[] = {at(0, Note{"a"}), at(10, Note{"b"}), at(10, Note{"c"}), at(25, Note{"d"})};
  run(table, 40);
  // The counter is 1 on the starting tick: "after 10 ticks" is 10 ticks after the start.
  EXPECT_EQ(g_log, (std::vector<std::string>{"a@1", "b@11", "c@11", "d@26"}));
}

// After 20 ticks all four thresholds are passed, yet only "own" has acted. "chained" and
// "chained2" are held by their predecessor, not by the gate, so opening it at tick 21 releases all
// three at once.
TEST_F(Schedule, ChainedActionsWaitForTheirPredecessorIndependentOnesDoNot) {
  constexpr Timed<Note> table[] = {
      at(5, Note{"gated", true}),  // first of a chain, held by its condition
      then(6, Note{"chained"}),    // past its threshold, waits for "gated"
      then(7, Note{"chained2"}),   // waits for "chained"
      at(8, Note{"own"}),          // goes on its own threshold
  };
  g_gate_open = false;
  run(table, 20);
  EXPECT_EQ(g_log, (std::vector<std::string>{"own@9"}));
  g_gate_open = true;
  run(table, 1);
  // The whole chain follows within the one tick, in table order.
  EXPECT_EQ(g_log, (std::vector<std::string>{"own@9", "gated@21", "chained@21", "chained2@21"}));
}

// The threshold is the earliest moment, not the only one: due from tick 4, the action comes at 11,
// when the gate opens.
TEST_F(Schedule, AConditionalActionGoesOnTheFirstTickItsConditionHoldsOrNever) {
  constexpr Timed<Note> table[] = {at(3, Note{"conditional", true}), at(50, Note{"last"})};
  g_gate_open = false;
  run(table, 10);
  EXPECT_TRUE(g_log.empty());
  g_gate_open = true;
  run(table, 1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"conditional@11"}));

  SetUp();
  timeline = Timeline{};
  g_gate_open = false;
  run(table, 60);
  EXPECT_EQ(g_log, (std::vector<std::string>{"last@51"}));
  EXPECT_TRUE(timeline.running) << "a timeline waits for every action of its table";
}

// The clock stands still for the ten ticks 5 to 14. The paced counter is 4 at tick 4 and 5 at tick
// 15, so it passes 10 at tick 21 instead of 11, and "b" is late by the same ten ticks.
TEST_F(Schedule, APacedCounterStandsStillWhileItsClockDoesNotRunAnUnpacedOneRunsOn) {
  constexpr Timed<Note> table[] = {at(10, Note{"a"}), at(20, Note{"b"})};
  const auto paused_5_to_14 = [](int tick) { return tick < 5 || tick > 14; };

  run(table, 40, Pace::WhileRunning, paused_5_to_14);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a@21", "b@31"}));

  SetUp();
  timeline = Timeline{};
  run(table, 40, Pace::EveryTick, paused_5_to_14);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a@11", "b@21"}));
}

TEST_F(Schedule, TheTimelineStopsAfterItsLastActionAndNeverStartsAgain) {
  constexpr Timed<Note> table[] = {at(2, Note{"a"}), then(4, Note{"end"})};
  bool stopped_on_5 = false;
  // This test ticks by hand instead of using run(), because it needs the return value, which is
  // true only on the tick that stops the timeline.
  start_once(timeline, true);
  for (g_tick = 1; g_tick <= 10; ++g_tick) {
    const bool stopped = tick(table, timeline, Pace::EveryTick);
    if (g_tick == 5) stopped_on_5 = stopped;
    else EXPECT_FALSE(stopped) << g_tick;
  }
  EXPECT_TRUE(stopped_on_5);
  EXPECT_TRUE(finished(timeline));
  // Stopping sets the counter back to 0, so it cannot tell a finished timeline from one never
  // started; finished() can.
  EXPECT_EQ(timeline.ticks, 0);
  EXPECT_FALSE(start_once(timeline, true));
  EXPECT_EQ(g_log, (std::vector<std::string>{"a@3", "end@5"}));
}

// "end" falls due at tick 6, one tick before "after", while "never" is still held by its gate.
// Opening the gate and running ten more ticks adds nothing, because both were dropped with the
// stop.
TEST_F(Schedule, AnEndingActionStopsTheTimelineAndDropsWhatHasNotActed) {
  constexpr Timed<Note> table[] = {at(3, Note{"never", true}), ending(at(5, Note{"end"})), at(6, Note{"after"})};
  g_gate_open = false;
  run(table, 6);
  EXPECT_FALSE(timeline.running);
  EXPECT_TRUE(finished(timeline));
  g_gate_open = true;
  run(table, 10);
  EXPECT_EQ(g_log, (std::vector<std::string>{"end@6"}));
}

TEST_F(Schedule, NothingHappensBeforeTheStartAndTheStartWaitsForItsCondition) {
  constexpr Timed<Note> table[] = {at(0, Note{"a"})};
  EXPECT_FALSE(tick(table, timeline, Pace::EveryTick));
  // A start whose condition fails does not use up the single start: the same call succeeds three
  // lines further on.
  EXPECT_FALSE(start_once(timeline, false));
  EXPECT_FALSE(tick(table, timeline, Pace::EveryTick));
  EXPECT_TRUE(g_log.empty());
  EXPECT_TRUE(start_once(timeline, true));
  g_tick = 1;
  // With one action at threshold 0, the first tick both performs it and ends the timeline, hence
  // true.
  EXPECT_TRUE(tick(table, timeline, Pace::EveryTick));
  EXPECT_EQ(g_log, (std::vector<std::string>{"a@1"}));
}

// start() may be repeated after a stop, start_once() may not. The second run starts before tick 9,
// where its counter is 1, so thresholds 2 and 4 are passed at ticks 11 and 13. The refused start
// after tick 3 leaves the first run undisturbed: "b" still comes at 5.
TEST_F(Schedule, StartRunsATimelineAgainOnceItHasStoppedButNeverRestartsItWhileItRuns) {
  constexpr Timed<Note> table[] = {at(2, Note{"a"}), at(4, Note{"b"})};
  EXPECT_TRUE(start(timeline, true));
  for (g_tick = 1; g_tick <= 3; ++g_tick) tick(table, timeline, Pace::EveryTick);
  EXPECT_FALSE(start(timeline, true)) << "a start while it runs";
  for (; g_tick <= 8; ++g_tick) tick(table, timeline, Pace::EveryTick);
  EXPECT_TRUE(finished(timeline));
  EXPECT_FALSE(start_once(timeline, true));
  EXPECT_TRUE(start(timeline, true));
  for (; g_tick <= 14; ++g_tick) tick(table, timeline, Pace::EveryTick);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a@3", "b@5", "a@11", "b@13"}));
}

// A global, so that the condition can read it without a capture.
bool g_condition = false;
void do_nothing() {}

TEST(ScheduleAct, AConditionIsAskedWhenTheActionFallsDue) {
  // The action is a compile-time constant, yet its answer follows g_condition, because ready()
  // calls the condition each time.
  constexpr Act act = call(do_nothing).when([] { return g_condition; });
  g_condition = false;
  EXPECT_FALSE(act.ready());
  g_condition = true;
  EXPECT_TRUE(act.ready());
  EXPECT_TRUE(call(do_nothing).ready()) << "without a condition";
}

}  // namespace
}  // namespace talvorn::schedule
