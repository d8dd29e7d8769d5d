// The simulator's key events the crew sends, named by what they do in the aircraft; opening and
// closing a panel window are in gauge_abi.h. One table for every module and for the rehearsal's
// transcript. A module gives an event the name of its use there where that reads better
// (`constexpr u32 kTailLeft = keys::select_1;`).
#pragma once

#include "framework/gauge_abi.h"

namespace talvorn::keys {

using abi::u32;

// At the gate.
inline constexpr u32 select_1 = 0x10002;  // the pushback's tail to the left
inline constexpr u32 select_2 = 0x10003;  // door 2; the pushback's tail to the right
inline constexpr u32 select_3 = 0x10004;  // door 3
inline constexpr u32 toggle_aircraft_exit = 0x10355;
inline constexpr u32 toggle_pushback = 0x103B3;
inline constexpr u32 parking_brake_toggle = 0x100D8;
inline constexpr u32 call_fuel = 0x10461;
inline constexpr u32 crew_start = 0x10487;
inline constexpr u32 cockpit_setup = 0x10030;  // the end of the first officer's cockpit setup
inline constexpr u32 gate_burst = 0x10044;     // sent every update of the burst at the gate

// Flaps, gear, trim, thrust.
inline constexpr u32 flaps_up = 0x1003B;
inline constexpr u32 flaps_1 = 0x1003D;
inline constexpr u32 flaps_5 = 0x1003F;
inline constexpr u32 flaps_15 = 0x10041;
inline constexpr u32 flaps_30 = 0x10043;
inline constexpr u32 flaps_down_one_detent = 0x100DE;
inline constexpr u32 flaps_up_one_detent = 0x100DF;
inline constexpr u32 gear_up = 0x1021F;
inline constexpr u32 gear_down = 0x10220;
inline constexpr u32 trim_step_toward_zero = 0x10047;
inline constexpr u32 thrust_levers_advance = 0x10040;

// Flight controls.
inline constexpr u32 aileron_right = 0x1004D;
inline constexpr u32 aileron_left = 0x1004B;
inline constexpr u32 aileron_centre = 0x10096;
inline constexpr u32 elevator_up = 0x10094;
inline constexpr u32 elevator_down = 0x10093;
inline constexpr u32 elevator_centre = 0x1009E;  // also the pitch steps after rotation
inline constexpr u32 pitch_input = 0x100E2;      // the first officer's pull at rotation

// Cockpit items.
inline constexpr u32 lnav_item = 0x10311;  // with LNAV, a flaps-5 climb and a CAT I approach
inline constexpr u32 landing_lights = 0x103AE;
inline constexpr u32 kneeboard = 0x10154;
inline constexpr u32 scale_start_up = 0x10312;
inline constexpr u32 scale_centre = 0x10500;
inline constexpr u32 scale_set = 0x10502;

}  // namespace talvorn::keys
