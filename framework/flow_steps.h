// Checklists the captain steps through with one button of a crew window: each row belongs to a
// click count and to the state the flow must be in, and acts once. Either a row acts only on a
// tick on which the count holds exactly its number (a count that jumps past it skips it), or a
// row acts once its count has been reached, so that clicking ahead is caught up in row order
// as soon as each row's state holds. A row's action may still refuse (it returns false): it is
// tried again on a later tick.
#pragma once

#include <cstddef>
#include <span>

#include "framework/gauge_abi.h"

namespace talvorn {

inline constexpr abi::i32 kAnyState = -1;

struct FlowStep {
  abi::i32 count;  // the click count the row answers
  abi::i32 state;  // the flow state it needs, or kAnyState
  bool (*act)();   // true once it has acted
};

enum class Reach {
  Exactly,    // only while the count holds the row's number
  AtLeast,    // once the count has reached the row's number
};

// Runs, in row order, each row not done yet whose count and state hold; the state is read
// again after every row, so one row can open the next within the same tick. `done` holds one
// flag per row. Returns how many rows acted.
inline int run_flow_steps(std::span<const FlowStep> rows, Reach reach, abi::i32 count, const abi::i32& state,
                          abi::i32* done) {
  int acted = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const FlowStep& row = rows[i];
    if (done[i] != 0) continue;
    if (reach == Reach::Exactly ? count != row.count : count < row.count) continue;
    if (row.state != kAnyState && row.state != state) continue;
    if (!row.act()) continue;
    done[i] = 1;
    ++acted;
  }
  return acted;
}

}  // namespace talvorn
