// The EVENT RECORD button (window 13000): pressing it closes the button's window and opens the
// aircraft's own event record page (window 30000).
#include "framework/module.h"

namespace talvorn {
namespace {

constexpr u32 kOwnWindow = 13000, kEventRecordPage = 30000;

SharedVariable lighton{"lighton"};
SharedVariable* const kConnected[] = {&lighton};

i32 GAUGE_STDCALL record_event(const abi::MousePosition*, u32) {
  close_window(kOwnWindow);
  open_window(kEventRecordPage);
  return 0;
}

bool lit() { return lighton.get() == 1; }

extern Slider lit_button;
StaticPicture background{0x1200, &lit_button.h};
Slider lit_button{0x1300, 0, 0, &overlay_shown_while<lit>, &overlay_shown_while<lit>, nullptr};

const abi::MouseRect kMouse[] = {
    mouse_parent(),
    mouse_area(40, 5, 193, 78, &record_event),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

const GaugeModule kModule = {
    .owned = {},
    .connected = kConnected,
    .tokens = {},
    .aircraft = nullptr,
    .session_at_post_install = false,
    .post_install = nullptr,
    .pre_update = nullptr,
    .first_draw_reset = nullptr,
};

}  // namespace talvorn

TALVORN_GAUGE("mivra25", &talvorn::background.h, talvorn::kMouse);
