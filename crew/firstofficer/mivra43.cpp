// The bird-strike report (window 34000): the captain reports the strike, the first officer
// answers and switches a group of switches off a little later. A report while that runs
// starts nothing new.
#include "framework/aircraft_commands.h"
#include "framework/module.h"
#include "framework/schedule.h"

namespace talvorn {
namespace {

constexpr u32 kWindow = 34000;

SharedVariable lighton{"lighton"};
SharedVariable* const kConnected[] = {&lighton};

struct State {
  schedule::Timeline switches_off;
};
State st;

void first_draw_reset() { st = State{}; }

void nothing() {}

using schedule::at;
using schedule::command;
using schedule::ending;
const schedule::Timed<schedule::Act> kSwitchesOff[] = {
    at(400, command(aircraft::cmd::switch_group_1, 0)),
    at(415, command(aircraft::cmd::switch_group_2, 0)),
    ending(at(445, schedule::call(&nothing))),  // a report after this starts the timer again
};

void run_bird_strike_timer() { schedule::tick(kSwitchesOff, st.switches_off, schedule::Pace::EveryTick); }

bool lit() { return lighton.get() == 1; }

extern Slider lit_picture;
extern Text timer;
StaticPicture background{0x1100, &lit_picture.h};
Slider lit_picture{0x1200, 0, 0, &overlay_shown_while<lit>, &overlay_shown_while<lit>, &timer.h};
Text timer{tick_look(0, 0), &tick_element<run_bird_strike_timer>, nullptr};

abi::i32 GAUGE_STDCALL report_bird_strike(const abi::MousePosition*, abi::u32) {
  close_window(kWindow);
  sound::play("sound\\talvorn\\767\\emerg\\bstrike.wav");
  schedule::start(st.switches_off, true);
  return 0;
}

const abi::MouseRect kMouse[] = {
    mouse_parent(),
    mouse_area(6, 2, 212, 22, &close_on_click<kWindow>),
    mouse_area(89, 33, 40, 35, &report_bird_strike),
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
    .first_draw_reset = &first_draw_reset,
};

}  // namespace talvorn

TALVORN_GAUGE("mivra43", &talvorn::background.h, talvorn::kMouse);
