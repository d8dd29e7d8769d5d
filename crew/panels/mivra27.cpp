// The fuel service record (window 15000), complete as the ground engineer signed it. A click
// hands it back and the engineer wishes a good flight.
#include "framework/module.h"

namespace talvorn {
namespace {

constexpr u32 kOwnWindow = 15000;

i32 GAUGE_STDCALL hand_back(const abi::MousePosition*, u32) {
  close_window(kOwnWindow);
  sound::play("sound\\talvorn\\767\\eng\\eng3.wav");
  return 0;
}

StaticPicture background{0x1100, nullptr};

const abi::MouseRect kMouse[] = {
    mouse_parent(),
    mouse_area(8, 0, 181, 300, &hand_back),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

const GaugeModule kModule = {
    .owned = {},
    .connected = {},
    .tokens = {},
    .aircraft = nullptr,
    .session_at_post_install = false,
    .post_install = nullptr,
    .pre_update = nullptr,
    .first_draw_reset = nullptr,
};

}  // namespace talvorn

TALVORN_GAUGE("mivra27", &talvorn::background.h, talvorn::kMouse);
