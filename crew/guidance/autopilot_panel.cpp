/*
 * Turns clicks on the panel layers into spoken calls and aircraft commands. `press` picks the
 * words from the phase in `modex`, while the button's command goes out even when nobody speaks.
 * `push_speed_knob` works on a flag its caller passes in and keeps between presses.
 */
#include "crew/guidance/autopilot_panel.h"

#include "framework/aircraft_fields.h"

namespace talvorn::guidance {

SharedVariable modex{"modex"};
Token token_0{0};  // looked up, never read
Token token_60{60};

namespace {

constexpr i32 kFirstOfficersTakeoff = 9800, kMonitoredApproach = 75000;
constexpr i32 kSpeedInterventionMode = 4;  // autothrottle mode in which the knob alternates

bool in_the_air() { return token_60.value() == 0.0; }

}  // namespace

bool callouts() { return in_the_air() && modex.get() != 0; }

void press(const McpButton& button) {
  if (callouts()) {
    const i32 phase = modex.get();
    sound::play(phase == kFirstOfficersTakeoff || phase == kMonitoredApproach ? button.thanked : button.call);
  }
  if (button.command != kSpeaksOnly) aircraft::command(button.command, 1);
}

i32 GAUGE_STDCALL engage_autopilot(const abi::MousePosition*, u32) {
  if (aircraft::read(aircraft::field::autopilot_state) != 0) return 0;
  if (callouts()) sound::play("sound\\talvorn\\767\\mcp\\apon.wav");
  aircraft::command(cmd::autopilot_engage, 1);
  return 0;
}

void push_speed_knob(i32& intervention, InterventionForgotten when) {
  const bool alternates = aircraft::read(aircraft::field::autoflight_mode) == kSpeedInterventionMode;
  // With the crew running, a flag left at 1 when mode 4 ends is dropped here, so this press sends
  // 1. Under AfterThePress the same press still sends 0, and the next one sends 1.
  if (when == InterventionForgotten::BeforeTheDecision && !alternates) intervention = 0;
  // While `modex` is 0, each press takes the other branch and sends 0.
  if (intervention == 0 && modex.get() != 0) {
    aircraft::command(cmd::speed_knob_push, 1);
    intervention = 1;
    sound::play("sound\\talvorn\\767\\mcp\\speedi.wav");
  } else {
    aircraft::command(cmd::speed_knob_push, 0);
    intervention = 0;
    sound::play("sound\\talvorn\\767\\mcp\\speedc.wav");
  }
  if (when == InterventionForgotten::AfterThePress && !alternates) intervention = 0;
}

}  // namespace talvorn::guidance
