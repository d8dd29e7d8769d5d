// Ready for pushback, the first officer's pushback flow after the captain's YES, and the ground
// crew's call once the captain has signalled to the ground.
#pragma once

#include "framework/gauge_abi.h"
#include "framework/schedule.h"

namespace talvorn::mivra13 {

using abi::i32;

struct PushbackState {
  schedule::Timeline ready_call;  // the phrase, then the dialogue window and phase 31
  schedule::Timeline flow;        // the first officer's items after YES
  i32 flow_value;                 // 1 while token 305 is above 178, as of the previous tick
  schedule::Timeline crew_call;   // the ground crew's call, then their window
};

// Update step 13, first half: the ground crew calls the cockpit.
void ground_crew_call();
// Update step 15.
void ready_for_pushback();

// Phases the crew has reached once the pushback is behind it: a late pushback item leaves them.
bool past_pushback(i32 mode);

}  // namespace talvorn::mivra13
