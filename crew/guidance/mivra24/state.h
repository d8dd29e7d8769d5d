// mivra24, the captain's command panel for the first officer: everything it remembers, the crew
// variables it connects to and the simulator values it reads, and the flows of its elements.
//
// All of it is module-wide and plain: one State aggregate, set back by assignment in the
// first-draw reset (module.cpp). The module owns no crew variable.
#pragma once

#include "framework/module.h"
#include "framework/schedule.h"

namespace talvorn::mivra24 {

// The first officer's timed tasks, one timeline each (sequences.cpp).
enum Sequence {
  kPacks,
  kClimbThrust,
  kSpeeds,
  kEngineAntiIceOn,
  kEngineAntiIceOff,
  kWingAntiIce,
  kBeltsAuto,
  kBeltsOn,
  kTurbulenceOn,
  kTurbulenceOff,
  kRawDataCommand,
  kTermination,
  kSequenceCount
};

// The crew's unplanned events, by the number a chance draw gives them.
enum Event : i32 { kNoEvent = 0, kSituation = 1, kSmoke = 2, kSickPassenger = 3, kBirdStrike = 4 };

enum Storm : i32 { kNoStorm = 0, kStormShown = 1, kStormOver = 2 };

struct State {
  schedule::Timeline sequence[kSequenceCount];
  schedule::Timeline termination_once;  // the items done only at the first termination of a load
  schedule::Timeline raw_data_check;    // the first officer confirms the raw data shows
  i32 raw_data_shown;                   // token 46 reads 128 or more

  i32 event;                        // an Event, kNoEvent when none runs
  schedule::Timeline event_steps;   // the running event's counter and steps
  i32 strike_delay;                 // 0, 1, 2: how long a bird strike waits, drawn at OIL CHECK
  schedule::Timeline after_strike;  // the switches the first officer turns off after a strike

  i32 storm_eligible;  // drawn at OIL CHECK: St. Elmo's fire may show in a storm
  i32 storm;           // a Storm: shown at most once per load
  i32 storm_low;       // the fire has gone out near the ground

  i32 control;     // CONTROL pressed an odd number of times: control passed
  i32 turbulence;  // TURB pressed an odd number of times: turbulence on
};
extern State st;

extern SharedVariable cstate, situation, shatterglass, sitavailable, startelmobroad, stormy, stormceiling;
extern Token tok_60, tok_5, tok_74, tok_614;

inline bool on_ground() { return tok_60.value() == 1.0; }
// The simulator clock's seconds at the click: the chance value of the draws.
inline i32 chance() { return static_cast<i32>(tok_5.value()); }

// sequences.cpp: a click starts a sequence; a running one is not started again.
void start(Sequence s);
void start_termination();
void start_raw_data();
void keep_raw_data_display(double token_46);
void run_raw_data();
void run_packs();
void run_climb_thrust();
void run_speeds();
void run_engine_anti_ice();
void run_wing_anti_ice();
void run_belts();
void run_turbulence();
void run_termination();

// events.cpp
void draw_at_oil_check(i32 s);
void draw_at_man_event(i32 s);
void run_events();
void run_after_strike();

// st_elmos_fire.cpp
void run_st_elmos_fire();

// buttons.cpp
extern const abi::MouseRect kMouse[];

}  // namespace talvorn::mivra24
