// The aircraft state record as the aircraft's SDK fills it: the byte offset and type of every
// field the crew reads. The stand-in aircraft, the tests and the rehearsal set the record through
// this table, which is kept apart from the crew's own (framework/aircraft_fields.h), so that a
// wrong offset or width on the crew's side makes the crew misread the aircraft and fail a test.
#pragma once

#include <cstdint>

namespace talvorn::host {

// A field of the record: its offset, and by its type its width (little-endian, signed integers).
template <class T>
struct RecordField {
  unsigned offset;
};
// Zero-terminated text of a fixed size.
struct RecordText {
  unsigned offset;
  unsigned size;
};

namespace record {

using i8 = std::int8_t;
using i16 = std::int16_t;
using i32 = std::int32_t;

inline constexpr RecordField<i32> autopilot_state{0};
inline constexpr RecordField<i32> autothrottle_arm{4};
inline constexpr RecordField<i32> flight_director{8};
inline constexpr RecordField<i32> autoflight_mode{32};
inline constexpr RecordField<i32> roll_mode{40};
inline constexpr RecordField<double> selected_altitude{56};
inline constexpr RecordField<i32> autoland_status{128};
inline constexpr RecordField<i32> autobrake{284};
inline constexpr RecordField<i8> flap_detent{308};
inline constexpr RecordField<i32> seatbelt_sign{324};
inline constexpr RecordField<i32> wing_anti_ice{496};
inline constexpr RecordField<i32> engine_anti_ice{500};
inline constexpr RecordField<i32> setup_switch_a{524};
inline constexpr RecordField<i32> setup_switch_b{528};
inline constexpr RecordField<i32> setup_switch_c{532};
inline constexpr RecordField<i32> decision_height{580};
inline constexpr RecordField<i32> panel_lighting{608};
inline constexpr RecordField<i32> ground_call_switch_a{632};
inline constexpr RecordField<i32> ground_call_switch_b{636};
inline constexpr RecordField<i32> state_644{644};
inline constexpr RecordField<i32> cruise_altitude{744};
inline constexpr RecordField<i32> field_elevation{748};
inline constexpr RecordField<i32> altitude_gate{756};
inline constexpr RecordText flight_number{760, 10};
inline constexpr RecordText destination{770, 5};
inline constexpr RecordText origin{775, 5};
inline constexpr RecordField<float> time_of_day{780};
inline constexpr RecordField<i32> thrust_mode{784};
inline constexpr RecordField<i32> climb_mode{788};
inline constexpr RecordField<float> takeoff_thrust{792};
inline constexpr RecordField<i32> takeoff_thrust_set{796};
inline constexpr RecordField<i32> zero_fuel_weight{800};
inline constexpr RecordField<i32> traffic_load{804};
inline constexpr RecordField<i32> passengers{808};
inline constexpr RecordField<float> mactow{812};
inline constexpr RecordField<float> stab_trim{816};
inline constexpr RecordField<i32> fms_height{824};
inline constexpr RecordField<i16> landing_altitude{836};
inline constexpr RecordField<i16> packs_off_setting{838};
inline constexpr RecordField<i32> state_936{936};
inline constexpr RecordField<i32> cabin_announcements{948};
inline constexpr RecordField<i32> v1{1020};
inline constexpr RecordField<i32> vr{1024};
inline constexpr RecordField<i32> v2{1028};
inline constexpr RecordField<i32> vref{1032};
inline constexpr RecordField<i32> fault_flight_controls{1040};
inline constexpr RecordField<i32> fault_electrical_a{1044};
inline constexpr RecordField<i32> fault_autopilot{1048};
inline constexpr RecordField<i32> fault_navigation{1052};
inline constexpr RecordField<i32> fault_engine{1056};
inline constexpr RecordField<i32> fault_electrical_b{1060};
inline constexpr RecordField<i32> fault_hydraulics{1064};
inline constexpr RecordField<i32> fault_pneumatics{1068};
inline constexpr RecordField<i32> fault_pressurisation{1072};
inline constexpr RecordField<i32> faf_passed{1092};
inline constexpr RecordField<i32> state_1176{1176};

}  // namespace record
}  // namespace talvorn::host
