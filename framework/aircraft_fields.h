// The fields of the aircraft state record that the crew reads, by byte offset and width.
#pragma once

#include <cstdint>

#include "framework/aircraft.h"

namespace talvorn::aircraft::field {

using i8 = std::int8_t;
using i16 = std::int16_t;
using i32 = std::int32_t;

inline constexpr Field<i32> autopilot_state{0};        // 0 off, 1 disconnected, 2 engaged; 0 and 3 re-arm
inline constexpr Field<i32> autothrottle_arm{4};       // 0 = off
inline constexpr Field<i32> flight_director{8};        // 0 = off, 1 = on
inline constexpr Field<i32> autoflight_mode{32};       // 5 = glideslope captured, 7 = go-around
inline constexpr Field<i32> roll_mode{40};             // 4 = localizer captured
inline constexpr Field<double> selected_altitude{56};  // feet
inline constexpr Field<i32> autoland_status{128};      // 3 = LAND 2, 4 = LAND 3
inline constexpr Field<i32> autobrake{284};            // <2 off, 2 disarm, 3..6 settings 1..4, 7 max
inline constexpr Field<i8> flap_detent{308};           // 0 up, 1, 2 = 5, 3 = 15, 4 = 20, 6 = 30
inline constexpr Field<i32> seatbelt_sign{324};        // 2 = on
inline constexpr Field<i32> wing_anti_ice{496};
inline constexpr Field<i32> engine_anti_ice{500};
inline constexpr Field<i32> setup_switch_a{524};       // 0: the first officer sends 240
inline constexpr Field<i32> setup_switch_b{528};       // 0: sends 242
inline constexpr Field<i32> setup_switch_c{532};       // 0: sends 244
inline constexpr Field<i32> decision_height{580};      // feet, 0 = none
inline constexpr Field<i32> panel_lighting{608};       // 1 = on
inline constexpr Field<i32> ground_call_switch_a{632};
inline constexpr Field<i32> ground_call_switch_b{636};
inline constexpr Field<i32> state_644{644};            // before-start wording; 0 after landing: shutdown
inline constexpr Field<i32> cruise_altitude{744};      // feet
inline constexpr Field<i32> field_elevation{748};      // destination, feet
inline constexpr Field<i32> altitude_gate{756};        // feet, gates the 10,000-foot items
inline constexpr TextField flight_number{760, 10};
inline constexpr TextField destination{770, 5};
inline constexpr TextField origin{775, 5};
inline constexpr Field<float> time_of_day{780};        // hours
inline constexpr Field<i32> thrust_mode{784};          // 3: climb call without climb thrust
inline constexpr Field<i32> climb_mode{788};           // 1 or 2
inline constexpr Field<float> takeoff_thrust{792};     // above 100 full, below derated
inline constexpr Field<i32> takeoff_thrust_set{796};
inline constexpr Field<i32> zero_fuel_weight{800};     // pounds
inline constexpr Field<i32> traffic_load{804};         // kilograms
inline constexpr Field<i32> passengers{808};
inline constexpr Field<float> mactow{812};
inline constexpr Field<float> stab_trim{816};
inline constexpr Field<i32> fms_height{824};           // acceleration height / minimums, feet
inline constexpr Field<i16> landing_altitude{836};
inline constexpr Field<i16> packs_off_setting{838};    // compared with 67 and 68
inline constexpr Field<i32> state_936{936};            // 5 opens the public-address page
inline constexpr Field<i32> cabin_announcements{948};  // nonzero = enabled
inline constexpr Field<i32> v1{1020};
inline constexpr Field<i32> vr{1024};
inline constexpr Field<i32> v2{1028};
inline constexpr Field<i32> vref{1032};
inline constexpr Field<i32> fault_flight_controls{1040};
inline constexpr Field<i32> fault_electrical_a{1044};
inline constexpr Field<i32> fault_autopilot{1048};
inline constexpr Field<i32> fault_navigation{1052};
inline constexpr Field<i32> fault_engine{1056};
inline constexpr Field<i32> fault_electrical_b{1060};
inline constexpr Field<i32> fault_hydraulics{1064};
inline constexpr Field<i32> fault_pneumatics{1068};
inline constexpr Field<i32> fault_pressurisation{1072};
inline constexpr Field<i32> faf_passed{1092};
inline constexpr Field<i32> state_1176{1176};          // 4 while airborne: the cabin calls

}  // namespace talvorn::aircraft::field
