// The flight-mode annunciation board (main panel): eight buttons labelled with the modes, each
// click the first officer's call of that mode, at once, on the ground or in the air. The strip
// is drawn lit with the panel lighting.
#include "framework/aircraft_fields.h"
#include "framework/module.h"

namespace talvorn {
namespace {

// Connected like the other lit panels; the board lights with the aircraft's panel lighting.
SharedVariable lighton{"lighton"};
SharedVariable* const kConnected[] = {&lighton};

bool lit() { return aircraft::read(aircraft::field::panel_lighting) == 1; }

extern Slider lit_strip;
StaticPicture background{0x1800, &lit_strip.h};
Slider lit_strip{0x2000, 0, 0, &overlay_shown_while<lit>, &overlay_shown_while<lit>, nullptr};

constexpr Phrase kVnavPath = "sound\\talvorn\\767\\mode\\pvnavpath.wav";
constexpr Phrase kVnavSpeed = "sound\\talvorn\\767\\mode\\pvnavspeed.wav";
constexpr Phrase kVerticalSpeed = "sound\\talvorn\\767\\mode\\pvs.wav";
constexpr Phrase kFlightLevelChange = "sound\\talvorn\\767\\mode\\pflch.wav";
constexpr Phrase kAltitudeHold = "sound\\talvorn\\767\\mode\\palthold.wav";
constexpr Phrase kAltitudeCapture = "sound\\talvorn\\767\\mode\\paltcap.wav";
constexpr Phrase kSpeed = "sound\\talvorn\\767\\mode\\pspeed.wav";
constexpr Phrase kIdle = "sound\\talvorn\\767\\mode\\aidle.wav";

const abi::MouseRect kMouse[] = {
    mouse_parent(),
    mouse_area(5, 8, 25, 27, &say_on_click<kVnavPath>),
    mouse_area(34, 10, 23, 25, &say_on_click<kVnavSpeed>),
    mouse_area(61, 11, 21, 21, &say_on_click<kVerticalSpeed>),
    mouse_area(88, 8, 21, 25, &say_on_click<kFlightLevelChange>),
    mouse_area(118, 15, 19, 18, &say_on_click<kAltitudeHold>),
    mouse_area(142, 13, 23, 19, &say_on_click<kAltitudeCapture>),
    mouse_area(170, 12, 19, 19, &say_on_click<kSpeed>),
    mouse_area(198, 14, 19, 18, &say_on_click<kIdle>),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

const GaugeModule kModule = {
    .owned = {},
    .connected = kConnected,
    .tokens = {},
    .aircraft = &aircraft::kBinding,
    .session_at_post_install = true,
    .post_install = nullptr,
    .pre_update = nullptr,
    .first_draw_reset = nullptr,
};

}  // namespace talvorn

TALVORN_GAUGE("mivra38", &talvorn::background.h, talvorn::kMouse);
