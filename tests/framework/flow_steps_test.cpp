// Checklist rows keyed to a click count and a flow state.
#include <gtest/gtest.h>

#include <vector>

#include "framework/flow_steps.h"

namespace talvorn {
namespace {

// Feeds click counts and a flow state to a four-row checklist and checks which rows act, and in
// what order. The rows' actions log their number and move the shared state on, so one row opens
// the way for the next. Every test calls begin() first, because log, state and readiness are
// globals.
std::vector<int> acted;
abi::i32 state = 0;
bool fourth_ready = true;

// A row gives its count, the state it needs and its action; an action that returns false has not
// acted and stays open.
constexpr FlowStep kRows[] = {
    {1, 0, [] { acted.push_back(1); state = 1; return true; }},
    {2, 1, [] { acted.push_back(2); state = 2; return true; }},
    {3, kAnyState, [] { acted.push_back(3); return true; }},
    {4, 2, [] { return fourth_ready ? (acted.push_back(4), true) : false; }},
};

void begin(bool fourth) {
  acted.clear();
  state = 0;
  fourth_ready = fourth;
}

TEST(FlowSteps, ExactlyActsOnlyWhileTheCountHoldsTheRowAndItsStateHolds) {
  begin(true);
  abi::i32 done[4] = {};
  // Count 2 before row 1 acted: row 2's state does not hold, and once the count is 3 it is lost.
  for (abi::i32 c : {2, 3, 1, 1, 2, 4}) run_flow_steps(kRows, Reach::Exactly, c, state, done);
  EXPECT_EQ(acted, (std::vector<int>{3, 1, 2, 4}));
}

TEST(FlowSteps, AtLeastCatchesUpAClickAheadInRowOrder) {
  begin(true);
  abi::i32 done[4] = {};
  EXPECT_EQ(run_flow_steps(kRows, Reach::AtLeast, 0, state, done), 0);
  // The state is looked at again between rows: row 1 sets it to 1, which lets row 2 act within the
  // same call.
  EXPECT_EQ(run_flow_steps(kRows, Reach::AtLeast, 3, state, done), 3) << "rows 1, 2 and 3 in one tick";
  EXPECT_EQ(acted, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(run_flow_steps(kRows, Reach::AtLeast, 9, state, done), 1);
  EXPECT_EQ(run_flow_steps(kRows, Reach::AtLeast, 9, state, done), 0) << "each row once";
  EXPECT_EQ(acted, (std::vector<int>{1, 2, 3, 4}));
}

TEST(FlowSteps, ARowThatRefusesIsTriedAgainAndARowWhoseStateFailsWaits) {
  begin(false);
  abi::i32 done[4] = {};
  state = 5;  // no row's state holds
  EXPECT_EQ(run_flow_steps(kRows, Reach::AtLeast, 4, state, done), 1) << "only the row for any state";
  state = 0;
  EXPECT_EQ(run_flow_steps(kRows, Reach::AtLeast, 4, state, done), 2) << "rows 1 and 2; row 4 refuses";
  // A refusal leaves no mark; otherwise row 4 could not act once it is ready.
  EXPECT_EQ(done[3], 0);
  fourth_ready = true;
  EXPECT_EQ(run_flow_steps(kRows, Reach::AtLeast, 4, state, done), 1);
  EXPECT_EQ(acted, (std::vector<int>{3, 1, 2, 4}));
}

}  // namespace
}  // namespace talvorn
