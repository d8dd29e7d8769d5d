// mivra24, the captain's command panel for the first officer in panel window 12000, and the
// flight's unplanned events.
//
// Each simulator update runs the hidden elements of the chain below in order: the raw-data
// display's reading (before the check that asks for it), one element per task of the first
// officer, the events, the switches after a bird strike, and St. Elmo's fire.
#include "crew/guidance/mivra24/state.h"
#include "framework/aircraft.h"
#include "framework/aircraft_fields.h"

namespace talvorn::mivra24 {

State st;

SharedVariable cstate{"cstate"}, mode{"mode"}, situation{"situation"}, shatterglass{"shatterglass"},
    sitavailable{"sitavailable"}, startelmobroad{"startelmobroad"}, stormy{"stormy"}, stormceiling{"stormceiling"};

Token tok_0{0}, tok_60{60}, tok_97{97}, tok_26{26}, tok_877{877}, tok_29{29}, tok_880{880}, tok_21{21},
    tok_878{878}, tok_98{98}, tok_5{5}, tok_74{74}, tok_614{614};

namespace {

// `mode` is connected and not used.
SharedVariable* const kConnected[] = {&cstate,       &mode,           &situation, &shatterglass,
                                      &sitavailable, &startelmobroad, &stormy,    &stormceiling};

Token* const kTokens[] = {&tok_0,   &tok_60, &tok_97, &tok_26, &tok_877, &tok_29, &tok_880,
                          &tok_21, &tok_878, &tok_98, &tok_5,  &tok_74,  &tok_614};

void first_draw_reset() {
  st = State{};
  for (SharedVariable* v : {&situation, &shatterglass, &sitavailable, &startelmobroad, &stormy, &stormceiling})
    v->set(0);
}

bool lit() { return aircraft::read(aircraft::field::panel_lighting) == 1; }

constexpr u32 kRawDataDisplay = 46;  // 128 and above: the raw data shows

// The element whose source is the raw-data display keeps what it reads for the check.
double GAUGE_STDCALL read_raw_data_display(abi::ElementHeader* e) {
  hide_tick(e);
  keep_raw_data_display(e->source_value);
  print_tick_number(e, "%.0f");
  return 0;
}

constexpr TextLook tick_at(i32 row) { return tick_look(0, 10 * row); }
constexpr TextLook display_look() {
  TextLook look = tick_at(0);
  look.source_token = kRawDataDisplay;
  return look;
}

extern Slider lit_picture;
extern Text raw_data_display, raw_data, packs, climb_thrust, speeds, engine_anti_ice, wing_anti_ice, belts,
    turbulence, termination, events, after_strike, st_elmos_fire;
StaticPicture background{0x1400, &lit_picture.h};
Slider lit_picture{0x1500, 0, 0, &overlay_shown_while<lit>, &overlay_shown_while<lit>, &raw_data_display.h};
Text raw_data_display{display_look(), &read_raw_data_display, &raw_data.h};
Text raw_data{tick_at(1), &tick_element<run_raw_data>, &packs.h};
Text packs{tick_at(2), &tick_element<run_packs>, &climb_thrust.h};
Text climb_thrust{tick_at(3), &tick_element<run_climb_thrust>, &speeds.h};
Text speeds{tick_at(4), &tick_element<run_speeds>, &engine_anti_ice.h};
Text engine_anti_ice{tick_at(5), &tick_element<run_engine_anti_ice>, &wing_anti_ice.h};
Text wing_anti_ice{tick_at(6), &tick_element<run_wing_anti_ice>, &belts.h};
Text belts{tick_at(7), &tick_element<run_belts>, &turbulence.h};
Text turbulence{tick_at(8), &tick_element<run_turbulence>, &termination.h};
Text termination{tick_at(9), &tick_element<run_termination>, &events.h};
Text events{tick_at(10), &tick_element<run_events>, &after_strike.h};
Text after_strike{tick_at(11), &tick_element<run_after_strike>, &st_elmos_fire.h};
Text st_elmos_fire{tick_at(12), &tick_element<run_st_elmos_fire>, nullptr};

}  // namespace
}  // namespace talvorn::mivra24

namespace talvorn {

const GaugeModule kModule = {
    .owned = {},
    .connected = mivra24::kConnected,
    .tokens = mivra24::kTokens,
    .aircraft = &aircraft::kBinding,
    .session_at_post_install = true,
    .post_install = nullptr,
    .pre_update = nullptr,
    .first_draw_reset = &mivra24::first_draw_reset,
};

}  // namespace talvorn

TALVORN_GAUGE("mivra24", &talvorn::mivra24::background.h, talvorn::mivra24::kMouse);
