// mivra26, the arrival: the approach briefing page in panel window 14000, the descent and the
// approach briefing, the landing configuration and the minimums, the go-around, the rollout,
// the after-landing flow, the shutdown and the secure checklist.
//
// Each simulator update runs the elements of the chain below in order: the lit overlay and the
// page's texts, then the step counter, then one element per flow in the order of the crew's
// work. The step counter runs first, so a clear of `green` that a flow asks for in one update
// is made in the next one, which still shows the old count: the step returns to 0 one update
// later. Later flows read what earlier ones have just written (the minimums altitude the
// briefing reads is the one the minimums element held an update before), so the order of the
// chain must not change.
#include "crew/arrival/mivra26/flows.h"
#include "crew/arrival/mivra26/page.h"
#include "crew/arrival/mivra26/state.h"

namespace talvorn::mivra26 {

State st;

SharedVariable approachtype{"approachtype"}, mode{"mode"}, altxmit{"altxmit"}, cstate{"cstate"}, pils{"pils"},
    shatterglass{"shatterglass"}, red{"red"}, green{"green"};

Token tok_331{331}, tok_74{74}, tok_60{60}, tok_614{614}, tok_61{61}, tok_325{325}, tok_615{615}, tok_854{854},
    tok_323{323}, tok_326{326}, tok_269{269}, tok_128{128}, tok_324{324}, tok_881{881}, tok_0{0}, tok_40{40},
    tok_41{41}, tok_832{832};

namespace {

SharedVariable* const kConnected[] = {&approachtype, &mode, &altxmit, &cstate, &pils, &shatterglass, &red, &green};

Token* const kTokens[] = {&tok_331, &tok_74,  &tok_60,  &tok_614, &tok_61,  &tok_325, &tok_615, &tok_854, &tok_323,
                          &tok_326, &tok_269, &tok_128, &tok_324, &tok_881, &tok_0,   &tok_40,  &tok_41,  &tok_832};

// Everything the arrival remembers, once per load at the first draw, and the answers and
// `pils` with it.
void first_draw_reset() {
  st = State{};
  for (SharedVariable* v : {&pils, &green, &red}) v->set(0);
}

// The trim, copied as the simulator gives it, for the after-landing trim run.
double GAUGE_STDCALL trim_copy(abi::ElementHeader* e) {
  hide_tick(e);
  st.ground.trim = e->source_value;
  print_tick_number(e, "%.0f");
  return 0;
}

// COM 1 in four binary-coded decimal digits, kept as 1ab.cd MHz.
double GAUGE_STDCALL radio_frequency(abi::ElementHeader* e) {
  hide_tick(e);
  const u32 v = static_cast<u32>(e->source_value);
  st.frequency = 100 + ((v >> 12) & 15) * 10 + ((v >> 8) & 15) + ((v >> 4) & 15) / 10.0 + (v & 15) / 100.0;
  print_tick_number(e, "%.0f");
  return 0;
}

constexpr u32 kOrange = 0xFF8000, kWhite = 0xFFFFFF;
constexpr TextLook value_look(i32 x, i32 y, u32 colour = kOrange) { return TextLook{x, y, 90, 16, colour, "Arial", 400}; }
constexpr TextLook kTrimLook{0, 0, 40, 10, kWhite, "Courier New", 100, 783};
constexpr TextLook kFrequencyLook{0, 0, 40, 10, kWhite, "Courier New", 100, 24};

// The element chain, in update order; each element names the one after it.
extern Slider e01_lit_overlay;
extern Text e02_arrival, e03_approach, e04_runway, e05_autobrake, e06_approach_type, e07_offset, e08_monitored,
    e09_phase, e10_repair, e11_step_counter, e12_descent, e13_numbers, e14_briefing, e15_thousand_to_go,
    e16_landing_configuration, e17_seatbelts, e18_fix_check, e19_minimums, e20_deviations, e21_go_around,
    e22_ground, e23_flap_retraction, e24_trim_copy, e25_radio_frequency;

StaticPicture background{0x100, &e01_lit_overlay.h};
Slider e01_lit_overlay{0x101, 0, 0, &lit_overlay, &lit_overlay, &e02_arrival.h};
Text e02_arrival{value_look(80, 47), &arrival_text, &e03_approach.h};
Text e03_approach{value_look(80, 86), &approach_text, &e04_runway.h};
Text e04_runway{value_look(80, 123), &runway_text, &e05_autobrake.h};
Text e05_autobrake{value_look(80, 163), &autobrake_text, &e06_approach_type.h};
Text e06_approach_type{value_look(80, 224), &approach_type_text, &e07_offset.h};
Text e07_offset{value_look(80, 248, kWhite), &offset_text, &e08_monitored.h};
Text e08_monitored{value_look(80, 248, kWhite), &monitored_text, &e09_phase.h};
Text e09_phase{value_look(80, 285), &phase_text, &e10_repair.h};
Text e10_repair{TextLook{43, 310, 118, 16, kWhite, "Arial", 400}, &repair_text, &e11_step_counter.h};
Text e11_step_counter{tick_look(0, 0), &tick_element<count_steps>, &e12_descent.h};
Text e12_descent{tick_look(0, 0), &tick_element<descend>, &e13_numbers.h};
Text e13_numbers{tick_look(0, 0), &tick_element<take_numbers>, &e14_briefing.h};
Text e14_briefing{tick_look(0, 0), &tick_element<brief_approach>, &e15_thousand_to_go.h};
Text e15_thousand_to_go{tick_look(0, 0), &tick_element<thousand_to_go>, &e16_landing_configuration.h};
Text e16_landing_configuration{tick_look(0, 0), &tick_element<configure_for_landing>, &e17_seatbelts.h};
Text e17_seatbelts{tick_look(0, 0), &tick_element<cycle_seatbelts>, &e18_fix_check.h};
Text e18_fix_check{tick_look(0, 0), &tick_element<check_fix>, &e19_minimums.h};
Text e19_minimums{tick_look(0, 0), &tick_element<watch_minimums>, &e20_deviations.h};
Text e20_deviations{tick_look(0, 0), &tick_element<call_deviations>, &e21_go_around.h};
Text e21_go_around{tick_look(0, 0), &tick_element<go_around>, &e22_ground.h};
Text e22_ground{tick_look(0, 0), &tick_element<on_the_ground>, &e23_flap_retraction.h};
Text e23_flap_retraction{tick_look(0, 0), &tick_element<retract_flaps>, &e24_trim_copy.h};
Text e24_trim_copy{kTrimLook, &trim_copy, &e25_radio_frequency.h};
Text e25_radio_frequency{kFrequencyLook, &radio_frequency, nullptr};

constexpr u32 kPageWindow = 14000;
constexpr u32 kLeft = abi::kMouseLeftSingle;
constexpr u32 kLeftOrRight = abi::kMouseLeftSingle | abi::kMouseRightSingle;
const abi::MouseRect kMouse[] = {
    mouse_parent(),
    mouse_area(1, 1, 191, 32, &close_on_click<kPageWindow>, kLeft),   // title strip
    mouse_area(71, 43, 88, 25, &step_arrival, kLeftOrRight),         // arrival
    mouse_area(70, 220, 91, 25, &step_approach_type, kLeftOrRight),  // approach type
    mouse_area(70, 79, 90, 26, &step_approach, kLeftOrRight),        // approach
    mouse_area(70, 118, 90, 26, &step_runway, kLeftOrRight),         // runway condition
    mouse_area(71, 157, 88, 27, &step_autobrake, kLeftOrRight),      // autobrake
    mouse_area(0, 44, 64, 21, &arrival_line, kLeft),                 // arrival line
    mouse_area(2, 80, 62, 22, &approach_line, kLeft),                // approach line
    mouse_area(0, 123, 65, 18, &runway_line, kLeft),                 // runway-condition line
    mouse_area(2, 159, 66, 21, &autobrake_line, kLeft),              // autobrake line
    mouse_area(70, 253, 90, 18, &step_offset, kLeftOrRight),         // minimums offset
    mouse_area(40, 309, 124, 20, &repair_window, kLeft),             // repair the window
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace
}  // namespace talvorn::mivra26

namespace talvorn {

const GaugeModule kModule = {
    .owned = {},
    .connected = mivra26::kConnected,
    .tokens = mivra26::kTokens,
    .aircraft = &aircraft::kBinding,
    .session_at_post_install = true,
    .post_install = nullptr,
    .pre_update = nullptr,
    .first_draw_reset = &mivra26::first_draw_reset,
};

}  // namespace talvorn

TALVORN_GAUGE("mivra26", &talvorn::mivra26::background.h, talvorn::mivra26::kMouse);
