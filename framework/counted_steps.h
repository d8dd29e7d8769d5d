// Sequences the pilot leads with one answer button: step n belongs to the button's count n and
// acts once, on a tick on which the count holds exactly n. A count that jumps past a step (two
// presses in one update) skips it; later steps still follow their own counts. An action may
// report that it cannot act yet (it returns false): it is tried again on the next tick while
// the count still holds its number.
//
// A step marked `in_order` also waits for the step marked `in_order` before it in the table:
// the sequence's step number. A skipped count then stops every ordered step after it, while
// the unordered steps still answer their own counts.
#pragma once

#include <cstddef>
#include <span>

#include "framework/gauge_abi.h"
#include "framework/sound.h"

namespace talvorn {

struct CountedStep {
  abi::i32 count;  // the button count this step answers
  bool (*act)();   // true once it has acted
  bool in_order = false;
};

namespace detail {
inline bool previous_in_order_done(std::span<const CountedStep> steps, std::size_t i, const abi::i32* done) {
  while (i-- > 0)
    if (steps[i].in_order) return done[i] != 0;
  return true;
}
}  // namespace detail

// Runs the step of `count` if it has not acted yet; `done` holds one flag per step, in step
// order. True on the tick the step acted.
inline bool run_counted_step(std::span<const CountedStep> steps, abi::i32 count, abi::i32* done) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].count != count || done[i] != 0) continue;
    if (steps[i].in_order && !detail::previous_in_order_done(steps, i, done)) return false;
    if (!steps[i].act()) return false;
    done[i] = 1;
    return true;
  }
  return false;
}

// A step whose whole action is its phrase.
template <const Phrase* P>
bool say_step() {
  sound::play(*P);
  return true;
}

}  // namespace talvorn
