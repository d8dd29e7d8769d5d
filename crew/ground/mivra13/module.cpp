// mivra13, ground operations: the crew from START at the gate to the cabin seated at the
// runway, shown in panel window 9000.
//
// Each simulator update runs, in this order: the pre-update work (the `red` guard and the cargo
// doors), then the elements of the chain below, one flow per element. Several flows read what
// an earlier element of the same update has just written, so the order of the chain is the
// order of the crew's work and must not change.
#include "crew/ground/mivra13/briefing.h"
#include "crew/ground/mivra13/engine_start.h"
#include "crew/ground/mivra13/panel.h"
#include "crew/ground/mivra13/pushback.h"
#include "crew/ground/mivra13/radio.h"
#include "crew/ground/mivra13/state.h"
#include "crew/ground/mivra13/taxi.h"
#include "crew/ground/mivra13/timeline.h"

namespace talvorn::mivra13 {

State st;
Owned owned;

SharedVariable cstate{"cstate"}, modex{"modex"}, glass{"glass"}, pbshare{"pbshare"}, green{"green"}, red{"red"};

Token tok_615{615}, tok_1{1}, tok_881{881}, tok_76{76}, tok_75{75}, tok_0{0}, tok_784{784}, tok_782{782},
    tok_791{791}, tok_335{335}, tok_74{74}, tok_5{5}, tok_323{323}, tok_72{72}, tok_71{71}, tok_60{60},
    tok_128{128}, tok_644{644}, tok_625{625}, tok_643{643}, tok_624{624}, tok_305{305}, tok_832{832}, tok_11{11};

namespace {

constexpr OwnedVariable kOwned[] = {
    {"mode", &owned.mode},
    {"region", &owned.region},
    {"altxmit", &owned.altxmit},
    {"pushbackrequired", &owned.pushbackrequired},
    {"flap", &owned.flap},
    {"packs", &owned.packs},
    {"icereq", &owned.icereq},
    {"sid", &owned.sid},
    {"units", &owned.units},
    {"tovref30", &owned.tovref30},
    {"climbtrp", &owned.climbtrp},
    {"pushback", &owned.pushback},
    {"toclimbpower", &owned.toclimbpower},
    {"approachtype", &owned.approachtype},
    {"specl", &owned.specl},
    {"pushflow", &owned.pushflow},
    {"lighton", &owned.lighton},
};

SharedVariable* const kConnected[] = {&cstate, &modex, &glass, &pbshare, &green, &red};

Token* const kTokens[] = {&tok_615, &tok_1,   &tok_881, &tok_76,  &tok_75,  &tok_0,   &tok_784, &tok_782,
                          &tok_791, &tok_335, &tok_74,  &tok_5,   &tok_323, &tok_72,  &tok_71,  &tok_60,
                          &tok_128, &tok_644, &tok_625, &tok_643, &tok_624, &tok_305, &tok_832, &tok_11};

// Everything back to the state of a crew at the gate, once per load at the first draw.
void first_draw_reset() {
  st = State{};
  owned = Owned{};
  st.deptime = 30;
  owned.region = 4;
  st.timeline.key_burst = 1;
  for (SharedVariable* v : {&cstate, &modex, &glass, &green, &red}) v->set(0);
}

void ground_crew_call_and_taxi_announcement() {
  ground_crew_call();
  taxi_announcement();
}

double GAUGE_STDCALL lit_overlay_element(abi::ElementHeader* e) { return lit_overlay(e); }
double GAUGE_STDCALL departure_clock_element(abi::ElementHeader* e) {
  show_departure_clock(e);
  return 0;
}
double GAUGE_STDCALL com_frequency_element(abi::ElementHeader* e) {
  hide_tick(e);
  return com_frequency(e);
}
double GAUGE_STDCALL trim_element(abi::ElementHeader* e) {
  hide_tick(e);
  return trim_value(e);
}
double GAUGE_STDCALL pause_indicator_element(abi::ElementHeader* e) {
  show_pause_indicator(e);
  return 0;
}

constexpr TextLook kClockLook{75, 21, 121, 21, 0xFFFFFF, "Arial", 400};
constexpr TextLook kPauseLook{128, 91, 68, 10, 0xFFFFFF, "Arial", 100};
constexpr TextLook kComFrequencyLook{0, 0, 40, 10, 0xFFFFFF, "Courier New", 100, 870};
constexpr TextLook kTrimLook{0, 0, 40, 10, 0xFFFFFF, "Courier New", 100, 783};

// The element chain, in update order; each element names the one after it.
extern Icon e01_lit_overlay;
extern Text e02_clock_display, e03_clock_minute, e04_engineer_key_burst, e05_load_control_radio,
    e06_cockpit_setup, e07_loadsheet_item_report, e08_preflight_report, e09_com_frequency, e10_altimeter,
    e11_before_start_briefing, e12_phase_mirror, e13_ground_crew_call_taxi_announcement,
    e14_doors_selector_reminders_welcome, e15_ready_for_pushback, e16_engine_start, e17_taxi_check_review_cabin,
    e18_before_takeoff_checklist, e19_trim_value, e20_visits, e21_region, e22_inflight_calls,
    e23_company_time_call, e24_pause_indicator;

// A hidden element whose callback runs one flow per update, then prints its number.
template <void (*Flow)()>
constexpr auto tick = &tick_element<Flow, kTwoDecimals>;

StaticPicture background{0x100, &e01_lit_overlay.h};
Icon e01_lit_overlay{0x101, 0, 0, 2, &lit_overlay_element, &e02_clock_display.h};
Text e02_clock_display{kClockLook, &departure_clock_element, &e03_clock_minute.h};
Text e03_clock_minute{tick_look(0, 0), tick<run_departure_clock>, &e04_engineer_key_burst.h};
Text e04_engineer_key_burst{tick_look(0, 0), tick<ground_engineer_and_key_burst>, &e05_load_control_radio.h};
Text e05_load_control_radio{tick_look(0, 0), tick<load_control_and_radio_calls>, &e06_cockpit_setup.h};
Text e06_cockpit_setup{tick_look(0, 0), tick<cockpit_setup>, &e07_loadsheet_item_report.h};
Text e07_loadsheet_item_report{tick_look(0, 0), tick<loadsheet_and_item_report>, &e08_preflight_report.h};
Text e08_preflight_report{tick_look(0, 0), tick<preflight_report>, &e09_com_frequency.h};
Text e09_com_frequency{kComFrequencyLook, &com_frequency_element, &e10_altimeter.h};
Text e10_altimeter{tick_look(0, 0), tick<set_altimeter>, &e11_before_start_briefing.h};
Text e11_before_start_briefing{tick_look(0, 0), tick<before_start_briefing>, &e12_phase_mirror.h};
Text e12_phase_mirror{tick_look(0, 0), tick<mirror_phase>, &e13_ground_crew_call_taxi_announcement.h};
// The ground-crew call and the taxi announcement.
Text e13_ground_crew_call_taxi_announcement{tick_look(0, 0), tick<ground_crew_call_and_taxi_announcement>,
                                            &e14_doors_selector_reminders_welcome.h};
Text e14_doors_selector_reminders_welcome{tick_look(0, 0), tick<doors_selector_reminders_welcome>,
                                          &e15_ready_for_pushback.h};
// Ready for pushback and the first officer's pushback flow.
Text e15_ready_for_pushback{tick_look(0, 0), tick<ready_for_pushback>, &e16_engine_start.h};
// Engine start and the after-start checklist.
Text e16_engine_start{tick_look(0, 0), tick<engine_start_and_after_start>, &e17_taxi_check_review_cabin.h};
// Taxi, the flight-control check, the takeoff review and the cabin report.
Text e17_taxi_check_review_cabin{tick_look(0, 0), tick<taxi_check_review_cabin>, &e18_before_takeoff_checklist.h};
// The before-takeoff checklist.
Text e18_before_takeoff_checklist{tick_look(0, 0), tick<before_takeoff_checklist>, &e19_trim_value.h};
Text e19_trim_value{kTrimLook, &trim_element, &e20_visits.h};
Text e20_visits{tick_look(0, 0), tick<visits>, &e21_region.h};
Text e21_region{tick_look(0, 0), tick<find_region>, &e22_inflight_calls.h};
Text e22_inflight_calls{tick_look(0, 0), tick<inflight_cabin_and_audio_calls>, &e23_company_time_call.h};
Text e23_company_time_call{tick_look(0, 0), tick<company_time_call>, &e24_pause_indicator.h};
Text e24_pause_indicator{kPauseLook, &pause_indicator_element, nullptr};

constexpr u32 kLeft = abi::kMouseLeftSingle;
const abi::MouseRect kMouse[] = {
    mouse_parent(),
    mouse_area(1, 1, 189, 52, &close_panel, kLeft),              // the clock strip
    mouse_area(28, 71, 39, 36, &start_crew, kLeft),              // START
    mouse_area(121, 71, 40, 37, &pause_crew, kLeft),             // PAUSE
    mouse_area(121, 134, 38, 29, &fast_forward, kLeft),          // FAST FWD
    mouse_area(12, 200, 35, 33, &toggle_exit_door, kLeft),       // EXIT
    mouse_area(76, 199, 38, 35, &toggle_cargo_door_1, kLeft),    // CARGO1
    mouse_area(145, 202, 36, 32, &toggle_cargo_door_2, kLeft),   // CARGO2
    mouse_area(38, 274, 42, 31, &open_loadsheet, kLeft),         // LOADSHEET
    mouse_area(28, 130, 37, 31, &start_at_pushback, kLeft),      // START P/B
    mouse_area(122, 269, 39, 37, &call_fuel, kLeft),             // CALL FUEL
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace
}  // namespace talvorn::mivra13

namespace talvorn {

// mivra13 opens its aircraft session when the pilot presses START, not at post-install.
const GaugeModule kModule = {
    .owned = mivra13::kOwned,
    .connected = mivra13::kConnected,
    .tokens = mivra13::kTokens,
    .aircraft = &aircraft::kBinding,
    .session_at_post_install = false,
    .post_install = nullptr,
    .pre_update = &mivra13::guard_red_and_run_door_sequence,
    .first_draw_reset = &mivra13::first_draw_reset,
};

}  // namespace talvorn

TALVORN_GAUGE("mivra13", &talvorn::mivra13::background.h, talvorn::mivra13::kMouse);
