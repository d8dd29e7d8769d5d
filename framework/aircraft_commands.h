// Command codes the crew sends to the aircraft with `aircraft::command(code, value)`.
#pragma once

namespace talvorn::aircraft::cmd {

inline constexpr int autopilot_engage = 2;
inline constexpr int after_landing_4 = 4, after_landing_5 = 5, after_landing_6 = 6;
inline constexpr int speed_knob_push = 8;  // 1 = speed intervention, 0 = cleared
inline constexpr int n1 = 9;
inline constexpr int speed = 10;
inline constexpr int altitude_hold = 11;
inline constexpr int heading_hold = 12;
inline constexpr int heading_select = 13;
inline constexpr int lnav = 14;
inline constexpr int vnav = 15;
inline constexpr int flight_level_change = 16;
inline constexpr int back_course = 17;
inline constexpr int localizer = 18;
inline constexpr int approach = 19;
inline constexpr int vertical_speed = 20;
inline constexpr int selected_speed = 24;  // value: knots
inline constexpr int door_item = 25;
inline constexpr int item_33 = 33;         // the hub sends 1 once at post-install
inline constexpr int item_34 = 34;
inline constexpr int before_takeoff_first = 35;
inline constexpr int light_43 = 43, light_44 = 44, light_45 = 45;
inline constexpr int raw_data = 74;
inline constexpr int go_around_item = 75;
inline constexpr int climb_thrust = 83;
inline constexpr int item_92 = 92;
inline constexpr int etops_check = 99;
inline constexpr int toga = 177;
inline constexpr int three_position_180 = 180, three_position_191 = 191;
inline constexpr int termination_last = 200;
inline constexpr int item_202 = 202;
// A group of four switches: on in the cockpit setup, off in the termination and after a bird strike.
inline constexpr int switch_group_1 = 250, switch_group_2 = 251, switch_group_3 = 252, switch_group_4 = 253;
inline constexpr int wing_anti_ice = 254;
inline constexpr int engine_anti_ice_left = 255, engine_anti_ice_right = 256;
inline constexpr int selector_315 = 315;   // 0, 1, 2
inline constexpr int landing_altitude_knob = 350;  // value: the setting
inline constexpr int pack_left = 352, pack_right = 353;
inline constexpr int packs_item_366 = 366;
inline constexpr int packs_setting_down = 367, packs_setting_up = 368;
inline constexpr int item_379 = 379;
inline constexpr int sequence_begin = 400;  // value 0
inline constexpr int item_500 = 500;
inline constexpr int gear_lever_off = 507;
inline constexpr int item_508 = 508;
inline constexpr int seatbelt_cycle = 511;  // 0 then 2
inline constexpr int seatbelt_selector = 512;  // 1 auto, 2 on, 0 off
inline constexpr int missed_approach_item = 519;

}  // namespace talvorn::aircraft::cmd
