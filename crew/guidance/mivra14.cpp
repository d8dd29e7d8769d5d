// The engineer's dialog (window 9100): the engineer asks how the captain is; the captain's answer
// closes the window, and once the answer has been spoken the engineer reports the aircraft's
// condition: no snags, or the first system the aircraft reports faulty.
#include "framework/aircraft.h"
#include "framework/aircraft_fields.h"
#include "framework/module.h"

namespace talvorn {
namespace {

constexpr u32 kWindow = 9100;
constexpr i32 kNoSnagsAfter = 20, kFaultAfter = 60;  // silent updates after the answer

Token tok_620{620};
Token* const kTokens[] = {&tok_620};

// The aircraft's fault fields in the order the engineer reports them (1 = fault).
struct System {
  aircraft::Field<i32> fault;
  Phrase report;
};
constexpr System kSystems[] = {
    {{1040}, "sound\\talvorn\\767\\eng\\fltcon.wav"},    {{1044}, "sound\\talvorn\\767\\eng\\elec.wav"},
    {{1048}, "sound\\talvorn\\767\\eng\\autopilot.wav"}, {{1052}, "sound\\talvorn\\767\\eng\\nav.wav"},
    {{1056}, "sound\\talvorn\\767\\eng\\engine.wav"},    {{1060}, "sound\\talvorn\\767\\eng\\elec.wav"},
    {{1064}, "sound\\talvorn\\767\\eng\\hyd.wav"},       {{1068}, "sound\\talvorn\\767\\eng\\pneu.wav"},
    {{1072}, "sound\\talvorn\\767\\eng\\press.wav"},
};
constexpr int kSystemCount = sizeof kSystems / sizeof kSystems[0];

struct State {
  i32 sound_status;  // as polled at this update's start
  i32 fault[kSystemCount];
  i32 all_good;
  i32 report;  // the captain has answered: the engineer reports
  i32 ticks;   // silent updates since the answer
};
State st;

void first_draw_reset() { st = State{}; }
void keep_sound_status() { st.sound_status = sound::status(); }

void read_faults() {
  st.all_good = 1;
  for (int i = 0; i < kSystemCount; ++i) {
    st.fault[i] = aircraft::read(kSystems[i].fault) == 1 ? 1 : 0;
    if (st.fault[i] != 0) st.all_good = 0;
  }
}

void end_report() {
  st.report = 0;
  st.ticks = 0;
}

void report_condition() {
  if (st.report == 1 && st.sound_status == 0) ++st.ticks;
  if (st.ticks > kNoSnagsAfter && st.all_good == 1) {
    sound::play("sound\\talvorn\\767\\eng\\nosnags.wav");
    end_report();
  } else if (st.ticks > kFaultAfter) {
    for (int i = 0; i < kSystemCount; ++i)
      if (st.fault[i] == 1) {
        sound::play(kSystems[i].report);
        end_report();
        break;
      }
  }
}

bool lit() { return aircraft::read(aircraft::field::panel_lighting) == 1; }

extern Slider lit_picture;
extern Text fault_reader, report;
StaticPicture background{0x1400, &lit_picture.h};
Slider lit_picture{0x1500, 0, 0, &overlay_shown_while<lit>, &overlay_shown_while<lit>, &fault_reader.h};
Text fault_reader{tick_look(0, 0), &tick_element<read_faults>, &report.h};
Text report{tick_look(0, 10), &tick_element<report_condition>, nullptr};

template <const Phrase& Said>
abi::i32 GAUGE_STDCALL answer(const abi::MousePosition*, abi::u32) {
  sound::play(Said);
  close_window(kWindow);
  st.report = 1;
  return 0;
}

constexpr Phrase kGreat = "sound\\talvorn\\767\\eng\\great.wav";
constexpr Phrase kSoSo = "sound\\talvorn\\767\\eng\\soso.wav";
constexpr Phrase kBad = "sound\\talvorn\\767\\eng\\bad.wav";

const abi::MouseRect kMouse[] = {
    mouse_parent(),
    mouse_area(20, 35, 54, 31, &answer<kGreat>),
    mouse_area(81, 37, 54, 26, &answer<kSoSo>),
    mouse_area(144, 35, 53, 30, &answer<kBad>),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

const GaugeModule kModule = {
    .owned = {},
    .connected = {},
    .tokens = kTokens,
    .aircraft = &aircraft::kBinding,
    .session_at_post_install = true,
    .post_install = nullptr,
    .pre_update = &keep_sound_status,
    .first_draw_reset = &first_draw_reset,
};

}  // namespace talvorn

TALVORN_GAUGE("mivra14", &talvorn::background.h, talvorn::kMouse);
