// Actions on thresholds of one value, each once, in table order.
#include <gtest/gtest.h>

#include <vector>

#include "framework/ladder.h"

namespace talvorn {
namespace {

std::vector<int> performed;

struct Record {
  int id;
  void perform() const { performed.push_back(id); }
};

// Two rungs share a threshold and each acts; the rungs are not in threshold order.
constexpr ladder::Rung<Record> kRungs[] = {{-21, {1}}, {-18, {2}}, {-14, {3}}, {-14, {4}}, {-13, {5}}};

TEST(Ladder, ARisingValueWalksTheRungsAndAJumpPassesSeveralInTableOrder) {
  performed.clear();
  abi::u32 done = 0;
  std::vector<int> acted;
  for (abi::i32 v : {-13, -14, -14, -16, -18, -19, -22, -30}) acted.push_back(ladder::climb(kRungs, v, done));
  EXPECT_EQ(acted, (std::vector<int>{0, 1, 0, 2, 0, 1, 1, 0}));
  EXPECT_EQ(performed, (std::vector<int>{5, 3, 4, 2, 1}));

  performed.clear();
  done = 0;
  EXPECT_EQ(ladder::climb(kRungs, -19, done), 4);
  EXPECT_EQ(performed, (std::vector<int>{2, 3, 4, 5})) << "table order, not threshold order";
  EXPECT_EQ(ladder::climb(kRungs, -19, done), 0);
  EXPECT_EQ(ladder::climb(kRungs, 0, done), 0) << "a rung once passed stays done";
  EXPECT_EQ(ladder::climb(kRungs, -21, done), 0) << "below, not at, its threshold";
}

}  // namespace
}  // namespace talvorn
