// Engine start: at the scheduled departure, in phase 31, red starts the right engine and green
// the left. Once an engine has been up for 320 ticks and runs with the other, the crew enters
// phase 32 and the first officer works through his after-start items while the captain leads
// the after-start checklist with green presses 2 to 7; at its end the crew is in phase 30.
#include "crew/ground/mivra13/engine_start.h"

#include "crew/ground/mivra13/state.h"
#include "framework/aircraft_commands.h"
#include "framework/aircraft_fields.h"
#include "framework/counted_steps.h"

namespace talvorn::mivra13 {
namespace {

using namespace schedule;
namespace cmd = aircraft::cmd;
namespace field = aircraft::field;

constexpr i32 kPushbackPhase = 31, kAfterStartPhase = 32, kTaxiOutPhase = 33, kTaxiPhase = 30;
constexpr i32 kStartCommandAfter = 60;
constexpr i32 kRightStart = 303, kLeftStart = 302;
constexpr double kEngineUpAbove = 50.0;  // token 625
constexpr i32 kEngineUpWait = 320;

bool ice_required() { return owned.icereq == 1; }

void start_delayed_command() { start(st.engine_start.delayed, true); }

// The first officer's after-start items. 135 and 150 wait for anti-ice to be asked for until
// the flow ends; from 170 on each item waits for the one before it.
constexpr Timed<Act> kAfterStartFlow[] = {
    at(120, command(cmd::item_202, 0)),
    at(135, command(cmd::engine_anti_ice_left, 1).when(ice_required)),
    at(150, command(cmd::engine_anti_ice_right, 1).when(ice_required)),
    at(170, command(cmd::pack_left, 1)),
    then(190, command(cmd::pack_right, 1)),
    then(210, command(357, 1)),
    then(230, command(359, 1)),
    then(250, call(start_delayed_command)),
    ending(then(265, command(cmd::item_500, 0))),
};
constexpr Timed<Act> kDelayedCommand[] = {at(5, command(cmd::item_92, 1))};
constexpr Timed<Act> kLine6Timer[] = {at(200, command(cmd::selector_315, 2))};
constexpr Timed<Act> kEngineUpWaitTable[] = {at(kEngineUpWait, call([] { st.engine_start.engine_ready = 1; }))};

constexpr Phrase kLine2{"sound\\talvorn\\767\\as\\2.wav"};
constexpr Phrase kLine3{"sound\\talvorn\\767\\as\\3.wav"};
constexpr Phrase kLine5{"sound\\talvorn\\767\\as\\5.wav"};

// Green 2 to 7; line 4 (engine anti-ice as the switches stand) answers whatever came before.
constexpr CountedStep kAfterStartChecklist[] = {
    {2, say_step<&kLine2>, true},
    {3, say_step<&kLine3>, true},
    {4,
     [] {
       const i32 anti_ice = aircraft::read(field::engine_anti_ice);
       if (anti_ice == 0) sound::play("sound\\talvorn\\767\\as\\4off.wav");
       if (anti_ice == 1) sound::play("sound\\talvorn\\767\\as\\4on.wav");
       return true;
     }},
    {5, say_step<&kLine5>, true},
    {6,
     [] {
       sound::play("sound\\talvorn\\767\\as\\6.wav");
       owned.mode = kTaxiOutPhase;
       start_once(st.engine_start.line6_timer, true);
       return true;
     },
     true},
    {7,
     [] {
       sound::play("sound\\talvorn\\767\\as\\clear.wav");
       green.set(0);
       red.set(0);
       return true;
     },
     true},
};
static_assert(std::size(kAfterStartChecklist) == std::size(EngineStartState{}.line_done));
constexpr std::size_t kLastLine = std::size(kAfterStartChecklist) - 1;

bool checklist_complete() { return st.engine_start.line_done[kLastLine] != 0; }

void start_calls() {
  EngineStartState& e = st.engine_start;
  const bool called_for = st.deptime == 0 && owned.mode == kPushbackPhase;
  say_once(e.right_call, called_for && red.get() == 1, "sound\\talvorn\\767\\se\\right.wav");
  say_once(e.left_call, called_for && green.get() == 1, "sound\\talvorn\\767\\se\\left.wav");
  if (counted_past(e.right_call, kStartCommandAfter)) aircraft::command(kRightStart, 0);
  if (counted_past(e.left_call, kStartCommandAfter)) aircraft::command(kLeftStart, 0);
}

void engine_up() {
  EngineStartState& e = st.engine_start;
  start_once(e.engine_up, st.deptime == 0 && owned.mode == kPushbackPhase && tok_625.value() > kEngineUpAbove);
  tick(kEngineUpWaitTable, e.engine_up, Pace::EveryTick);
  if (e.after_start == 0 && e.engine_ready == 1 && owned.mode == kPushbackPhase &&
      tok_625.value() > tok_644.value() - 1.0) {
    e.after_start = 1;
    start_once(e.flow, true);
    owned.mode = kAfterStartPhase;
  }
  tick(kAfterStartFlow, e.flow, Pace::EveryTick);
  tick(kDelayedCommand, e.delayed, Pace::EveryTick);
}

void after_start_checklist() {
  EngineStartState& e = st.engine_start;
  // The lines answer until the last has run: later green counts belong to the taxi.
  if (st.deptime == 0 && owned.mode != 0 && !checklist_complete())
    run_counted_step(kAfterStartChecklist, green.get(), e.line_done);
  tick(kLine6Timer, e.line6_timer, Pace::EveryTick);
  if (checklist_complete() && green.get() == 0 && e.taxi_phase_set == 0) {
    owned.mode = kTaxiPhase;
    e.taxi_phase_set = 1;
  }
}

}  // namespace

void engine_start_and_after_start() {
  start_calls();
  engine_up();
  after_start_checklist();
}

}  // namespace talvorn::mivra13
