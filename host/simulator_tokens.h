// The simulator's token variables the stand-in aircraft moves, by name. Kept apart from the
// crew's own table (framework/), as aircraft_record.h is kept apart from the crew's record
// fields, so that a wrong number on the crew's side makes the crew misread the simulator and
// fails a test instead of agreeing with itself.
#pragma once

#include "framework/gauge_abi.h"

namespace talvorn::host::token {

inline constexpr abi::u32 local_hour = 3;
inline constexpr abi::u32 local_minute = 4;
inline constexpr abi::u32 local_second = 5;
inline constexpr abi::u32 raw_data_display = 46;  // 128 while the raw-data display shows
inline constexpr abi::u32 on_ground = 60;         // 1 on the ground, 0 in the air
inline constexpr abi::u32 airspeed = 61;          // indicated, knots
inline constexpr abi::u32 altitude = 74;          // feet
inline constexpr abi::u32 heading = 81;           // degrees
inline constexpr abi::u32 thrust_levers = 128;    // 0 to 16384
inline constexpr abi::u32 parking_brake = 323;    // 1 set
inline constexpr abi::u32 gear = 331;             // 0 up, 1 down
inline constexpr abi::u32 radio_altitude = 614;   // metres
inline constexpr abi::u32 scale_read_back = 615;
inline constexpr abi::u32 left_engine = 625;      // N2, percent
inline constexpr abi::u32 right_engine = 644;     // N2, percent
inline constexpr abi::u32 elevator = 782;         // -1 to 1
inline constexpr abi::u32 trim = 783;
inline constexpr abi::u32 aileron = 784;          // -1 to 1
inline constexpr abi::u32 ground_speed = 832;     // knots
inline constexpr abi::u32 scale_knob = 951;

}  // namespace talvorn::host::token
