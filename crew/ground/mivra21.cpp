// mivra21, the ground crew of a departure without pushback (window 9900): GO AHEAD, and they
// confirm in the voice of the region; DISCONNECT, and they disconnect and close the window.
// The exchange can be repeated.
#include "framework/module.h"

namespace talvorn {
namespace {

constexpr u32 kWindow = 9900;

SharedVariable region{"region"}, lighton{"lighton"};
SharedVariable* const kConnected[] = {&region, &lighton};

struct State {
  i32 step;    // 0 idle, 1 confirmed, 2 disconnect asked
  i32 played;  // the confirmation has been said
};
State st;

// By region: us, es, uk, fr, de.
constexpr Phrase kNotAtGate[] = {
    "sound\\talvorn\\767\\startcrew\\us\\nongate.wav",     "sound\\talvorn\\767\\startcrew\\es\\esnongate.wav",
    "sound\\talvorn\\767\\startcrew\\uk\\britnongate.wav", "sound\\talvorn\\767\\startcrew\\fr\\frenchnongate.wav",
    "sound\\talvorn\\767\\startcrew\\de\\germannongate.wav",
};
constexpr Phrase kDisconnect[] = {
    "sound\\talvorn\\767\\startcrew\\us\\disconnect.wav",
    "sound\\talvorn\\767\\startcrew\\es\\esdisconnect.wav",
    "sound\\talvorn\\767\\startcrew\\uk\\britdisconnect.wav",
    "sound\\talvorn\\767\\startcrew\\fr\\frenchdisconnect.wav",
    "sound\\talvorn\\767\\startcrew\\de\\germandisconnect.wav",
};

// A region outside the five has no voice.
void say_for_region(const Phrase (&phrases)[5]) {
  const i32 r = region.get();
  if (r >= 0 && r < 5) sound::play(phrases[r]);
}

void first_draw_reset() {
  st = State{};
  lighton.set(0);
}

double GAUGE_STDCALL lit_overlay(abi::ElementHeader* e) {
  show_if(e, lighton.get() == 1);
  return 0;
}

double GAUGE_STDCALL ground_crew(abi::ElementHeader* e) {
  hide_tick(e);
  if (st.step == 1 && st.played == 0) {
    say_for_region(kNotAtGate);
    st.played = 1;
  }
  if (st.step == 2 && st.played == 1) {
    say_for_region(kDisconnect);
    st = State{};
    close_window(kWindow);
  }
  return 0;
}

abi::i32 GAUGE_STDCALL go_ahead(const abi::MousePosition*, abi::u32) {
  st.step = 1;
  return 0;
}
abi::i32 GAUGE_STDCALL standby(const abi::MousePosition*, abi::u32) {
  sound::play("sound\\talvorn\\767\\misc\\standby.wav");
  return 0;
}
abi::i32 GAUGE_STDCALL disconnect(const abi::MousePosition*, abi::u32) {
  if (st.step == 1) st.step = 2;
  return 0;
}

Text tick_element{tick_look(0, 0), &ground_crew, nullptr};
Icon lit{0x101, 0, 0, 2, &lit_overlay, &tick_element.h};
StaticPicture background{0x100, &lit.h};

constexpr u32 kLeft = abi::kMouseLeftSingle;
const abi::MouseRect kMouse[] = {
    mouse_parent(),
    mouse_area(26, 35, 43, 34, &go_ahead, kLeft),     // GO AHEAD
    mouse_area(156, 33, 37, 36, &standby, kLeft),     // STANDBY
    mouse_area(90, 35, 43, 34, &disconnect, kLeft),   // DISCONNECT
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

TALVORN_GAUGE("mivra21", &talvorn::background.h, talvorn::kMouse);
