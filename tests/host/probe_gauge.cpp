// A small gauge that exercises what the crew modules rely on from the simulator: a hidden tick
// element, a slider tied to a token, mouse areas of both kinds, windows, shared variables with
// and without an owner, and a one-time post-install command. Its counters are shared variables
// so that tests can read them.
#include "framework/library_loader.h"
#include "framework/module.h"

namespace talvorn {
namespace {

struct Owned {
  i32 ticks;         // tick element calls
  i32 resets;        // first-draw resets, never reset itself
  i32 stepped;       // stepped up by left clicks and down by right clicks
  i32 left_only;     // clicks on the left-click-only area
  i32 readback;      // what the unowned variable read after a write
  i32 commands;      // one-time post-install commands sent
  i32 services;      // bit per service seen
};
Owned owned;
i32 resets;

constexpr OwnedVariable kOwned[] = {
    {"probe_ticks", &owned.ticks},     {"probe_resets", &resets},        {"probe_stepped", &owned.stepped},
    {"probe_left", &owned.left_only},  {"probe_readback", &owned.readback}, {"probe_commands", &owned.commands},
    {"probe_services", &owned.services},
};

SharedVariable nobody{"probe_unowned"};
SharedVariable* const kConnected[] = {&nobody};

struct State {
  i32 command_sent;
};
State st;

void post_install() {
  owned.services |= 1 << abi::kPostInstall;
  if (st.command_sent == 0) {
    ++owned.commands;
    st.command_sent = 1;
  }
}

void pre_update() { owned.services |= 1 << abi::kPreUpdate; }

void first_draw_reset() {
  const i32 services = owned.services;
  owned = Owned{};
  owned.services = services;
  st = State{};
  ++resets;
}

double GAUGE_STDCALL tick(abi::ElementHeader* e) {
  hide_tick(e);
  ++owned.ticks;
  nobody.set(5);
  owned.readback = nobody.get();
  print(e, "%d", owned.ticks);
  return 0;
}

double GAUGE_STDCALL slider_position(abi::ElementHeader* e) {
  show_if(e, owned.stepped > 0);
  return e->source_value;
}

i32 GAUGE_STDCALL step_value(const abi::MousePosition*, u32 flags) {
  if (flags == abi::kMouseLeftSingle) ++owned.stepped;
  if (flags == abi::kMouseRightSingle) --owned.stepped;
  return 0;
}

i32 GAUGE_STDCALL left_only(const abi::MousePosition*, u32) {
  ++owned.left_only;
  return 0;
}

i32 GAUGE_STDCALL open_other_window(const abi::MousePosition*, u32) {
  toggle_window(9100);
  return 0;
}

// Plays a path that is not in the phrase library, past the compile-time check.
i32 GAUGE_STDCALL play_unknown(const abi::MousePosition*, u32) {
  using PlayFn = abi::GaugePlaySoundFn;
  if (auto play = reinterpret_cast<PlayFn>(
          platform::library_symbol(platform::find_loaded_library("GaugeSound"), "GaugePlaySound")))
    play("sound\\talvorn\\767\\misc\\nosuchphrase.wav", "", 0);
  return 0;
}

i32 GAUGE_STDCALL say_ok(const abi::MousePosition*, u32) {
  sound::play("sound\\talvorn\\767\\misc\\ok.wav");
  return 0;
}

Text tick_text{tick_look(0, 0), &tick, nullptr};
Slider slider{0x1101, 0, 0, &slider_position, &slider_position, &tick_text.h, 61};
StaticPicture background{0x1100, &slider.h};

constexpr abi::MouseRect kMouse[] = {
    mouse_parent(),
    mouse_area(0, 0, 10, 10, &step_value, abi::kMouseLeftSingle | abi::kMouseRightSingle),
    mouse_area(10, 0, 10, 10, &left_only),
    mouse_area(20, 0, 10, 10, &open_other_window),
    mouse_area(30, 0, 10, 10, &play_unknown),
    mouse_area(40, 0, 10, 10, &say_ok),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

const GaugeModule kModule = {
    .owned = kOwned,
    .connected = kConnected,
    .tokens = {},
    .aircraft = nullptr,
    .session_at_post_install = false,
    .post_install = &post_install,
    .pre_update = &pre_update,
    .first_draw_reset = &first_draw_reset,
};

}  // namespace talvorn

TALVORN_GAUGE("probe", &talvorn::background.h, talvorn::kMouse);
