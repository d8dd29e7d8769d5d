// mivra22, the public address page: what the page remembers, the crew variables it connects
// and the simulator values it reads.
#pragma once

#include "crew/cabin/mivra22/cities.h"
#include "framework/module.h"

namespace talvorn::mivra22 {

struct State {
  i32 takeoff_sequence;  // 1 to 5: the N of "number N for takeoff"
  i32 ride;              // 0 smooth, 1 bumpy
  i32 arrival_time;      // 0 on time, 1 early, 2 late
  // The cruise message: asked for, how far its sentence is built, started, and the updates
  // since it started.
  i32 cruise_requested, sentence_step, sentence_played, hold_ticks;
  i32 clock_hour;  // the simulator's local hour, as it was at the end of the last update
};
extern State st;

extern SharedVariable padest;  // the destination city, the hub's
extern Token tok_3;            // the simulator's local hour

// The destination city; a value outside the city table counts as "no city".
inline i32 city() {
  const i32 c = padest.get();
  return c >= 0 && c <= kNoCity ? c : kNoCity;
}

// Builds and starts the cruise message in the first update after CRZ MSG, then holds it.
void cruise_message();

}  // namespace talvorn::mivra22
