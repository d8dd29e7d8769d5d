// The ETOPS checks (window 29000): nine check buttons, each a first-officer phrase; three of
// them also work the ETOPS check switch a little later, through three timers that share one
// on-flag, so that a check started while the switch is held waits until it is released.
#include "framework/aircraft_commands.h"
#include "framework/aircraft_fields.h"
#include "framework/module.h"
#include "framework/schedule.h"

namespace talvorn {
namespace {

constexpr u32 kWindow = 29000;

struct State {
  i32 switch_on;  // the ETOPS check switch is held by timer A
  schedule::Timeline a, b, c;
};
State st;

Token tok_0{0};  // looked up, never read
Token* const kTokens[] = {&tok_0};

void first_draw_reset() { st = State{}; }

bool switch_free() { return st.switch_on == 0; }
bool switch_held() { return st.switch_on == 1; }
void hold_switch() {
  aircraft::command(aircraft::cmd::etops_check, 1);
  st.switch_on = 1;
}
void release_switch() {
  aircraft::command(aircraft::cmd::etops_check, 0);
  st.switch_on = 0;
}

using schedule::at;
using schedule::call;
using schedule::command;
using schedule::then;

// Timer A holds the switch for 500 ticks; B presses it once, C releases it, each only while
// timer A does not hold it.
const schedule::Timed<schedule::Act> kTimerA[] = {
    at(40, call(&hold_switch).when(&switch_free)),
    then(540, call(&release_switch).when(&switch_held)),
};
const schedule::Timed<schedule::Act> kTimerB[] = {
    at(40, command(aircraft::cmd::etops_check, 1).when(&switch_free)),
};
const schedule::Timed<schedule::Act> kTimerC[] = {
    at(40, command(aircraft::cmd::etops_check, 0).when(&switch_free)),
};

void run_etops_timers() {
  schedule::tick(kTimerA, st.a, schedule::Pace::EveryTick);
  schedule::tick(kTimerB, st.b, schedule::Pace::EveryTick);
  schedule::tick(kTimerC, st.c, schedule::Pace::EveryTick);
}

bool lit() { return aircraft::read(aircraft::field::panel_lighting) == 1; }

extern Slider lit_picture;
extern Text timers;
StaticPicture background{0x1100, &lit_picture.h};
Slider lit_picture{0x1200, 0, 0, &overlay_shown_while<lit>, &overlay_shown_while<lit>, &timers.h};
Text timers{tick_look(0, 0), &tick_element<run_etops_timers>, nullptr};

// A check button: the first officer's phrase, and for three of them a switch timer.
template <int N>
abi::i32 GAUGE_STDCALL check(const abi::MousePosition*, abi::u32) {
  static constexpr Phrase kChecks[] = {
      "sound\\talvorn\\767\\etops\\e1.wav", "sound\\talvorn\\767\\etops\\e2.wav", "sound\\talvorn\\767\\etops\\e3.wav",
      "sound\\talvorn\\767\\etops\\e4.wav", "sound\\talvorn\\767\\etops\\e5.wav", "sound\\talvorn\\767\\etops\\e6.wav",
      "sound\\talvorn\\767\\etops\\e7.wav", "sound\\talvorn\\767\\etops\\e8.wav", "sound\\talvorn\\767\\etops\\e9.wav"};
  sound::play(kChecks[N - 1]);
  if (N == 2) schedule::start(st.a, true);
  if (N == 5) schedule::start(st.b, true);
  if (N == 8) schedule::start(st.c, true);
  return 0;
}

const abi::MouseRect kMouse[] = {
    mouse_parent(),
    mouse_area(1, 0, 447, 28, &close_on_click<kWindow>),
    mouse_area(47, 41, 38, 28, &check<1>),
    mouse_area(128, 40, 40, 30, &check<2>),
    mouse_area(209, 41, 39, 29, &check<3>),
    mouse_area(290, 41, 38, 29, &check<4>),
    mouse_area(48, 106, 36, 27, &check<5>),
    mouse_area(128, 106, 40, 27, &check<6>),
    mouse_area(210, 104, 39, 30, &check<7>),
    mouse_area(289, 105, 39, 28, &check<8>),
    mouse_area(370, 106, 41, 29, &check<9>),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

const GaugeModule kModule = {
    .owned = {},
    .connected = {},
    .tokens = kTokens,
    .aircraft = &aircraft::kBinding,
    .session_at_post_install = true,
    .post_install = nullptr,
    .pre_update = nullptr,
    .first_draw_reset = &first_draw_reset,
};

}  // namespace talvorn

TALVORN_GAUGE("mivra37", &talvorn::background.h, talvorn::kMouse);
