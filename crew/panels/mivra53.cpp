// The left/right scale on the main panel: keeps one aircraft setting in step with the simulator
// (token 615 read back, sent as key event 0x10502 at every update) and shows it with a knob that
// follows token 951. At its first updates it sends the simulator a burst of 0x10312 events.
//
// Built twice under the same gauge name: the panel's build has no mouse areas; the adjustable
// build (TALVORN_ADJUSTABLE_SCALE) also sets the setting from a click on the scale and centres
// it from an area below the scale.
#include <cmath>

#include "framework/key_events.h"
#include "framework/module.h"

namespace talvorn {
namespace {

constexpr u32 kSetSetting = keys::scale_set, kCentreSetting = keys::scale_centre, kStartUp = keys::scale_start_up;
constexpr i32 kLimit = 17000;
constexpr i32 kStartUpEvents = 5;  // per step of the burst

struct State {
  i32 last_sent;
  i32 burst_step;  // 0, 1, 2: the burst runs while it goes from 0 to 2
};
State st;

SharedVariable lighton{"lighton"};
SharedVariable* const kConnected[] = {&lighton};

Token tok_951{951};  // the knob's position, -1 to 1
Token tok_615{615};  // the setting, in units of 1/300
Token* const kTokens[] = {&tok_951, &tok_615};

void send_setting(i32 value) {
  st.last_sent = value;
  key_event(kSetSetting, static_cast<u32>(value));
}

void keep_setting_in_step() {
  const double setting = std::trunc(tok_615.value() * 300);
  send_setting(static_cast<i32>(setting > kLimit ? kLimit : setting < -kLimit ? -kLimit : setting));
  if (st.burst_step != 0) return;
  while (st.burst_step < 2) {
    for (i32 i = 0; i < kStartUpEvents; ++i) key_event(kStartUp, 0);
    ++st.burst_step;
  }
}

void first_draw_reset() { st = State{}; }

bool lit() { return lighton.get() == 1; }
double GAUGE_STDCALL knob(abi::ElementHeader* e) { return e->source_value; }

extern Slider lit_scale, knob_slider;
StaticPicture background{0x1700, &lit_scale.h};
Slider lit_scale{0x1800, 0, 0, &overlay_shown_while<lit>, &overlay_shown_while<lit>, &knob_slider.h};
Slider knob_slider{0x1900, 89, 0, &knob, &knob, nullptr, 951, 88};

#if defined(TALVORN_ADJUSTABLE_SCALE)
constexpr u32 kScaleFlags = 0x20800000;
constexpr i32 kCursorArrow = 2;

// The setting under the pointer: 90 units per pixel from the scale's left end.
i32 GAUGE_STDCALL set_from_scale(const abi::MousePosition* at, u32) {
  send_setting(16380 - 90 * at->x);
  return 0;
}
i32 GAUGE_STDCALL centre_setting(const abi::MousePosition*, u32) {
  key_event(kCentreSetting, 0);
  return 0;
}

const abi::MouseRect kMouse[] = {
    mouse_parent(),
    mouse_area(15, 0, 210, 72, &set_from_scale, kScaleFlags),
    // Below the 74-pixel picture.
    mouse_area(129, 81, 88, 16, &centre_setting, abi::kMouseLeftSingle, kCursorArrow),
    mouse_end_parent(),
    mouse_end(),
};
#define TALVORN_SCALE_MOUSE kMouse
#else
#define TALVORN_SCALE_MOUSE kNoMouseAreas
#endif

}  // namespace

const GaugeModule kModule = {
    .owned = {},
    .connected = kConnected,
    .tokens = kTokens,
    .aircraft = nullptr,
    .session_at_post_install = false,
    .post_install = nullptr,
    .pre_update = &keep_setting_in_step,
    .first_draw_reset = &first_draw_reset,
};

}  // namespace talvorn

TALVORN_GAUGE("mivra53", &talvorn::background.h, talvorn::TALVORN_SCALE_MOUSE);
