// From the taxi to the runway: the taxi flaps, the flight-control check with the first
// officer's yoke sweep, the takeoff review, the before-takeoff checklist, the cabin, and the
// first officer's warnings and reports along the way.
#pragma once

#include "framework/gauge_abi.h"
#include "framework/schedule.h"

namespace talvorn::mivra13 {

using abi::i32;
using abi::u32;

struct TaxiState {
  i32 red_count, red_latch;          // the captain's "check" acknowledgements
  i32 flaps_called;
  schedule::Timeline flaps15, flaps5;  // the flap lever and "flaps set"
  i32 taxi_announcement, announced;  // the cabin hears the taxi announcement once
  i32 speed_watch, speed_warned;     // the first officer watches the taxi speed
  i32 control_done[6];               // control-check lines for green 2 to 7
  i32 sweep, sweep_ticks;            // the first officer's yoke sweep
  u32 sweep_done;                    // its once-windows
  i32 aileron, elevator;             // tokens 784 and 782 times 100, this tick
  i32 said_right, said_left, said_up, said_down;
  schedule::Timeline post_check;     // command 315 value 1 after the sweep
  i32 reviewed, review_phase_set;
  i32 checklist_done[5];             // before-takeoff lines for green 9 to 13
  i32 cabin_step;                    // 0, 1 asked to seat, 2 seated
  schedule::Timeline cabin_report;   // "cabin secure", then the indication
};

// Update step 13, second half.
void taxi_announcement();
// Update step 17.
void taxi_check_review_cabin();
// Update step 18.
void before_takeoff_checklist();

}  // namespace talvorn::mivra13
