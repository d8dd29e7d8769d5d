// mivra13, the ground operations module: everything it remembers, the seventeen crew variables
// it owns, the six it connects to and the simulator values it looks up at every update.
//
// All of it is module-wide and plain: one State aggregate and one Owned aggregate, set back by
// assignment in the first-draw reset (module.cpp), which then writes the few non-zero starting
// values (departure clock 30, region 4, key burst armed).
#pragma once

#include "crew/ground/mivra13/briefing.h"
#include "crew/ground/mivra13/engine_start.h"
#include "crew/ground/mivra13/pushback.h"
#include "crew/ground/mivra13/radio.h"
#include "crew/ground/mivra13/taxi.h"
#include "crew/ground/mivra13/timeline.h"
#include "framework/module.h"

namespace talvorn::mivra13 {

struct State {
  // Departure clock: minutes to the scheduled pushback (30 down to 0), whether the crew runs
  // (1) or is paused (0), and the seconds and ticks counted into the current minute.
  i32 deptime, crewrun, clocksec, clockticks;
  // The minutes the clock display last printed, once it has printed any.
  i32 clock_printed, clock_shown;
  // What the hidden COM frequency and trim elements last printed.
  ShownNumber frequency_text, trim_text;
  // Cargo doors after START: the sequence runs, pre-updates counted, first door toggled.
  i32 door_sequence, door_count, door_first_done;

  TimelineState timeline;  // key burst, engineer, cockpit setup, visits, doors, reminders
  RadioState radio;        // frequency key, load control, radio calls, in-flight calls
  BriefingState briefing;  // before-start briefing and the trim value
  PushbackState pushback;  // ready call, the first officer's pushback flow, the ground crew's call
  EngineStartState engine_start;  // engine start, after-start flow and checklist
  TaxiState taxi;          // taxi flaps, control check, review, before takeoff, cabin
};
extern State st;

// Crew variables owned here, registered in this order.
struct Owned {
  i32 mode, region, altxmit, pushbackrequired, flap, packs, icereq, sid, units, tovref30, climbtrp, pushback,
      toclimbpower, approachtype, specl, pushflow, lighton;
};
extern Owned owned;

// Crew variables owned elsewhere: `glass` carries the hub's presence marker, `green` and `red`
// count the pilot's answers, `cstate` the cabin-secure light, `modex` mirrors `mode`.
extern SharedVariable cstate, modex, glass, pbshare, green, red;

// Simulator values, by token number. Those not named in a comment are looked up and not read.
extern Token tok_615, tok_1, tok_881;
extern Token tok_76;   // altimeter setting, inches of mercury
extern Token tok_75;   // altimeter setting, hectopascals
extern Token tok_0;
extern Token tok_784;  // aileron position
extern Token tok_782;  // elevator position
extern Token tok_791;  // total fuel, pounds
extern Token tok_335;  // units of measure, 0 = imperial
extern Token tok_74;   // altitude, feet
extern Token tok_5;    // simulator clock seconds
extern Token tok_323;  // parking brake, nonzero = set
extern Token tok_72;   // longitude, 2^48 units per circle
extern Token tok_71;   // latitude, metres north of the equator
extern Token tok_60;   // 1.0 on the ground
extern Token tok_128;
extern Token tok_644;  // engine speed
extern Token tok_625;  // engine speed
extern Token tok_643, tok_624;
extern Token tok_305;  // compared with 178 before pushback
extern Token tok_832;  // ground speed
extern Token tok_11;   // 0.0 for the taxi-speed warning

inline bool on_ground() { return tok_60.value() == 1.0; }

}  // namespace talvorn::mivra13
