// mivra33, the monitored approach: everything it remembers, the crew variables it connects to
// and the simulator values it looks up at every update. One State aggregate, all zero at the
// first draw and again when a monitored approach ends.
#pragma once

#include "framework/module.h"
#include "framework/schedule.h"
#include "framework/steps.h"

namespace talvorn::mivra33 {

inline constexpr u32 kWindow = 25000;
inline constexpr i32 kMonitored = 71000, kMissedApproach = 75000, kEnded = 87000;

struct State {
  i32 steps;               // clicks of the step button
  i32 asa;                 // clicks of the ASA/GA button
  i32 ga_available;        // a click on ASA/GA now requests the missed approach
  i32 armed;               // the monitored items run
  schedule::Timeline arming;
  i32 radio_feet;          // radio altitude, feet, this update
  i32 vref5, vref20, vref40, vref60;
  i32 checklist;           // 0 to 7, advanced by the checklist lines in order
  i32 lines_done[10];
  // The monitored items.
  Step gear_flaps20, gear_down, flaps20, flaps30, flaps30_set, r500, r200, r50, above_minimums, minimums,
      autoland_status;
  i32 gear_call_detent;    // flap lever detent at the gear-down call
  i32 flaps30_counting, flaps30_ticks;
  // The first officer's missed approach.
  i32 ga_requested, missed_started, called_flaps20;
  schedule::Timeline missed;
  Step gear_up, speed_call, heading, flaps5, flaps1, flaps_up, after_takeoff;
  schedule::Timeline end;
};
extern State st;

extern SharedVariable mode, altxmit, approachtype;

extern Token tok_41, tok_0, tok_60, tok_78;  // looked up, not read
extern Token tok_331;  // gear, 0 = up
extern Token tok_40;   // localizer deviation
extern Token tok_614;  // radio altitude, metres
extern Token tok_74;   // altitude, feet
extern Token tok_61;   // airspeed, knots
extern Token tok_329;  // flap handle, 0 = up
extern Token tok_324;  // 1: the briefing line with the seat belts
extern Token tok_333;  // gear handle, above 16000 = down

i32 decision_height();
inline bool decision_height_set() { return decision_height() > 0; }

// The flows of the per-update order.
void read_heights_and_speeds();  // pre-update
void run_checklist();            // the step button's lines
void monitor_approach();         // the arming and the monitored items
void fly_missed_approach();      // the first officer's go-around
void end_of_approach();          // the end timer

// Mouse areas.
void step();
void asa_or_go_around();

}  // namespace talvorn::mivra33
