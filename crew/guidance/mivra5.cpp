// The autopilot panel's layer as one panel view shows it (main panel). Besides pressing the
// panel's buttons (autopilot_panel.h) the first officer watches the autopilot, the flight
// directors and the autothrottle on every update and calls them out when they go off, and the
// flight directors and autothrottle when they come back on after that.
#include "crew/guidance/autopilot_panel.h"
#include "framework/aircraft_fields.h"

namespace talvorn {
namespace {

using guidance::modex;

constexpr i32 kAutopilotDisconnected = 1;
// Autothrottle modes in which its switch is not called out.
constexpr i32 kAutothrottleQuietA = 1, kAutothrottleQuietB = 3;

struct State {
  i32 autopilot_off_said;
  i32 fd_off_said, fd_on_said;
  i32 at_off_said, at_on_said;
  i32 speed_intervention;
  i32 post_install_sent;
};
State st;

void send_one_time_command() {
  if (st.post_install_sent != 0) return;
  aircraft::command(aircraft::cmd::item_379, 1);
  st.post_install_sent = 1;
}

void first_draw_reset() {
  st = State{};
  modex.set(0);
}

// Each off call once per change, and an on call only after its off call; callouts need the crew
// running, the flight directors and autothrottle also the air.
void watch_autoflight() {
  namespace field = aircraft::field;
  const bool running = modex.get() != 0, calling = guidance::callouts();  // in the air, too

  const i32 autopilot = aircraft::read(field::autopilot_state);
  if (running && autopilot == kAutopilotDisconnected && st.autopilot_off_said == 0) {
    sound::play("sound\\talvorn\\767\\mcp\\apoff.wav");
    st.autopilot_off_said = 1;
  }
  if ((autopilot == 0 || autopilot == 3) && st.autopilot_off_said != 0) st.autopilot_off_said = 0;

  const i32 fd = aircraft::read(field::flight_director);
  if (calling && fd == 0 && st.fd_off_said == 0) {
    sound::play("sound\\talvorn\\767\\mcp\\fdoff.wav");
    st.fd_off_said = 1;
    st.fd_on_said = 0;
  }
  if (calling && fd == 1 && st.fd_on_said == 0 && st.fd_off_said != 0) {
    sound::play("sound\\talvorn\\767\\mcp\\fdon.wav");
    st.fd_on_said = 1;
    st.fd_off_said = 0;
  }

  const i32 mode = aircraft::read(field::autoflight_mode);
  if (!calling || mode == kAutothrottleQuietA || mode == kAutothrottleQuietB) return;
  const i32 armed = aircraft::read(field::autothrottle_arm);
  if (armed == 0 && st.at_off_said == 0) {
    sound::play("sound\\talvorn\\767\\mcp\\atoff.wav");
    st.at_off_said = 1;
    st.at_on_said = 0;
  } else if (armed != 0 && st.at_on_said == 0 && st.at_off_said != 0) {
    sound::play("sound\\talvorn\\767\\mcp\\aton.wav");
    st.at_on_said = 1;
    st.at_off_said = 0;
  }
}

i32 GAUGE_STDCALL push_speed_knob(const abi::MousePosition*, u32) {
  guidance::push_speed_knob(st.speed_intervention, guidance::InterventionForgotten::AfterThePress);
  return 0;
}

extern Text tick;
StaticPicture background{0x2100, &tick.h};
Text tick{tick_look(15, 40, 520), &tick_element<watch_autoflight, kTwoDecimals>, nullptr};

using guidance::press_button;
const abi::MouseRect kMouse[] = {
    mouse_parent(),
    mouse_area(38, 42, 25, 25, &press_button<guidance::kN1>),
    mouse_area(38, 74, 27, 25, &press_button<guidance::kSpeed>),
    mouse_area(133, 42, 31, 27, &press_button<guidance::kVnav>),
    mouse_area(138, 15, 18, 19, &press_button<guidance::kLnav>),
    mouse_area(137, 77, 22, 20, &press_button<guidance::kFlightLevelChange>),
    mouse_area(190, 77, 19, 19, &press_button<guidance::kHeadingHold>),
    mouse_area(187, 45, 24, 20, &press_button<guidance::kHeadingSelect>),
    mouse_area(356, 77, 19, 19, &press_button<guidance::kAltitudeHold>),
    mouse_area(302, 77, 22, 19, &press_button<guidance::kVerticalSpeed>),
    mouse_area(408, 15, 21, 22, &press_button<guidance::kBackCourse>),
    mouse_area(409, 51, 20, 20, &press_button<guidance::kLocalizer>),
    mouse_area(409, 78, 20, 19, &press_button<guidance::kApproach>),
    mouse_area(358, 47, 18, 14, &press_button<guidance::kSeen>),
    mouse_area(476, 24, 19, 18, &guidance::engage_autopilot),
    mouse_area(93, 68, 20, 16, &push_speed_knob),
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
    .post_install = &send_one_time_command,
    .pre_update = nullptr,
    .first_draw_reset = &first_draw_reset,
};

}  // namespace talvorn

TALVORN_GAUGE("mivra5", &talvorn::background.h, talvorn::kMouse);
