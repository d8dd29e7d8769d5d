// A ladder: actions on thresholds of one value, each once, tried in table order on every tick,
// each on its own threshold (a rung does not wait for the one above it), so that a value that
// jumps passes several rungs in one tick and each of them acts, in table order.
#pragma once

#include <cstddef>

#include "framework/gauge_abi.h"

namespace talvorn::ladder {

// Acts once the value is below `below`.
template <class Action>
struct Rung {
  abi::i32 below;
  Action act;
};

// One tick: every rung not yet done whose threshold the value is below acts, in table order.
// `done` keeps one bit per rung. Returns how many acted. An action provides `perform() const`.
template <class Table>
int climb(const Table& rungs, abi::i32 value, abi::u32& done) {
  constexpr std::size_t kSize = sizeof(rungs) / sizeof(rungs[0]);
  static_assert(kSize <= 32, "a ladder keeps its done marks in 32 bits");
  int acted = 0;
  for (std::size_t i = 0; i < kSize; ++i) {
    const abi::u32 bit = abi::u32{1} << i;
    if ((done & bit) != 0 || !(value < rungs[i].below)) continue;
    rungs[i].act.perform();
    done |= bit;
    ++acted;
  }
  return acted;
}

}  // namespace talvorn::ladder
