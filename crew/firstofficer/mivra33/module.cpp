// mivra33, the monitored approach (window 25000): the first officer flies the approach on the
// autopilot while the captain monitors, steps through the checklist and calls with the step
// button and either lands or has the first officer fly the missed approach from the ASA/GA
// button. At the end the approach module gets its control back with phase 87000.
//
// Each update runs, in this order: the radio altitude and the reference speeds (pre-update),
// then the chain below: the two button texts (the second also decides whether ASA/GA is a
// go-around), the checklist lines, the monitored items, the missed approach and the end timer.
#include "crew/firstofficer/mivra33/state.h"
#include "framework/aircraft_fields.h"

namespace talvorn::mivra33 {

State st;

SharedVariable mode{"mode"}, altxmit{"altxmit"}, approachtype{"approachtype"};

Token tok_41{41}, tok_331{331}, tok_40{40}, tok_614{614}, tok_74{74}, tok_60{60}, tok_78{78}, tok_61{61},
    tok_329{329}, tok_324{324}, tok_0{0}, tok_333{333};

i32 decision_height() { return aircraft::read(aircraft::field::decision_height); }

namespace {

SharedVariable* const kConnected[] = {&mode, &altxmit, &approachtype};
Token* const kTokens[] = {&tok_41, &tok_331, &tok_40, &tok_614, &tok_74, &tok_60,
                          &tok_78, &tok_61,  &tok_329, &tok_324, &tok_0, &tok_333};

void first_draw_reset() { st = State{}; }

bool lit() { return aircraft::read(aircraft::field::panel_lighting) == 1; }

// The next line of the checklist.
const char* step_label() {
  const bool missed = mode.get() == kMissedApproach;
  switch (st.steps) {
    case 0: return "PASS C";
    case 1: return "LD - SB";
    case 2: return "LD - ALT";
    case 3: return "LD - LG";
    case 4: return "LD - FL";
    case 5: return "LD - CC";
    case 6: return !decision_height_set() ? "TAKE C" : !missed ? "LAND" : "";
    case 7: return decision_height_set() ? "TAKE C" : "";
    case 10: return missed ? "AT - LG" : "";
    case 11: return missed ? "AT - FL" : "";
    default: return "";
  }
}

double GAUGE_STDCALL step_text(abi::ElementHeader* e) {
  print(e, "%s", step_label());
  show_lit_if(e, lit());
  return 0;
}

// The first click arms the autoland-status calls; below 1000 ft the button is the go-around.
double GAUGE_STDCALL asa_ga_text(abi::ElementHeader* e) {
  st.ga_available = st.asa > 0 && st.radio_feet < 1000 && mode.get() != kMissedApproach ? 1 : 0;
  print(e, "%s", st.ga_available != 0 ? "GA" : "ASA");
  show_lit_if(e, lit());
  return 0;
}

constexpr TextLook kStepLook{19, 43, 96, 18, 0xFFFFFF, "Arial", 400};
constexpr TextLook kAsaGaLook{132, 42, 70, 18, 0xFFFFFF, "Arial", 400};

extern Text e01_step_label, e02_asa_ga, e03_checklist, e04_monitoring, e05_missed_approach, e06_end;
StaticPicture background{0x1100, &e01_step_label.h};
Text e01_step_label{kStepLook, &step_text, &e02_asa_ga.h};
Text e02_asa_ga{kAsaGaLook, &asa_ga_text, &e03_checklist.h};
Text e03_checklist{tick_look(0, 0), &tick_element<run_checklist>, &e04_monitoring.h};
Text e04_monitoring{tick_look(0, 0), &tick_element<monitor_approach>, &e05_missed_approach.h};
Text e05_missed_approach{tick_look(0, 0), &tick_element<fly_missed_approach>, &e06_end.h};
Text e06_end{tick_look(0, 0), &tick_element<end_of_approach>, nullptr};

abi::i32 GAUGE_STDCALL step_button(const abi::MousePosition*, abi::u32) {
  step();
  return 0;
}
abi::i32 GAUGE_STDCALL asa_ga_button(const abi::MousePosition*, abi::u32) {
  asa_or_go_around();
  return 0;
}

const abi::MouseRect kMouse[] = {
    mouse_parent(),
    mouse_area(19, 41, 96, 22, &step_button),
    mouse_area(132, 39, 70, 24, &asa_ga_button),
    mouse_area(34, 8, 145, 20, &close_on_click<kWindow>),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace
}  // namespace talvorn::mivra33

namespace talvorn {

const GaugeModule kModule = {
    .owned = {},
    .connected = mivra33::kConnected,
    .tokens = mivra33::kTokens,
    .aircraft = &aircraft::kBinding,
    .session_at_post_install = true,
    .post_install = nullptr,
    .pre_update = &mivra33::read_heights_and_speeds,
    .first_draw_reset = &mivra33::first_draw_reset,
};

}  // namespace talvorn

TALVORN_GAUGE("mivra33", &talvorn::mivra33::background.h, talvorn::mivra33::kMouse);
