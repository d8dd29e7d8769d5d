// The step shape most crew behaviour is built from: play a phrase once when its conditions hold,
// then count ticks and act when the count passes the step's limit.
#pragma once

#include "framework/gauge_abi.h"
#include "framework/sound.h"

namespace talvorn {

struct Step {
  abi::i32 done;      // the phrase has been played
  abi::i32 counting;  // the tick counter runs
  abi::i32 ticks;
};

// Plays `phrase` once, when `when` holds; with `then_count` the step's counter starts.
// True on the tick it played.
inline bool say_once(Step& step, bool when, Phrase phrase, bool then_count = true) {
  if (!when || step.done != 0) return false;
  sound::play(phrase);
  step.done = 1;
  if (then_count) step.counting = 1;
  return true;
}

// Adds one tick while the counter runs; true on the tick the count passes `limit`, when the
// counter stops and goes back to 0 so that the step's action happens once.
inline bool counted_past(Step& step, abi::i32 limit) {
  if (step.counting == 0) return false;
  if (++step.ticks <= limit) return false;
  step.counting = 0;
  step.ticks = 0;
  return true;
}

}  // namespace talvorn
