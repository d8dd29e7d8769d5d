// mivra17, the departure: the departure briefing page in panel window 9400, the RTO briefing and
// the before-takeoff actions, the takeoff roll, the climb-out and the climb calls.
//
// Each simulator update runs the elements of the chain below in order: the lit overlay, the
// page's values, then one element per flow. Later flows read what earlier ones have just
// written (the actions' counter starts in the update the briefing enters TAKEOFF; a green press
// made in TAKEOFF sets thrust in the update the actions enter phase 110), so the order of the
// chain is the order of the crew's work and must not change.
#include "crew/departure/mivra17/page.h"
#include "crew/departure/mivra17/rto_briefing.h"
#include "crew/departure/mivra17/state.h"
#include "crew/departure/mivra17/takeoff.h"

namespace talvorn::mivra17 {

State st;

SharedVariable flap{"flap"}, packs{"packs"}, icereq{"icereq"}, sid{"sid"}, mode{"mode"}, pushback{"pushback"},
    toclimbpower{"toclimbpower"}, cstate{"cstate"}, glass{"glass"}, pbshare{"pbshare"}, green{"green"}, red{"red"};

Token tok_615{615}, tok_128{128}, tok_61{61}, tok_60{60}, tok_0{0}, tok_881{881}, tok_643{643}, tok_644{644},
    tok_614{614}, tok_624{624}, tok_103{103}, tok_74{74}, tok_323{323}, tok_368{368}, tok_333{333}, tok_329{329};

namespace {

SharedVariable* const kConnected[] = {&flap,   &packs,  &icereq, &sid,     &mode,  &pushback,
                                      &toclimbpower, &cstate, &glass, &pbshare, &green, &red};

Token* const kTokens[] = {&tok_615, &tok_128, &tok_61,  &tok_60,  &tok_0,   &tok_881, &tok_643, &tok_644,
                          &tok_614, &tok_624, &tok_103, &tok_74,  &tok_323, &tok_368, &tok_333, &tok_329};

// Everything the departure remembers back to the gate, once per load at the first draw. The
// takeoff data the captain and the ground crew have set (flaps, packs, anti-ice, departure), the
// crew phase and the cabin-secure light stay as they are.
void first_draw_reset() {
  st = State{};
  for (SharedVariable* v : {&pushback, &toclimbpower, &glass, &pbshare, &green, &red}) v->set(0);
}

constexpr TextLook value_look(i32 x, i32 y) { return TextLook{x, y, 80, 14, 0xFF8000, "Arial", 400}; }

// The element chain, in update order; each element names the one after it.
extern Slider e01_lit_overlay;
extern Text e02_flaps, e03_speeds, e04_surface, e05_departure, e06_packs, e07_anti_ice, e08_weight, e09_wind,
    e10_pushback, e11_manual_flight, e12_phase, e13_rto_briefing, e14_before_takeoff_actions, e15_takeoff,
    e16_thousand_to_go, e17_ten_thousand_feet;

StaticPicture background{0x100, &e01_lit_overlay.h};
Slider e01_lit_overlay{0x101, 0, 0, &lit_overlay, &lit_overlay, &e02_flaps.h};
Text e02_flaps{value_look(88, 46), &flaps_text, &e03_speeds.h};
Text e03_speeds{value_look(88, 79), &speeds_text, &e04_surface.h};
Text e04_surface{value_look(88, 113), &surface_text, &e05_departure.h};
Text e05_departure{value_look(89, 149), &departure_text, &e06_packs.h};
Text e06_packs{value_look(88, 185), &packs_text, &e07_anti_ice.h};
Text e07_anti_ice{value_look(88, 221), &anti_ice_text, &e08_weight.h};
Text e08_weight{value_look(88, 257), &weight_text, &e09_wind.h};
Text e09_wind{value_look(88, 295), &wind_text, &e10_pushback.h};
Text e10_pushback{value_look(88, 341), &pushback_text, &e11_manual_flight.h};
Text e11_manual_flight{value_look(88, 379), &manual_flight_text, &e12_phase.h};
Text e12_phase{value_look(88, 452), &phase_text, &e13_rto_briefing.h};
Text e13_rto_briefing{tick_look(0, 0), &tick_element<rto_briefing_on_green>, &e14_before_takeoff_actions.h};
Text e14_before_takeoff_actions{tick_look(0, 0), &tick_element<before_takeoff_actions>, &e15_takeoff.h};
Text e15_takeoff{tick_look(0, 0), &tick_element<takeoff_and_climb_out>, &e16_thousand_to_go.h};
Text e16_thousand_to_go{tick_look(0, 0), &tick_element<thousand_to_go>, &e17_ten_thousand_feet.h};
Text e17_ten_thousand_feet{tick_look(0, 0), &tick_element<ten_thousand_feet>, nullptr};

constexpr u32 kPageWindow = 9400;
constexpr u32 kLeft = abi::kMouseLeftSingle;
constexpr u32 kLeftOrRight = abi::kMouseLeftSingle | abi::kMouseRightSingle;
const abi::MouseRect kMouse[] = {
    mouse_parent(),
    mouse_area(0, 0, 192, 31, &close_on_click<kPageWindow>, kLeft),  // title strip
    mouse_area(80, 42, 86, 19, &toggle_flaps, kLeft),                // flaps
    mouse_area(82, 75, 86, 23, &toggle_speeds, kLeft),               // speeds
    mouse_area(79, 108, 88, 22, &next_surface, kLeft),               // runway surface
    mouse_area(81, 182, 87, 23, &toggle_packs, kLeft),               // packs
    mouse_area(77, 215, 91, 26, &toggle_anti_ice, kLeft),            // anti-ice
    mouse_area(80, 252, 89, 22, &toggle_weight, kLeftOrRight),       // weight
    mouse_area(81, 293, 88, 23, &toggle_wind, kLeft),                // wind
    mouse_area(5, 290, 66, 24, &rto_button, kLeft),                  // RTO
    mouse_area(81, 339, 87, 21, &toggle_pushback, kLeft),            // pushback
    mouse_area(81, 144, 87, 26, &step_departure, kLeftOrRight),      // departure
    mouse_area(2, 39, 63, 25, &play_flaps_line, kLeft),              // flaps line
    mouse_area(4, 74, 65, 22, &play_speeds_line, kLeft),             // speeds line
    mouse_area(8, 110, 65, 22, &play_surface_line, kLeft),           // surface line
    mouse_area(8, 180, 60, 22, &play_packs_line, kLeft),             // packs line
    mouse_area(7, 214, 67, 25, &play_anti_ice_line, kLeft),          // anti-ice line
    mouse_area(6, 250, 70, 25, &play_weight_line, kLeft),            // weight line
    mouse_area(5, 144, 67, 24, &play_departure_line, kLeftOrRight),  // departure line
    mouse_area(80, 371, 87, 26, &toggle_manual_flight, kLeftOrRight),  // manual flight
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace
}  // namespace talvorn::mivra17

namespace talvorn {

const GaugeModule kModule = {
    .owned = {},
    .connected = mivra17::kConnected,
    .tokens = mivra17::kTokens,
    .aircraft = &aircraft::kBinding,
    .session_at_post_install = true,
    .post_install = nullptr,
    .pre_update = nullptr,
    .first_draw_reset = &mivra17::first_draw_reset,
};

}  // namespace talvorn

TALVORN_GAUGE("mivra17", &talvorn::mivra17::background.h, talvorn::mivra17::kMouse);
