// The autopilot panel's layer over the larger panel view (main panel): the same buttons as
// mivra5 at this view's coordinates, without the "checked" area and without watching the
// autopilot. Its speed knob forgets the intervention before deciding, not after the press.
#include "crew/guidance/autopilot_panel.h"

namespace talvorn {
namespace {

struct State {
  i32 speed_intervention;
};
State st;

void first_draw_reset() {
  st = State{};
  guidance::modex.set(0);
}

i32 GAUGE_STDCALL push_speed_knob(const abi::MousePosition*, u32) {
  guidance::push_speed_knob(st.speed_intervention, guidance::InterventionForgotten::BeforeTheDecision);
  return 0;
}

StaticPicture background{0x2400, nullptr};

using guidance::press_button;
const abi::MouseRect kMouse[] = {
    mouse_parent(),
    mouse_area(52, 57, 32, 32, &press_button<guidance::kN1>),
    mouse_area(48, 101, 37, 36, &press_button<guidance::kSpeed>),
    mouse_area(194, 53, 35, 31, &press_button<guidance::kVnav>),
    mouse_area(191, 12, 37, 32, &press_button<guidance::kLnav>),
    mouse_area(196, 99, 31, 31, &press_button<guidance::kFlightLevelChange>),
    mouse_area(271, 104, 35, 28, &press_button<guidance::kHeadingHold>),
    mouse_area(282, 65, 18, 19, &press_button<guidance::kHeadingSelect>),
    mouse_area(519, 103, 31, 28, &press_button<guidance::kAltitudeHold>),
    mouse_area(442, 102, 29, 29, &press_button<guidance::kVerticalSpeed>),
    mouse_area(600, 15, 30, 29, &press_button<guidance::kBackCourse>),
    mouse_area(696, 22, 34, 35, &guidance::engage_autopilot),
    mouse_area(600, 64, 32, 28, &press_button<guidance::kLocalizer>),
    mouse_area(602, 105, 29, 24, &press_button<guidance::kApproach>),
    mouse_area(129, 91, 30, 26, &push_speed_knob),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

const GaugeModule kModule = {
    .owned = {},
    .connected = guidance::kLayerConnected,
    .tokens = guidance::kLayerTokens,
    .aircraft = &aircraft::kBinding,
    .session_at_post_install = true,
    .post_install = nullptr,
    .pre_update = nullptr,
    .first_draw_reset = &first_draw_reset,
};

}  // namespace talvorn

TALVORN_GAUGE("mivra41", &talvorn::background.h, talvorn::kMouse);
