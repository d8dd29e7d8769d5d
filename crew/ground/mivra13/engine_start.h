// Engine start on the captain's call, the first officer's after-start items and the after-start
// checklist, from phase 31 to phase 30.
#pragma once

#include "framework/gauge_abi.h"
#include "framework/schedule.h"
#include "framework/steps.h"

namespace talvorn::mivra13 {

using abi::i32;

struct EngineStartState {
  Step right_call, left_call;       // "start right", "start left", each with its 60-tick wait
  schedule::Timeline engine_up;     // 320 ticks from the first engine past 50
  i32 engine_ready, after_start;    // the wait is over; phase 32 and the flow have begun
  schedule::Timeline flow;          // the first officer's after-start items
  schedule::Timeline delayed;       // command 92, five ticks after its start
  i32 line_done[6];                 // checklist lines for green 2 to 7
  schedule::Timeline line6_timer;   // command 315 value 2, 200 ticks after line 6
  i32 taxi_phase_set;               // phase 30 after the last line
};

// Update step 16.
void engine_start_and_after_start();

}  // namespace talvorn::mivra13
