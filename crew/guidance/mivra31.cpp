// The first officer's EICAS question in the climb (window 19100): EICAS OFF or LEAVE ON. For
// EICAS OFF the first officer turns the selector off a few seconds after the answer; neither a
// second answer nor LEAVE ON changes a request already made.
#include "framework/aircraft.h"
#include "framework/aircraft_commands.h"
#include "framework/aircraft_fields.h"
#include "framework/module.h"
#include "framework/steps.h"

namespace talvorn {
namespace {

constexpr u32 kWindow = 19100;
constexpr i32 kSelectorOffAfter = 60;

struct State {
  Step off_request;
};
State st;

void first_draw_reset() { st = State{}; }

void turn_selector_off() {
  if (counted_past(st.off_request, kSelectorOffAfter)) aircraft::command(aircraft::cmd::selector_315, 0);
}

bool lit() { return aircraft::read(aircraft::field::panel_lighting) == 1; }

extern Slider lit_picture;
extern Text selector_timer;
StaticPicture background{0x1200, &lit_picture.h};
Slider lit_picture{0x1400, 0, 0, &overlay_shown_while<lit>, &overlay_shown_while<lit>, &selector_timer.h};
Text selector_timer{tick_look(0, 0), &tick_element<turn_selector_off>, nullptr};

abi::i32 GAUGE_STDCALL eicas_off(const abi::MousePosition*, abi::u32) {
  sound::play("sound\\talvorn\\767\\focon\\vib.wav");
  st.off_request.counting = 1;
  close_window(kWindow);
  return 0;
}

abi::i32 GAUGE_STDCALL leave_on(const abi::MousePosition*, abi::u32) {
  sound::play("sound\\talvorn\\767\\focon\\neg.wav");
  close_window(kWindow);
  return 0;
}

const abi::MouseRect kMouse[] = {
    mouse_parent(),
    mouse_area(57, 32, 38, 34, &eicas_off),
    mouse_area(123, 31, 40, 33, &leave_on),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

const GaugeModule kModule = {
    .owned = {},
    .connected = {},
    .tokens = {},
    .aircraft = &aircraft::kBinding,
    .session_at_post_install = true,
    .post_install = nullptr,
    .pre_update = nullptr,
    .first_draw_reset = &first_draw_reset,
};

}  // namespace talvorn

TALVORN_GAUGE("mivra31", &talvorn::background.h, talvorn::kMouse);
