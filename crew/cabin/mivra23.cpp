// mivra23, the oxygen mask panel (window 11000): while the pilot holds one of the two press
// areas, oxygen flows: its sound loops and the flow indicator shows the yellow cross. Holding
// the one at the foot of the mask box counts as the oxygen test.
#include "crew/cabin/cabin_gauge.h"

namespace talvorn::cabin {
namespace {

SharedVariable oxygentested{"oxygentested"}, lightson{"lightson"}, lighton{"lighton"};
SharedVariable* const kConnected[] = {&oxygentested, &lightson, &lighton};
Token tok_10{10};
Token* const kTokens[] = {&tok_10};

constexpr u32 kWindow = 11000;
constexpr u32 kPress = abi::kMouseLeftSingle, kRelease = abi::kMouseLeftRelease;

struct State {
  i32 first_held, second_held;
};
State st;

// A press holds the area, its release lets go.
void hold(i32& held, u32 flags) {
  if ((flags & kPress) != 0) held = 1;
  if ((flags & kRelease) != 0) held = 0;
}

i32 GAUGE_STDCALL reset_test_lever(const abi::MousePosition*, u32 flags) {
  hold(st.first_held, flags);
  return 0;
}
i32 GAUGE_STDCALL mask_box_foot(const abi::MousePosition*, u32 flags) {
  hold(st.second_held, flags);
  oxygentested.set(1);
  return 0;
}
i32 GAUGE_STDCALL warn(const abi::MousePosition*, u32) {
  sound::play("sound\\talvorn\\767\\misc\\warnoxy.wav");
  return 0;
}

// The sound library keeps one loop per name however often it is asked, and a stop of a name
// that does not play does nothing. A press whose release never came back to its area ends with
// the panel closed.
void oxygen_flow() {
  if (!window_visible(kWindow)) st = State{};
  if (st.second_held == 1) {
    sound::play_looped("sound\\talvorn\\767\\misc\\oxy2.wav", "oxy2");
  } else {
    sound::stop("oxy2");
  }
  if (st.first_held == 1) {
    sound::play_looped("sound\\talvorn\\767\\misc\\oxy1.wav", "oxy1");
  } else {
    sound::stop("oxy1");
  }
}

// Dark or yellow cross, by day or by night.
double GAUGE_STDCALL flow_indicator(abi::ElementHeader* e) {
  show_lit_if(e, is_on<lighton>());
  const i32 flowing = st.first_held == 1 || st.second_held == 1 ? 1 : 0;
  return flowing + (is_on<lighton>() ? 2 : 0);
}

void first_draw_reset() {
  st = State{};
  lighton.set(0);
}

Icon indicator{0x2100, 283, 0, 4, &flow_indicator, nullptr};
Slider lit_panel{0x2500, 0, 0, &overlay_shown_while<is_on<lighton>>, &overlay_shown_while<is_on<lighton>>, &indicator.h};
StaticPicture panel{0x2400, &lit_panel.h};

constexpr u32 kHeld = kPress | kRelease;
const abi::MouseRect kMouse[] = {
    mouse_parent(),
    mouse_area(50, 84, 79, 80, &reset_test_lever, kHeld),
    mouse_area(180, 225, 57, 69, &mask_box_foot, kHeld),
    mouse_area(2, 2, 407, 35, &close_on_click<kWindow>, kPress),
    mouse_area(120, 267, 41, 36, &warn, kPress),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace
}  // namespace talvorn::cabin

namespace talvorn {
const GaugeModule kModule =
    cabin::cabin_module(cabin::kConnected, cabin::kTokens, &cabin::first_draw_reset, &cabin::oxygen_flow);
}

TALVORN_GAUGE("mivra23", &talvorn::cabin::panel.h, talvorn::cabin::kMouse);
