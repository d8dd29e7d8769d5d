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

double GAUGE_STDCALL bird_strike_timer(abi::ElementHeader* e) {
  hide_tick(e);
  schedule::tick(kSwitchesOff, st.switches_off, schedule::Pace::EveryTick);
  print(e, "%.0f", e->source_value);
  return 0;
}

double GAUGE_STDCALL lit_overlay(abi::ElementHeader* e) {
  show_if(e, lighton.get() == 1);
  return e->source_value;
}

extern Slider lit;
extern Text timer;
StaticPicture background{0x1100, &lit.h};
Slider lit{0x1200, 0, 0, &lit_overlay, &lit_overlay, &timer.h};
Text timer{tick_look(0, 0), &bird_strike_timer, nullptr};

abi::i32 GAUGE_STDCALL close(const abi::MousePosition*, abi::u32) {
  close_window(kWindow);
  return 0;
}

abi::i32 GAUGE_STDCALL report_bird_strike(const abi::MousePosition*, abi::u32) {
  close_window(kWindow);
  sound::play("sound\\talvorn\\767\\emerg\\bstrike.wav");
  schedule::start(st.switches_off, true);
  return 0;
}

const abi::MouseRect kMouse[] = {
    mouse_parent(),
    mouse_area(6, 2, 212, 22, &close),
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
