// mivra42, the first officer's dialogue (window 33000): at the scheduled departure he asks
// whether to go ahead with the pushback. YES confirms it, and the first officer starts his
// before-pushback items (mivra13 runs them); STANDBY asks him to wait.
#include "framework/key_events.h"
#include "framework/module.h"

namespace talvorn {
namespace {

constexpr u32 kWindow = 33000;
constexpr u32 kParkingBrakeToggle = keys::parking_brake_toggle;

SharedVariable lighton{"lighton"}, pushflow{"pushflow"}, pushback{"pushback"};
SharedVariable* const kConnected[] = {&lighton, &pushflow, &pushback};

Token parking_brake{323};  // 0.0 = released
Token* const kTokens[] = {&parking_brake};

double GAUGE_STDCALL lit_overlay(abi::ElementHeader* e) {
  show_if(e, lighton.get() == 1);
  return 0;
}

abi::i32 GAUGE_STDCALL standby(const abi::MousePosition*, abi::u32) {
  sound::play("sound\\talvorn\\767\\misc\\wait.wav");
  return 0;
}

// On every click: the answer, the window closes, the first officer's flow is confirmed and the
// parking brake is set if it was released.
abi::i32 GAUGE_STDCALL yes(const abi::MousePosition*, abi::u32) {
  if (pushback.get() == 0) sound::play("sound\\talvorn\\767\\misc\\ok.wav");
  if (pushback.get() == 1) sound::play("sound\\talvorn\\767\\new\\nopush.wav");
  close_window(kWindow);
  pushflow.set(1);
  if (parking_brake.value() == 0.0) key_event(kParkingBrakeToggle, 0);
  return 0;
}

Icon lit{0x101, 0, 0, 2, &lit_overlay, nullptr};
StaticPicture background{0x100, &lit.h};

constexpr u32 kLeft = abi::kMouseLeftSingle;
const abi::MouseRect kMouse[] = {
    mouse_parent(),
    mouse_area(124, 32, 38, 33, &standby, kLeft),  // STANDBY
    mouse_area(54, 29, 38, 36, &yes, kLeft),       // YES
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

// Nothing of its own to set back at the first draw.
const GaugeModule kModule = {
    .owned = {},
    .connected = kConnected,
    .tokens = kTokens,
    .aircraft = nullptr,
    .session_at_post_install = false,
    .post_install = nullptr,
    .pre_update = nullptr,
    .first_draw_reset = nullptr,
};

}  // namespace talvorn

TALVORN_GAUGE("mivra42", &talvorn::background.h, talvorn::kMouse);
