// Actions over windows of a counter's values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/counter_windows.h"

namespace talvorn::windows {
namespace {

// Runs small tables of counter windows and compares a log of "name@count" entries with the
// expected order. The test loop moves g_count, which serves both as the counter given to run() and
// as the stamp in the log. Notes reach the gate and the marks through globals, so a test sets
// these before it runs its table.
std::vector<std::string> g_log;
int g_count = 0;
bool g_gate = true;
u32* g_done = nullptr;

struct Note {
  const char* name;
  bool gated = false;
  bool clears = false;
  bool ready() const { return !gated || g_gate; }
  void perform() const {
    g_log.push_back(std::string(name) + "@" + std::to_string(g_count));
    // Writes to the marks while run() is still walking the table, so g_done must already point at
    // the `done` passed to that run.
    if (clears) *g_done = 0;
  }
};

// "say" may act from 3 to 5: the gate is closed at 3, it acts at 4 and is then used up. "guarded"
// has no such mark, so it skips 5 and acts again at 6.
TEST(CounterWindows, EachTickWindowsActOnEveryTickInsideOnceWindowsOnTheFirstReadyTick) {
  constexpr Window<Note> table[] = {
      each_tick(2, 3, Note{"key"}),
      once(3, 5, Note{"say", true}),
      each_tick(4, 6, Note{"guarded", true}),
  };
  g_log.clear();
  u32 done = 0;
  g_done = &done;
  for (g_count = 1; g_count <= 7; ++g_count) {
    g_gate = g_count != 3 && g_count != 5;  // closed at 3 and 5
    run(table, g_count, done);
  }
  EXPECT_EQ(g_log, (std::vector<std::string>{"key@2", "key@3", "say@4", "guarded@4", "guarded@6"}));
}

TEST(CounterWindows, AnActionThatClearsTheMarksLetsTheOnceWindowsActAgain) {
  constexpr Window<Note> table[] = {
      once(1, 2, Note{"first"}),
      once(3, kOnwards, Note{"end", false, true}),
  };
  g_log.clear();
  g_gate = true;
  u32 done = 0;
  g_done = &done;
  for (int lap = 0; lap < 2; ++lap)
    for (g_count = 1; g_count <= 4; ++g_count) run(table, g_count, done);
  // The end clears the marks at 3, so it acts again at 4, and the second lap starts afresh.
  EXPECT_EQ(g_log, (std::vector<std::string>{"first@1", "end@3", "end@4", "first@1", "end@3", "end@4"}));
}

}  // namespace
}  // namespace talvorn::windows
