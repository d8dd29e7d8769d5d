// On the runway and after it: the touchdown, the first officer's rollout calls, the turn-off,
// the after-landing flow he runs by himself (switches, flaps, trim, lights), the taxi-speed
// watch and the APU on the captain's first green press.
#include <iterator>

#include "crew/arrival/mivra26/flows.h"
#include "crew/arrival/mivra26/state.h"
#include "framework/aircraft_commands.h"
#include "framework/aircraft_fields.h"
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
using schedule::then;

constexpr u32 kFlapsUp = keys::flaps_up_one_detent;
constexpr u32 kTrimDown = keys::trim_step_toward_zero;
constexpr i32 kContaminatedNoFlap = 4;  // runway condition CONT -F20
constexpr i32 kTrimEvery = 16;
constexpr double kTaxiTooFast = 35;  // ground speed x 2
constexpr i32 kDisarmed = 2;         // autobrake selector

void set_pils() { pils.set(1); }
// Flaps up in three moves; on a contaminated runway, where the flaps stay at 20, two detents.
void flaps_after_landing() {
  if (st.page.runway != kContaminatedNoFlap) {
    schedule::start(st.ground.flaps, true);
  } else {
    key_event(kFlapsUp, 0);
    key_event(kFlapsUp, 0);
  }
}
void start_trim_run() {
  st.ground.trim_run = 1;
  st.ground.trim_ticks = 0;
}
void watch_taxi_speed() { st.ground.taxi_watch = 1; }
// The last row looks once: with the announcements off the flow ends without one.
void announce_taxi_to_gate() {
  if (aircraft::read(field::cabin_announcements) != 0) sound::play("sound\\talvorn\\767\\pa\\taxigate.wav");
}

using Actions = schedule::Timed<schedule::Act>;
// One chain, each row after the one before it.
constexpr Actions kAfterLanding[] = {
    then(40, call(&set_pils)),
    then(80, command(cmd::three_position_180, 0)),
    then(110, command(cmd::three_position_191, 0)),
    then(140, call(&flaps_after_landing)),
    then(200, call(&start_trim_run)),
    then(230, command(cmd::item_500, 1)),
    then(260, command(cmd::selector_315, 2)),
    then(290, command(cmd::after_landing_5, 0)),
    then(310, command(cmd::door_item, 0)),
    then(330, command(cmd::after_landing_4, 0)),
    then(360, command(cmd::light_43, 0)),
    then(360, command(cmd::light_44, 0)),
    then(390, command(cmd::after_landing_6, 0)),
    then(410, command(cmd::before_takeoff_first, 0)),
    then(430, command(cmd::item_202, 1).times(2)),
    then(640, command(cmd::selector_315, 1)),
    then(640, call(&watch_taxi_speed)),
    ending(then(710, call(&announce_taxi_to_gate))),
};

// Six detents in all: two, three, then one.
constexpr Actions kFlapRetraction[] = {
    at(0, key(kFlapsUp)), at(0, key(kFlapsUp)),
    at(25, key(kFlapsUp)), at(25, key(kFlapsUp)), at(25, key(kFlapsUp)),
    ending(at(45, key(kFlapsUp))),
};

struct RolloutCall {
  Phrase call;
  bool (*when)(double airspeed);
};
constexpr RolloutCall kRolloutCalls[] = {
    {"sound\\talvorn\\767\\ldg\\spoil.wav", [](double v) { return v < 115 && v > 105 && tok_326.value() == 0; }},
    // Field 1056 reads 0 while the reversers are not in use.
    {"sound\\talvorn\\767\\ldg\\reverse.wav",
     [](double v) { return v < 105 && v > 95 && tok_128.value() > 0 && aircraft::read(field::fault_engine) == 0; }},
    {"sound\\talvorn\\767\\ldg\\80.wav", [](double v) { return v < 80; }},
    {"sound\\talvorn\\767\\ldg\\60.wav", [](double v) { return v < 60; }},
    {"sound\\talvorn\\767\\ldg\\manbrakes.wav",
     [](double v) {
       return v > 40 && aircraft::read(field::autobrake) == kDisarmed && st.minimums.autobrake_armed == 1;
     }},
};

// The trim toward 0, a step every 16 ticks, until it reads 0 or below.
void run_trim() {
  GroundState& g = st.ground;
  if (g.trim_run == 0) return;
  ++g.trim_ticks;
  if (g.trim_ticks == kTrimEvery && g.trim > 0) {
    key_event(kTrimDown, 0);
    g.trim_ticks = 0;
  }
  if (g.trim_ticks >= 2 && g.trim <= 0) g.trim_run = 0;
}

}  // namespace

void on_the_ground() {
  GroundState& g = st.ground;
  // The flow counts from the update after the turn-off.
  schedule::tick(kAfterLanding, g.after_landing, schedule::Pace::EveryTick);
  const i32 p = mode.get();
  if (g.touchdown == 0 && phase_above(kBriefPhase) && p != kTaxiInPhase && p != kHandBackPhase && on_ground()) {
    mode.set(kRolloutPhase);
    g.touchdown = 1;
    clear_green();
  }

  const double airspeed = tok_61.value();
  if (mode.get() == kRolloutPhase) {
    static_assert(std::size(kRolloutCalls) == std::size(GroundState{}.rollout_called));
    for (std::size_t i = 0; i < std::size(kRolloutCalls); ++i)
      if (g.rollout_called[i] == 0 && kRolloutCalls[i].when(airspeed)) {
        sound::play(kRolloutCalls[i].call);
        g.rollout_called[i] = 1;
      }
    if (g.left_runway == 0 && airspeed < 30 && tok_325.value() == 0 && on_ground()) {
      g.left_runway = 1;
      schedule::start(g.after_landing, true);
      mode.set(kTaxiInPhase);
    }
  }

  run_trim();
  if (g.taxi_watch == 1 && g.taxi_called == 0 && sound::silent() && on_ground() &&
      tok_832.value() * 2 > kTaxiTooFast) {
    sound::play("sound\\talvorn\\767\\misc\\taxifast.wav");
    g.taxi_called = 1;
  }

  if (counted_past(g.apu, 80)) aircraft::command(cmd::light_45, 0);
  if (say_once(g.apu, mode.get() == kTaxiInPhase && st.step >= 10, "sound\\talvorn\\767\\afterldg\\apurun.wav"))
    mode.set(kParkingPhase);

  shut_down();
  secure_checklist();
}

void retract_flaps() { schedule::tick(kFlapRetraction, st.ground.flaps, schedule::Pace::EveryTick); }

}  // namespace talvorn::mivra26
