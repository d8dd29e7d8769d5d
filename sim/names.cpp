/*
 * Turns the numbers of crew phases, key events and aircraft commands into text by looking them up
 * in three constant tables. The functions share no state and differ in how they report an unknown
 * number: phase_name gives nullopt, the other two an empty string. Callers must test for that
 * before printing. Command names are derived from the spelling of the constants, while the other
 * texts are written out by hand.
 */
#include "sim/names.h"

#include <map>

#include "framework/aircraft_commands.h"
#include "framework/gauge_abi.h"
#include "framework/key_events.h"

namespace talvorn::sim {

std::optional<std::string> phase_name(std::int32_t mode) {
  // Built on the first call and kept for the life of the program. Several phases may share a text,
  // as 2, 3, 4 and 6 do, so a text cannot be turned back into its phase. The map sorts by number,
  // so the order of the entries here has no effect.
  static const std::map<std::int32_t, const char*> kNames = {
      {0, "OFF"},           {1, "ENGINEER"},       {2, "PREFLIGHT"},     {3, "PREFLIGHT"},
      {4, "PREFLIGHT"},     {5, "B.START"},        {6, "PREFLIGHT"},     {13, "FO SETUP"},
      {30, "TAXI"},         {31, "PUSHBACK"},      {32, "A.START"},      {33, "TAXI"},
      {50, "TO REVIEW"},    {60, "B. TO"},         {70, "SEAT CAB"},     {71, "CTRL CHK"},
      {91, "RTO BRIEF"},    {100, "TAKEOFF"},      {7000, "A. TO"},      {8000, "ATO"},
      {9000, "CLB/CRUISE"}, {9800, "FO TO"},       {10000, "APP BRIEF"}, {11000, "DESCEND"},
      {12000, "DESCEND"},   {15000, "APPROACH"},   {20000, "ROLL OUT"},  {25000, "TAXI IN"},
      {30000, "TAXI IN"},   {40000, "PARKING"},    {9, "MAP"},           {75000, "MAP"},
      {81000, "MAP"},       {82000, "MAP"},
  };
  auto it = kNames.find(mode);
  // Phase 0 is a known phase with the text OFF, so zero must not be taken to mean unknown.
  if (it == kNames.end()) return std::nullopt;
  return it->second;
}

std::string key_event_name(std::uint32_t event) {
  static const std::map<std::uint32_t, const char*> kNames = {
      {abi::kEventOpenWindow, "open window"},
      {abi::kEventCloseWindow, "close window"},
      {keys::toggle_aircraft_exit, "toggle aircraft exit"},
      {keys::select_1, "select 1 (tail left)"},
      {keys::select_2, "select 2 (door 2, tail right)"},
      {keys::select_3, "select 3 (door 3)"},
      {keys::toggle_pushback, "toggle pushback"},
      {keys::parking_brake_toggle, "parking brake toggle"},
      {keys::flaps_up, "flaps up"},
      {keys::flaps_1, "flaps 1"},
      {keys::flaps_5, "flaps 5"},
      {keys::flaps_15, "flaps 15"},
      {keys::flaps_30, "flaps 30"},
      {keys::flaps_down_one_detent, "flaps down one detent"},
      {keys::flaps_up_one_detent, "flaps up one detent"},
      {keys::gear_up, "gear up"},
      {keys::gear_down, "gear down"},
      {keys::thrust_levers_advance, "thrust levers advance"},
      {keys::aileron_right, "aileron right"},
      {keys::aileron_left, "aileron left"},
      {keys::aileron_centre, "aileron centre"},
      {keys::elevator_up, "elevator up"},
      {keys::elevator_down, "elevator down"},
      {keys::elevator_centre, "elevator centre"},
      {keys::pitch_input, "rotation: pitch input"},
      {keys::lnav_item, "LNAV mode item"},
      {keys::kneeboard, "kneeboard"},
      {keys::scale_start_up, "scale start-up"},
      {keys::scale_centre, "centre the scale setting"},
      {keys::scale_set, "set the scale setting"},
  };
  // The stored pointer must not be read before the end() test; an unknown event has no entry
  // behind the iterator.
  auto it = kNames.find(event);
  return it == kNames.end() ? std::string{} : std::string(it->second);
}

std::string command_name(std::int32_t code) {
  namespace c = aircraft::cmd;
// Pairs the constant's value with its own spelling, so after_landing_4 is both the key and the
// source of the text. Renaming a constant therefore changes what the transcript prints.
#define NAMED(x) {c::x, #x}
  static const std::map<std::int32_t, const char*> kNames = {
      NAMED(autopilot_engage), NAMED(after_landing_4), NAMED(after_landing_5), NAMED(after_landing_6),
      NAMED(speed_knob_push), NAMED(n1), NAMED(speed), NAMED(altitude_hold), NAMED(heading_hold),
      NAMED(heading_select), NAMED(lnav), NAMED(vnav), NAMED(flight_level_change), NAMED(back_course),
      NAMED(localizer), NAMED(approach), NAMED(vertical_speed), NAMED(selected_speed), NAMED(door_item),
      NAMED(item_33), NAMED(item_34), NAMED(before_takeoff_first), NAMED(light_43), NAMED(light_44),
      NAMED(light_45), NAMED(raw_data), NAMED(go_around_item), NAMED(climb_thrust), NAMED(item_92),
      NAMED(etops_check), NAMED(toga), NAMED(three_position_180), NAMED(three_position_191),
      NAMED(termination_last), NAMED(item_202), NAMED(wing_anti_ice), NAMED(engine_anti_ice_left),
      NAMED(engine_anti_ice_right), NAMED(selector_315), NAMED(landing_altitude_knob), NAMED(pack_left),
      NAMED(pack_right), NAMED(packs_item_366), NAMED(packs_setting_down), NAMED(packs_setting_up),
      NAMED(item_379), NAMED(sequence_begin), NAMED(item_500), NAMED(gear_lever_off), NAMED(item_508),
      NAMED(seatbelt_cycle), NAMED(seatbelt_selector), NAMED(missed_approach_item),
      NAMED(switch_group_1), NAMED(switch_group_2), NAMED(switch_group_3), NAMED(switch_group_4),
  };
#undef NAMED
  auto it = kNames.find(code);
  if (it == kNames.end()) return {};
  std::string name = it->second;
  // The test looks at the start of the name: item_33 yields nothing, while door_item and
  // packs_item_366 pass and become "door item" and "packs item 366".
  if (name.starts_with("item_")) return {};  // a number, not a name
  for (char& ch : name)
    if (ch == '_') ch = ' ';
  // The replacement above worked on a copy, so the table's text stays as spelled for the next
  // call.
  return name;
}

}  // namespace talvorn::sim
