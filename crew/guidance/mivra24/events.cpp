// The crew's unplanned events, decided by chance when the captain presses OIL CHECK or MAN EVENT
// (the simulator clock's seconds at the click are the chance value): three cabin situations,
// each announced with a chime that opens the situations window, and a bird strike that cracks
// the windshield, after which the first officer switches a group of switches off.
//
// One event runs at a time, on one counter: a draw that gives another event starts that one
// from its beginning, and an event's end leaves nothing behind, so the next draw of it waits
// its full time again.
#include "crew/guidance/mivra24/state.h"

namespace talvorn::mivra24 {
namespace {

using schedule::Act;
using schedule::at;
using schedule::call;
using schedule::command;
using schedule::ending;
using schedule::Timed;

constexpr u32 kSituationWindow = 31000;
constexpr Phrase kChime = "sound\\talvorn\\767\\misc\\chime.wav";

template <i32 Number>
void report_situation() {
  situation.set(Number);
}
template <i32 Number>
void report_last_situation() {
  situation.set(Number);
  st.event = kNoEvent;
}

const Timed<Act> kSituationSteps[] = {
    at(5000, schedule::say(kChime)),
    at(5020, schedule::open(kSituationWindow)),
    at(5020, call(&report_situation<1>)),
    at(7000, schedule::say("sound\\talvorn\\767\\sit\\ar2.wav")),
    at(10000, schedule::say(kChime)),
    at(10020, schedule::open(kSituationWindow)),
    ending(at(10020, call(&report_last_situation<11>))),
};
const Timed<Act> kSmokeSteps[] = {
    at(5000, schedule::say(kChime)),
    at(5020, schedule::open(kSituationWindow)),
    ending(at(5020, call(&report_last_situation<2>))),
};
const Timed<Act> kSickPassengerSteps[] = {
    at(5000, schedule::say(kChime)),
    at(5020, schedule::open(kSituationWindow)),
    at(5020, call(&report_situation<3>)),
    at(8000, schedule::say(kChime)),
    at(8020, schedule::open(kSituationWindow)),
    ending(at(8020, call(&report_last_situation<33>))),
};

// The bird strike waits, in the air, the time its delay class gives, and comes below an altitude.
struct StrikeDelay {
  i32 after;     // updates in the air
  double below;  // feet
};
constexpr StrikeDelay kStrikeDelays[] = {{1000, 8000.0}, {2500, 8000.0}, {40000, 7000.0}};

bool strike_due() {
  const StrikeDelay& d = kStrikeDelays[st.strike_delay];
  return st.event_steps.ticks > d.after && tok_74.value() < d.below;
}

void strike() {
  shatterglass.set(1);
  st.event = kNoEvent;
  schedule::start(st.after_strike, true);
}

// Its threshold depends on the delay class, which a later OIL CHECK may change: the strike's
// condition holds both.
const Timed<Act> kBirdStrikeSteps[] = {
    ending(at(0, call(&strike).when(&strike_due))),
};

const Timed<Act> kAfterStrikeSteps[] = {
    at(400, command(250, 0)),
    at(415, command(251, 0)),
    at(430, command(252, 0)),
    ending(at(445, command(253, 0))),
};

void arm(Event e) {
  if (st.event == e) return;  // an event once armed runs to its end
  st.event = e;
  st.event_steps = schedule::Timeline{};
  schedule::start(st.event_steps, true);
}

}  // namespace

void draw_at_oil_check(i32 s) {
  if ((s == 29 || s == 43) && sitavailable.get() == 0) arm(kBirdStrike);
  st.strike_delay = s < 30 ? 0 : s < 46 ? 1 : 2;
  if (s > 50 && s < 57) st.storm_eligible = 1;
}

void draw_at_man_event(i32 s) {
  if (sitavailable.get() != 0) return;
  if (s == 10 || s == 11) arm(kSituation);
  if (s == 45) arm(kSmoke);
  if (s == 3 || s == 31) arm(kSickPassenger);
}

void run_events() {
  using schedule::Pace;
  switch (st.event) {
    case kSituation:
      schedule::tick(kSituationSteps, st.event_steps, Pace::EveryTick);
      break;
    case kSmoke:
      schedule::tick(kSmokeSteps, st.event_steps, Pace::EveryTick);
      break;
    case kSickPassenger:
      schedule::tick(kSickPassengerSteps, st.event_steps, Pace::EveryTick);
      break;
    case kBirdStrike:
      schedule::tick(kBirdStrikeSteps, st.event_steps, Pace::WhileRunning, !on_ground());
      break;
    default:
      break;
  }
}

void run_after_strike() { schedule::tick(kAfterStrikeSteps, st.after_strike, schedule::Pace::EveryTick); }

}  // namespace talvorn::mivra24
