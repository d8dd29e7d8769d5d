// mivra17, the departure: everything it remembers, the twelve crew variables it connects to and
// the simulator values it looks up at every update.
//
// All of it is module-wide and plain: one State aggregate, set back by assignment in the
// first-draw reset (module.cpp). The module owns no crew variable.
#pragma once

#include "framework/module.h"
#include "framework/schedule.h"
#include "framework/steps.h"

namespace talvorn::mivra17 {

// The departure briefing page: the values it keeps itself and what its texts last printed.
struct PageState {
  i32 lit;      // field 608 reads 1: the page is lit
  i32 speeds;   // 0 DRY, 1 WET
  i32 surface;  // 0 DRY, 1 DAMP, 2 WET, 3 CONT
  i32 weight;   // emergency return: 0 under, 1 over the landing weight
  i32 wind;     // 0 headwind, 1 tailwind
  i32 manual;   // 1: the captain hand-flies after takeoff, the autopilot is offered later
  const char* shown[11];  // per value text, the wording it holds (null: nothing printed yet)
};

// The RTO briefing and the first officer's before-takeoff actions. The briefing's timeline has
// started once the green-path briefing was given: that is its latch and its briefing-given flag.
struct RtoState {
  schedule::Timeline briefing;
  schedule::Timeline actions;
  schedule::Timeline adjustment;  // the packs-off pressurisation setting
};

// The takeoff roll and the climb-out, steps in the order the crew works through them.
struct TakeoffState {
  Step thrust;  // thrust set: its counter runs the spool-up
  i32 stable_called;
  i32 thrust_set_called;
  i32 stage;                // roll: 0, 1 after 80 kt, 2 V1, 3 rotate, 4 positive climb, 5 phase 120
  i32 radio_altitude_feet;  // last update's radio altitude, for the positive-climb call
  schedule::Timeline gear;
  i32 lnav_chosen;
  schedule::Timeline lnav;
  Step heading;
  i32 called[8];  // the calls answering green counts 2 to 9 in the climb, one flag each
  schedule::Timeline climb;  // climb thrust, VNAV and the autopilot after the call
  Step flaps5, flaps1, flaps_up;
  i32 release_no_done;
  schedule::Timeline release;
  i32 in_cruise_phase;  // the first update in 9000 has cleared the answer counters
  Step autopilot;       // the autopilot on request of a hand-flying captain
  i32 offer_counting, offer_ticks;
  i32 reminder_done;
};

// The climb calls: 1000 to go to the selected altitude, the 10,000-ft items.
struct ClimbCallState {
  i32 armed_done, rearmed, called_target;
  schedule::Timeline ten_thousand;
};

struct State {
  PageState page;
  RtoState rto;
  TakeoffState takeoff;
  ClimbCallState climb;
  // Field altitude, feet, taken at the RTO briefing and again at thrust set; the after-takeoff
  // checklist reminder counts from it.
  i32 field_altitude;
};
extern State st;

// Crew variables, connected at pre-initialise in this order; none is owned here.
extern SharedVariable flap, packs, icereq, sid, mode, pushback, toclimbpower, cstate, glass, pbshare, green, red;

// Simulator values, by token number. Those not named in a comment are looked up and not read.
extern Token tok_615;
extern Token tok_128;  // thrust lever
extern Token tok_61;   // indicated airspeed, knots
extern Token tok_60;   // 1.0 on the ground
extern Token tok_0, tok_881, tok_643;
extern Token tok_644;  // engine spool, stable above 84
extern Token tok_614;  // radio altitude, metres
extern Token tok_624, tok_103;
extern Token tok_74;   // altitude, feet
extern Token tok_323;
extern Token tok_368;  // 1: wind known (the RTO briefing may be given)
extern Token tok_333, tok_329;  // after-takeoff checklist items, 0 = as expected

// Crew phases of the departure.
inline constexpr i32 kRtoBriefPhase = 91, kTakeoffPhase = 100, kRollPhase = 110, kInitialClimbPhase = 120,
                     kClimbPhase = 7000, kAfterTakeoffPhase = 8000, kCruisePhase = 9000;

// The altitude truncated toward zero: the field-altitude reference.
inline void store_field_altitude() { st.field_altitude = static_cast<i32>(tok_74.value()); }

}  // namespace talvorn::mivra17
