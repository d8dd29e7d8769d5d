// The autopilot mode control panel under the crew's two invisible layers: mivra5 over the panel
// as one panel view shows it, mivra41 over the larger view. A click on a layer's area presses
// the aircraft's button through the SDK; in the air, with the crew running, the first officer
// first calls the mode out. Both layers share the buttons, their calls and commands; each
// places them at its own coordinates.
#pragma once

#include "framework/aircraft_commands.h"
#include "framework/module.h"

namespace talvorn::guidance {

// The crew's phase as mivra13 mirrors it (0: the crew not started), and token 60 (0 = in the air).
extern SharedVariable modex;
extern Token token_0, token_60;
inline SharedVariable* const kLayerConnected[] = {&modex};
inline Token* const kLayerTokens[] = {&token_0, &token_60};

inline constexpr i32 kSpeaksOnly = -1;  // an area with a call and no button under it

struct McpButton {
  Phrase call;
  Phrase thanked;  // said instead in the first officer's own phases (his takeoff, his approach)
  i32 command;     // sent with value 1 on every click

  consteval McpButton(Phrase said, i32 code) : call(said), thanked(said), command(code) {}
  consteval McpButton(Phrase said, Phrase said_in_his_phases, i32 code)
      : call(said), thanked(said_in_his_phases), command(code) {}
};

namespace cmd = aircraft::cmd;
inline constexpr McpButton kN1{"sound\\talvorn\\767\\mcp\\n1.wav", cmd::n1};
inline constexpr McpButton kSpeed{"sound\\talvorn\\767\\mcp\\speed.wav", cmd::speed};
inline constexpr McpButton kVnav{"sound\\talvorn\\767\\mcp\\vnav.wav", cmd::vnav};
inline constexpr McpButton kLnav{"sound\\talvorn\\767\\mcp\\lnav.wav",
                                "sound\\talvorn\\767\\mcp\\lnav2.wav", cmd::lnav};
inline constexpr McpButton kFlightLevelChange{"sound\\talvorn\\767\\mcp\\flch.wav", cmd::flight_level_change};
inline constexpr McpButton kHeadingHold{"sound\\talvorn\\767\\mcp\\hdghold.wav", cmd::heading_hold};
inline constexpr McpButton kHeadingSelect{"sound\\talvorn\\767\\mcp\\hdgsel.wav",
                                          "sound\\talvorn\\767\\mcp\\hdgsel2.wav", cmd::heading_select};
inline constexpr McpButton kAltitudeHold{"sound\\talvorn\\767\\mcp\\althold.wav", cmd::altitude_hold};
inline constexpr McpButton kVerticalSpeed{"sound\\talvorn\\767\\mcp\\vs.wav", cmd::vertical_speed};
inline constexpr McpButton kBackCourse{"sound\\talvorn\\767\\mcp\\backcourse.wav", cmd::back_course};
inline constexpr McpButton kLocalizer{"sound\\talvorn\\767\\ldg\\armingloc.wav", cmd::localizer};
inline constexpr McpButton kApproach{"sound\\talvorn\\767\\ldg\\ArmingApp.wav", cmd::approach};
inline constexpr McpButton kSeen{"sound\\talvorn\\767\\mcp\\seen.wav", kSpeaksOnly};

// In the air with the crew running: the first officer calls what the captain presses.
bool callouts();

// The call (when `callouts`), then the button's command with value 1, whether he spoke or not.
void press(const McpButton& button);

template <const McpButton& Button>
i32 GAUGE_STDCALL press_button(const abi::MousePosition*, u32) {
  press(Button);
  return 0;
}

// A/P engage: only while the autopilot is off (record offset 0 reads 0); otherwise nothing.
i32 GAUGE_STDCALL engage_autopilot(const abi::MousePosition*, u32);

// The speed knob's press for speed intervention alternates intervention and clear only while the
// autothrottle mode is 4; otherwise the layer forgets the intervention, mivra5 after its press,
// mivra41 before deciding.
enum class InterventionForgotten { AfterThePress, BeforeTheDecision };
void push_speed_knob(i32& intervention, InterventionForgotten when);

}  // namespace talvorn::guidance
