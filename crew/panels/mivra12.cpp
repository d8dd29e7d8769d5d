// The crew menu on the main panel: a column of seven buttons that opens and closes the crew's
// windows, and a watchdog that frees the sound library's status when it sticks.
#include "framework/aircraft_fields.h"
#include "framework/form.h"
#include "framework/key_events.h"
#include "framework/module.h"

namespace talvorn {
namespace {

constexpr u32 kGroundOperations = 9000, kDepartureBriefing = 9400, kApproachBriefing = 14000;
constexpr u32 kOxygen = 11000, kFirstOfficerCommands = 12000, kNonNormal = 34000, kTiller = 35000;
constexpr u32 kKneeboard = keys::kneeboard;
// The phase up to which the menu offers the oxygen masks; later, the first officer's commands.
constexpr u32 kLastOxygenPhase = 30;
// Busy updates after which a status that has not dropped is taken as stuck.
constexpr i32 kStuckAfter = 200;

struct State {
  i32 menu_open;  // set by SETUP: the full menu shows
  i32 watching, busy_updates;
};
State st;

SharedVariable modex{"modex"};
SharedVariable* const kConnected[] = {&modex};

Token tok_60{60};  // 1 on the ground
Token tok_368{368}, tok_615{615};
Token* const kTokens[] = {&tok_60, &tok_368, &tok_615};

void first_draw_reset() { st = State{}; }

bool oxygen_offered() { return static_cast<u32>(modex.get()) <= kLastOxygenPhase; }

i32 GAUGE_STDCALL setup(const abi::MousePosition*, u32) {
  toggle_window(kGroundOperations);
  st.menu_open = 1;
  return 0;
}
i32 GAUGE_STDCALL oxygen_or_first_officer(const abi::MousePosition*, u32) {
  toggle_window(oxygen_offered() ? kOxygen : kFirstOfficerCommands);
  return 0;
}
i32 GAUGE_STDCALL briefing(const abi::MousePosition*, u32) {
  if (st.menu_open == 1) toggle_window(tok_60.value() == 1.0 ? kDepartureBriefing : kApproachBriefing);
  return 0;
}
i32 GAUGE_STDCALL seat_belts(const abi::MousePosition*, u32) {
  sound::play("sound\\talvorn\\767\\misc\\seatbeltca.wav");
  return 0;
}
i32 GAUGE_STDCALL kneeboard(const abi::MousePosition*, u32) {
  key_event(kKneeboard, 0);
  return 0;
}
i32 GAUGE_STDCALL non_normal(const abi::MousePosition*, u32) {
  toggle_window(kNonNormal);
  return 0;
}
i32 GAUGE_STDCALL tiller(const abi::MousePosition*, u32) {
  toggle_window(kTiller);
  return 0;
}

bool panel_lit() { return aircraft::read(aircraft::field::panel_lighting) == 1; }

// SETUP is always there; the other buttons are labelled once the menu is open. A label is
// printed again only when its text changes.
const char* oxygen_or_first_officer_text() { return oxygen_offered() ? "OXYGEN" : "FO COM"; }
form::Blank b_setup = form::fixed("SETUP"), b_oxygen = form::text(&oxygen_or_first_officer_text, 6),
            b_brief = form::fixed("BRIEF"), b_seat_belts = form::fixed("S.BELT"), b_kneeboard = form::fixed("KNEE B."),
            b_non_normal = form::fixed("N-NORM"), b_tiller = form::fixed("TILLER");

double GAUGE_STDCALL setup_label(abi::ElementHeader* e) {
  show(e);
  form::fill(b_setup, e);
  return 0;
}
template <form::Blank& B>
double GAUGE_STDCALL menu_label(abi::ElementHeader* e) {
  show_if(e, st.menu_open == 1);
  form::fill(B, e);
  return 0;
}

// A sound status that stays up for more than kStuckAfter updates in a row is set back to 0.
void watch_sound_status() {
  const bool busy = sound::status() != 0;
  if (busy) st.watching = 1;
  if (st.watching == 1) ++st.busy_updates;
  if (st.busy_updates > kStuckAfter && busy) {
    sound::clear_status();
    st.watching = 0;
    st.busy_updates = 0;
  }
  if (!busy) {
    st.watching = 0;
    st.busy_updates = 0;
  }
}

constexpr TextLook label_at(i32 y) { return TextLook{20, y, 82, 19, 0xFFFFFF, "Arial", 400}; }

extern Slider lit;
extern Text l_setup, l_oxygen, l_brief, l_seat_belts, l_kneeboard, l_non_normal, l_tiller, watchdog;
StaticPicture background{0x1500, &lit.h};
Slider lit{0x1600, 0, 0, &overlay_shown_while<panel_lit>, &overlay_shown_while<panel_lit>, &l_setup.h};
Text l_setup{label_at(46), &setup_label, &l_oxygen.h};
Text l_oxygen{label_at(76), &menu_label<b_oxygen>, &l_brief.h};
Text l_brief{label_at(109), &menu_label<b_brief>, &l_seat_belts.h};
Text l_seat_belts{label_at(139), &menu_label<b_seat_belts>, &l_kneeboard.h};
Text l_kneeboard{label_at(174), &menu_label<b_kneeboard>, &l_non_normal.h};
Text l_non_normal{label_at(204), &menu_label<b_non_normal>, &l_tiller.h};
Text l_tiller{label_at(235), &menu_label<b_tiller>, &watchdog.h};
Text watchdog{tick_look(82, 280), &tick_element<watch_sound_status>, nullptr};

const abi::MouseRect kMouse[] = {
    mouse_parent(),
    mouse_area(10, 39, 74, 27, &setup),                     // SETUP
    mouse_area(15, 72, 69, 24, &oxygen_or_first_officer),   // OXYGEN / FO COM
    mouse_area(13, 103, 72, 24, &briefing),                 // BRIEF
    mouse_area(13, 133, 72, 27, &seat_belts),               // S.BELT
    mouse_area(14, 168, 68, 23, &kneeboard),                // KNEE B.
    mouse_area(14, 199, 71, 24, &non_normal),               // N-NORM
    mouse_area(13, 229, 71, 26, &tiller),                   // TILLER
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

const GaugeModule kModule = {
    .owned = {},
    .connected = kConnected,
    .tokens = kTokens,
    .aircraft = &aircraft::kBinding,
    .session_at_post_install = true,
    .post_install = nullptr,
    .pre_update = nullptr,
    .first_draw_reset = &first_draw_reset,
};

}  // namespace talvorn

TALVORN_GAUGE("mivra12", &talvorn::background.h, talvorn::kMouse);
