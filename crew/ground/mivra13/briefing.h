// The before-start briefing: the pilot leads it with green, one press a line, and the first
// officer answers with the altimeter setting, the fuel, the takeoff data and the trim.
#pragma once

#include "framework/gauge_abi.h"

namespace talvorn::mivra13 {

using abi::i32;

struct BriefingState {
  i32 started;           // the first officer has called for the briefing (phase 5)
  i32 line_done[12];     // one per green count 1 to 12
  i32 rounded_altitude;  // the aircraft's altitude rounded up to the next thousand feet
  float trim;            // stabiliser trim as the simulator gives it
};

// Update step 11: units, the VREF copy, the briefing lines and the clearing of stray presses.
void before_start_briefing();
// Update step 19: the trim element keeps the simulator's trim value; returns what the element
// callback returns.
double trim_value(abi::ElementHeader* e);

}  // namespace talvorn::mivra13
