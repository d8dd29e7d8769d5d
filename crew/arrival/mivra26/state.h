// mivra26, the arrival: everything it remembers, the eight crew variables it connects to and
// the simulator values it looks up at every update.
//
// All of it is module-wide and plain: one State aggregate, set back by assignment in the
// first-draw reset (module.cpp). The module owns no crew variable.
//
// Two builds come from this source: the full one, and the reduced one (TALVORN_REDUCED_ARRIVAL)
// whose autobrake runs 1 to 4 and MAX AUTO and whose go-around is paced by simulator token 615.
#pragma once

#include "framework/module.h"
#include "framework/schedule.h"
#include "framework/steps.h"

namespace talvorn::mivra26 {

#if defined(TALVORN_REDUCED_ARRIVAL)
inline constexpr bool kReduced = true;
#else
inline constexpr bool kReduced = false;
#endif

// The approach briefing page: the values the captain sets, and what its texts last printed.
struct PageState {
  i32 lit;        // field 608 reads 1: the page is lit
  i32 arrival;    // 0 GENERIC .. 8 YSSY RV8
  i32 approach;   // 0 GEN ILS .. 9 YSSY 34R
  i32 runway;     // 0 DRY .. 4 CONT -F20
  i32 autobrake;  // 0 .. 5 (full), 0 .. 4 (reduced)
  i32 offset;     // minimums offset, feet, not below 0
  i32 approach_phase;  // the arrival line was clicked: the cabin-secure report may come
  const char* shown[8];  // per value text, the wording it holds (null: nothing printed yet)
  ShownNumber offset_text;
};

// The numbers the first officer reads, as this update finds them.
struct Numbers {
  i32 elevation;  // destination elevation E, feet
  i32 cruise;     // cruise altitude, feet
  i32 vref;       // reference speed V, knots
  i32 minimums;   // minimums altitude M, feet
  i32 minimums_thousands;  // held from the previous update
  u32 altimeter;  // altxmit, read unsigned
  i32 course;     // degrees
};

// The descent and the approach briefing.
struct DescentState {
  i32 clear_green;  // a flow asks the step counter to clear `green`
  i32 descent_started;
  schedule::Timeline ten_thousand;
  Step cabin_secure;
  i32 arrival_announced;
  i32 briefing;           // 0 none, 1 first line given, 2 second line given
  i32 briefing_done[8];   // steps 10 to 80
  schedule::Timeline course_item;  // command 92 after the course line
  i32 missed_briefing_reminded;
  i32 togo_done, togo_rearmed, togo_target;
};

// Landing configuration, landing checklist and the watches of the final approach.
struct LandingState {
  i32 done[10];  // steps 90 to 180
  schedule::Timeline flap1, flap5, flap15, flap30;
  Step gear;          // the flaps-20 step's counter
  i32 gear_lowered;   // this step lowered the gear
  i32 checklist;      // landing checklist state 0 .. 5
  schedule::Timeline seatbelt;
  schedule::Timeline fix_check;
  i32 fix_value;      // altitude - 30 at the fix
};

struct MinimumsState {
  i32 radio_feet;  // token 614 in feet
  i32 localizer_called, glideslope_called, radio_alive_called, cleared_low, autobrake_armed;
  i32 hundred_above_called, cue_window, cue, decision_called;
  i32 circling_called;
  Step circle;  // "circle" after "maintain"
  i32 deviation_called[4];
};

struct GoAroundState {
  i32 detected;
  i32 checklist_read;  // the second after-takeoff line was read: no new detection until flaps 1
  schedule::Timeline calls;
  schedule::Timeline gear_lever;
  i32 speed_called;  // "v80": once per approach
  schedule::Timeline speed;
  i32 retraction;   // 0 .. 6
  i32 rows_done[6];
  schedule::Timeline flap5, flap1, flap_up;
  i32 handing_back;  // phase 87000 has asked for `green` to be cleared
};

struct GroundState {
  i32 touchdown;  // once per approach that ends on the runway: a touch-and-go's rearm clears it
  i32 rollout_called[5];
  i32 left_runway;
  schedule::Timeline after_landing;
  schedule::Timeline flaps;
  i32 trim_run, trim_ticks;
  double trim;      // token 783, copied at every update
  i32 taxi_watch, taxi_called;
  Step apu;
  schedule::Timeline shutdown;
  i32 secure_done[7];
  schedule::Timeline post_flight;
};

struct State {
  PageState page;
  i32 step;  // `green` x 10, this update
  Numbers numbers;
  DescentState descent;
  LandingState landing;
  MinimumsState minimums;
  GoAroundState go_around;
  GroundState ground;
  double frequency;  // token 24 as 1ab.cd MHz
};
extern State st;

// Crew variables, connected at pre-initialise in this order; none is owned here.
extern SharedVariable approachtype, mode, altxmit, cstate, pils, shatterglass, red, green;

// Simulator values, by token number. Those not named in a comment are looked up and not read.
extern Token tok_331;  // gear, 0 = up
extern Token tok_74;   // altitude, feet
extern Token tok_60;   // 1 on the ground
extern Token tok_614;  // radio altitude, metres
extern Token tok_61;   // indicated airspeed, knots
extern Token tok_325;  // 0: clear of the runway
extern Token tok_615;  // the reduced build's go-around step
extern Token tok_854;  // approach course, degrees
extern Token tok_323;
extern Token tok_326;  // 0: speedbrakes down
extern Token tok_269;
extern Token tok_128;  // thrust lever, above 0 forward
extern Token tok_324;  // landing checklist test
extern Token tok_881;  // go-around cue, 1 = set
extern Token tok_0;
extern Token tok_40;   // localizer deviation
extern Token tok_41;   // glideslope deviation
extern Token tok_832;  // ground speed

// Crew phases of the arrival.
inline constexpr i32 kCruisePhase = 9000, kBriefPhase = 10000, kDescentPhase = 12000, kApproachPhase = 15000,
                     kRolloutPhase = 20000, kTaxiInPhase = 25000, kParkingPhase = 40000, kMissedPhase = 81000,
                     kMissedClimbPhase = 82000, kHandBackPhase = 87000, kMissedDonePhase = 9;

inline u32 phase() { return static_cast<u32>(mode.get()); }
// The phase lies above `p`, read unsigned as the crew reads it.
inline bool phase_above(i32 p) { return phase() > static_cast<u32>(p); }
inline i32 altitude() { return static_cast<i32>(tok_74.value()); }
inline bool on_ground() { return tok_60.value() == 1; }
// Asks the step counter to set `green` back to 0 at its next run.
inline void clear_green() { st.descent.clear_green = 1; }

}  // namespace talvorn::mivra26
