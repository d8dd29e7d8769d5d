// Steps keyed to the count of an answer button.
#include <gtest/gtest.h>

#include <vector>

#include "framework/counted_steps.h"

namespace talvorn {
namespace {

std::vector<int> acted;
bool third_ready = false;

constexpr CountedStep kSteps[] = {
    {1, [] { acted.push_back(1); return true; }},
    {2, [] { acted.push_back(2); return true; }},
    {3, [] { return third_ready ? (acted.push_back(3), true) : false; }},
    {4, [] { acted.push_back(4); return true; }},
};

TEST(CountedSteps, EachStepOnceOnItsOwnCountAndASkippedCountIsLost) {
  acted.clear();
  third_ready = true;
  abi::i32 done[4] = {};
  const abi::i32 counts[] = {0, 1, 1, 1, 3, 3, 4, 2, 5};  // count 2 jumped over, then seen late
  std::vector<bool> results;
  for (abi::i32 c : counts) results.push_back(run_counted_step(kSteps, c, done));
  EXPECT_EQ(acted, (std::vector<int>{1, 3, 4, 2}));
  EXPECT_EQ(results, (std::vector<bool>{false, true, false, false, true, false, true, true, false}));
}

TEST(CountedSteps, AStepThatCannotActYetIsTriedAgainWhileItsCountHolds) {
  acted.clear();
  third_ready = false;
  abi::i32 done[4] = {};
  EXPECT_FALSE(run_counted_step(kSteps, 3, done));
  EXPECT_FALSE(run_counted_step(kSteps, 3, done));
  EXPECT_EQ(done[2], 0);
  third_ready = true;
  EXPECT_TRUE(run_counted_step(kSteps, 3, done));
  EXPECT_FALSE(run_counted_step(kSteps, 3, done));
  EXPECT_EQ(acted, (std::vector<int>{3}));
}

// A checklist: counts 2, 3, 5 in order, count 4 answers whenever it comes.
constexpr CountedStep kChecklist[] = {
    {2, [] { acted.push_back(2); return true; }, true},
    {3, [] { acted.push_back(3); return true; }, true},
    {4, [] { acted.push_back(4); return true; }},
    {5, [] { acted.push_back(5); return true; }, true},
};

TEST(CountedSteps, AnOrderedStepWaitsForTheOrderedStepBeforeItAnUnorderedOneDoesNot) {
  struct Case {
    std::vector<abi::i32> counts;
    std::vector<int> acted;
  };
  const Case cases[] = {
      {{2, 3, 4, 5}, {2, 3, 4, 5}},
      {{3, 2, 3, 5}, {2, 3, 5}},  // 3 before 2 is not taken; 3 again after 2 is
      {{2, 4, 5, 3}, {2, 4, 3}},  // 5 came before 3 and found it not done
      {{4, 5}, {4}},              // the unordered step plays without the others
  };
  for (const Case& c : cases) {
    acted.clear();
    abi::i32 done[4] = {};
    for (abi::i32 n : c.counts) run_counted_step(kChecklist, n, done);
    EXPECT_EQ(acted, c.acted) << "counts starting " << c.counts.front();
  }
}

}  // namespace
}  // namespace talvorn
