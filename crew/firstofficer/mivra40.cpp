// The captain's answer to the first officer's end-of-flight question (window 32000): how was
// the flight, good, so-so or bad.
#include "framework/module.h"

namespace talvorn {
namespace {

constexpr u32 kWindow = 32000;

SharedVariable lighton{"lighton"};
SharedVariable* const kConnected[] = {&lighton};

// Clears the value shared with the other gauges that use lighton, not a local copy.
void first_draw_reset() { lighton.set(0); }

bool lit() { return lighton.get() == 1; }

extern Slider lit_picture;
StaticPicture background{0x1100, &lit_picture.h};
Slider lit_picture{0x1200, 0, 0, &overlay_shown_while<lit>, &overlay_shown_while<lit>, nullptr};

// The phrase is a template argument because the mouse callback has no parameter for it; each
// button thus gets its own function.
template <const Phrase& Said>
abi::i32 GAUGE_STDCALL answer(const abi::MousePosition*, abi::u32) {
  sound::play(Said);
  close_window(kWindow);
  return 0;
}

// These must be named objects with static storage, since a reference template parameter cannot
// bind to a temporary or a string literal.
constexpr Phrase kGood = "sound\\talvorn\\767\\engf\\good.wav";
constexpr Phrase kSoSo = "sound\\talvorn\\767\\engf\\soso.wav";
constexpr Phrase kBad = "sound\\talvorn\\767\\engf\\bad.wav";

// The areas span 18 to 73, 79 to 134 and 144 to 200 across, so they never overlap and one click
// gives one answer.
const abi::MouseRect kMouse[] = {
    mouse_parent(),
    mouse_area(18, 35, 55, 28, &answer<kGood>),
    mouse_area(79, 35, 55, 26, &answer<kSoSo>),
    mouse_area(144, 35, 56, 27, &answer<kBad>),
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
    .first_draw_reset = &first_draw_reset,
};

}  // namespace talvorn

TALVORN_GAUGE("mivra40", &talvorn::background.h, talvorn::kMouse);
