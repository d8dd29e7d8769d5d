// The go-around: detected from the autoflight's go-around mode, the first officer's calls and
// actions (flaps, positive climb, gear up, speed, climb thrust, gear lever), the flap retraction
// and after-takeoff checklist on the captain's calls, then the rearm of the approach for a
// second one. The full crew paces the missed approach with the green count; the reduced crew
// with the simulator's token 615.
#include "crew/arrival/mivra26/flows.h"
#include "crew/arrival/mivra26/sentences.h"
#include "crew/arrival/mivra26/state.h"
#include "framework/aircraft_commands.h"
#include "framework/aircraft_fields.h"
#include "framework/flow_steps.h"
#include "framework/key_events.h"

namespace talvorn::mivra26 {
namespace {

namespace cmd = aircraft::cmd;
namespace field = aircraft::field;
using schedule::at;
using schedule::call;
using schedule::command;
using schedule::ending;
using schedule::key;
using schedule::say;
using schedule::then;

constexpr i32 kGoAroundMode = 7;
constexpr u32 kMonitoredType = 3;
constexpr u32 kFlapsUp = keys::flaps_up_one_detent, kGearUp = keys::gear_up;
constexpr u32 kFlaps5 = keys::flaps_5, kFlaps1 = keys::flaps_1, kFlapsIn = keys::flaps_up;
constexpr i32 kClimbSpeedAbove = 80;  // knots above the reference speed

// The step of the missed approach: the green count x 10, or token 615 for the reduced crew.
i32 go_around_step() { return kReduced ? static_cast<i32>(tok_615.value()) : st.step; }
bool step_is_zero() { return go_around_step() == 0; }

void gear_up() {
  mode.set(kMissedClimbPhase);
  schedule::start(st.go_around.gear_lever, true);
}

using Actions = schedule::Timed<schedule::Act>;
// Flaps 20 at once, then positive climb and gear up while the captain asks nothing else.
constexpr Actions kCalls[] = {
    at(80, say("sound\\talvorn\\767\\gor\\g1f.wav")),
    at(80, key(kFlapsUp)),
    at(80, key(kFlapsUp)),
    at(160, say("sound\\talvorn\\767\\to\\posclimbfo.wav").when(&step_is_zero)),
    then(195, say("sound\\talvorn\\767\\to\\gearupfo.wav").when(&step_is_zero)),
    then(195, key(kGearUp)),
    ending(then(195, call(&gear_up))),
};
constexpr Actions kGearLever[] = {ending(at(300, command(cmd::go_around_item, 1)))};

i32 climb_speed() { return aircraft::read(field::vref) + kClimbSpeedAbove; }
constexpr Actions kSpeed[] = {
    at(20, command(cmd::selected_speed, 0).value_from(&climb_speed)),
    at(60, command(cmd::climb_thrust, 1)),
    ending(at(100, command(cmd::gear_lever_off, 0))),
};

constexpr Actions kFlap5Move[] = {at(40, key(kFlaps5)), ending(at(40, say("sound\\talvorn\\767\\to\\flap5runfo.wav")))};
constexpr Actions kFlap1Move[] = {at(40, key(kFlaps1)), ending(at(40, say("sound\\talvorn\\767\\to\\flap1runfo.wav")))};
constexpr Actions kFlapUpMove[] = {at(40, key(kFlapsIn)),
                                   ending(at(40, say("sound\\talvorn\\767\\to\\flapinrunfo.wav")))};

// The captain's calls after gear up: each needs the one before it (the retraction state).
struct Row {
  Phrase call;
  schedule::Timeline GoAroundState::*move;  // the flap lever 41 ticks later, or none
};
constexpr Row kRows[] = {
    {"sound\\talvorn\\767\\to\\flap5ca.wav", &GoAroundState::flap5},
    {"sound\\talvorn\\767\\to\\flap1ca.wav", &GoAroundState::flap1},
    {"sound\\talvorn\\767\\to\\flapinca.wav", &GoAroundState::flap_up},
    {"sound\\talvorn\\767\\to\\atoca1.wav", nullptr},
    {"sound\\talvorn\\767\\to\\atoca2.wav", nullptr},
    {"sound\\talvorn\\767\\to\\atoca3a.wav", nullptr},
};

template <int N>
bool row() {
  if (mode.get() != kMissedClimbPhase) return false;
  GoAroundState& g = st.go_around;
  sound::play(kRows[N].call);
  g.retraction = N + 1;
  if (kRows[N].move != nullptr) schedule::start(g.*kRows[N].move, true);
  if (N == 4) g.checklist_read = 1;
  if (N == 5) {
    clear_green();
    mode.set(kMissedDonePhase);
  }
  return true;
}

constexpr FlowStep kRetraction[] = {
    {20, 0, &row<0>}, {30, 1, &row<1>}, {40, 2, &row<2>}, {50, 3, &row<3>}, {60, 4, &row<4>}, {70, 5, &row<5>},
};
static_assert(sizeof kRetraction / sizeof kRetraction[0] == sizeof GoAroundState{}.rows_done / sizeof(i32));

// The approach again from its briefing: what Parts of one approach remember is forgotten; the
// seat belts, the fix check, the deviation calls, the cabin report and "1000 to go" are not
// made twice. Flap moves and the speed items already under way run to their end.
void rearm() {
  DescentState& d = st.descent;
  d.briefing = 0;
  for (i32& done : d.briefing_done) done = 0;
  d.course_item = {};
  LandingState& l = st.landing;
  for (i32& done : l.done) done = 0;
  l.flap1 = l.flap5 = l.flap15 = l.flap30 = {};
  l.gear = {};
  l.gear_lowered = 0;
  l.checklist = 0;
  MinimumsState& m = st.minimums;
  m.localizer_called = m.glideslope_called = m.radio_alive_called = m.autobrake_armed = 0;
  m.hundred_above_called = m.decision_called = m.cue_window = m.circling_called = 0;
  m.circle = {};
  // A second approach hears no "go around" from the first one's cue, and `green` is cleared again
  // low on the approach.
  m.cue = 0;
  m.cleared_low = 0;
  GoAroundState& g = st.go_around;
  g.detected = 0;
  g.speed_called = 0;
  g.retraction = 0;
  for (i32& done : g.rows_done) done = 0;
  g.handing_back = 0;
  // A go-around after the wheels touched (a touch-and-go): the next touchdown is the landing.
  st.ground.touchdown = 0;
  forget_approach_sentences();
  mode.set(kRolloutPhase);
}

}  // namespace

void go_around() {
  GoAroundState& g = st.go_around;
  constexpr auto every = schedule::Pace::EveryTick;
  schedule::tick(kGearLever, g.gear_lever, every);  // before the calls that start it
  schedule::tick(kCalls, g.calls, every);
  schedule::tick(kSpeed, g.speed, every);
  schedule::tick(kFlap5Move, g.flap5, every);
  schedule::tick(kFlap1Move, g.flap1, every);
  schedule::tick(kFlapUpMove, g.flap_up, every);

  const i32 p = mode.get();
  if (phase_above(kBriefPhase) && p != kTaxiInPhase && aircraft::read(field::autoflight_mode) == kGoAroundMode &&
      g.detected == 0 && g.checklist_read == 0 && static_cast<u32>(approachtype.get()) != kMonitoredType) {
    sound::play("sound\\talvorn\\767\\gor\\g1.wav");
    g.detected = 1;
    mode.set(kMissedPhase);
    schedule::start(g.calls, true);
    clear_green();
  }

  const i32 step = go_around_step();
  if (g.speed_called == 0 && p == kMissedClimbPhase && step == 10) {
    sound::play("sound\\talvorn\\767\\gor\\v80.wav");
    g.speed_called = 1;
    schedule::start(g.speed, true);
  }
  run_flow_steps(kRetraction, Reach::Exactly, step, g.retraction, g.rows_done);

  if (mode.get() == kMissedDonePhase && step == 0) rearm();
  if (mode.get() == kHandBackPhase) {
    if (g.handing_back == 0) {
      g.handing_back = 1;
      clear_green();
    }
    if (step == 0) mode.set(kMissedDonePhase);
  }
}

}  // namespace talvorn::mivra26
