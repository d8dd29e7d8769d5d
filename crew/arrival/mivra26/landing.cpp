// The landing configuration on the captain's green presses (flaps 1 to 30, the gear, the
// landing checklist), the seat-belt cycle that alerts the cabin from flaps 1, and the altitude
// check at the final approach fix. Every step needs the descent to have begun: at the gate the
// ground flows take `green` through these counts too.
#include "crew/arrival/mivra26/flows.h"
#include "crew/arrival/mivra26/sentences.h"
#include "crew/arrival/mivra26/state.h"
#include "framework/aircraft_commands.h"
#include "framework/aircraft_fields.h"
#include "framework/counted_steps.h"
#include "framework/key_events.h"

namespace talvorn::mivra26 {
namespace {

namespace cmd = aircraft::cmd;
using schedule::at;
using schedule::call;
using schedule::command;
using schedule::ending;
using schedule::key;
using schedule::say;

constexpr u32 kFlaps1 = keys::flaps_1, kFlaps5 = keys::flaps_5, kFlaps15 = keys::flaps_15, kFlaps30 = keys::flaps_30;
constexpr u32 kFlapsDown = keys::flaps_down_one_detent;
constexpr u32 kGearDown = keys::gear_down;
constexpr u32 kCategoryOneApproach = keys::lnav_item;
constexpr u32 kLandingLights = keys::landing_lights;
constexpr i32 kFollowUp = 30;                  // the first officer acts 31 ticks after the call
constexpr i32 kGearThenFlaps = 50;             // flaps 20 after the gear, 51 ticks after the call
constexpr i32 kCategoryOne = 1;                // approach type CATI ILS

using Moves = schedule::Timed<schedule::Act>;
constexpr Moves kFlap1Move[] = {at(kFollowUp, key(kFlaps1)),
                                ending(at(kFollowUp, say("sound\\talvorn\\767\\ldg\\flap1runfo.wav")))};
constexpr Moves kFlap5Move[] = {at(kFollowUp, key(kFlaps5)),
                                ending(at(kFollowUp, say("sound\\talvorn\\767\\ldg\\flap5runfo.wav")))};
constexpr Moves kFlap15Move[] = {at(kFollowUp, key(kFlaps15)),
                                 ending(at(kFollowUp, say("sound\\talvorn\\767\\ldg\\flap15runfo.wav")))};
constexpr Moves kFlap30Move[] = {at(kFollowUp, key(kFlaps30)),
                                 at(kFollowUp, say("sound\\talvorn\\767\\ldg\\flap30runfo.wav")),
                                 ending(at(100, command(cmd::light_45, 1)))};

constexpr Moves kSeatbelts[] = {at(160, command(cmd::seatbelt_cycle, 0)),
                                ending(at(180, command(cmd::seatbelt_cycle, 2)))};

void take_fix_value() { st.landing.fix_value = static_cast<i32>(tok_74.value() - 30); }
void build_fix_check() { build_fix_check_sentence(st.landing.fix_value); }
void play_fix_check() { kFixCheckSentence.play(); }
// Once: the check is made at the fix and not again.
constexpr Moves kFixCheck[] = {at(20, call(&take_fix_value)), at(30, call(&build_fix_check)),
                               ending(at(45, call(&play_fix_check)))};

bool descending() { return st.descent.descent_started == 1; }
bool category_one() { return approachtype.get() == kCategoryOne; }

bool flaps_1() {
  if (!descending()) return false;
  sound::play("sound\\talvorn\\767\\ldg\\flap1ca.wav");
  mode.set(kApproachPhase);
  schedule::start_once(st.landing.seatbelt, true);
  st.go_around.checklist_read = 0;
  schedule::start(st.landing.flap1, true);
  return true;
}
bool flaps_5() {
  if (!descending()) return false;
  sound::play("sound\\talvorn\\767\\ldg\\flap5ca.wav");
  schedule::start(st.landing.flap5, true);
  return true;
}
// On a category I approach the first officer selects the approach mode instead.
bool flaps_15() {
  if (!descending()) return false;
  if (category_one()) {
    key_event(kCategoryOneApproach, 0);
    return true;
  }
  sound::play("sound\\talvorn\\767\\ldg\\flap15ca.wav");
  schedule::start(st.landing.flap15, true);
  return true;
}
bool flaps_20_gear_down() {
  if (!descending()) return false;
  sound::play(tok_331.value() == 0 ? Phrase("sound\\talvorn\\767\\ldg\\flap20caldg.wav")
                                   : Phrase("sound\\talvorn\\767\\ldg\\flap20caldga.wav"));
  st.landing.gear = Step{1, 1, 0};
  st.landing.gear_lowered = 0;
  return true;
}
bool landing_checklist() {
  if (!descending()) return false;
  const double test = tok_324.value();
  if (test == 1) sound::play("sound\\talvorn\\767\\ldg\\ap1.wav");
  if (test == 0) sound::play("sound\\talvorn\\767\\ldg\\ap1a.wav");
  build_landing_altimeter_sentence();
  return true;
}
// A checklist line: needs the line before it, and the descent.
template <i32 State, const Phrase* P>
bool checklist_line() {
  if (!descending() || st.landing.checklist != State) return false;
  sound::play(*P);
  st.landing.checklist = State + 1;
  return true;
}
bool altimeters() {
  if (!descending() || st.landing.checklist != 0) return false;
  kLandingAltimeterSentence.play();
  st.landing.checklist = 1;
  return true;
}
bool flaps_30() {
  if (!descending() || st.landing.checklist != 4) return false;
  sound::play("sound\\talvorn\\767\\ldg\\flap30ca.wav");
  st.landing.checklist = 5;
  key_event(kLandingLights, 0);
  schedule::start(st.landing.flap30, true);
  return true;
}

constexpr Phrase kGearDownThree = "sound\\talvorn\\767\\ldg\\down3.wav";
constexpr Phrase kFlaps30Command = "sound\\talvorn\\767\\ldg\\f30com.wav";
constexpr Phrase kWarned = "sound\\talvorn\\767\\ldg\\warned.wav";

constexpr CountedStep kLandingConfiguration[] = {
    {90, &flaps_1},
    {100, &flaps_5},
    {110, &flaps_15},
    {120, &flaps_20_gear_down},
    {130, &landing_checklist},
    {140, &altimeters},
    {150, &checklist_line<1, &kGearDownThree>},
    {160, &checklist_line<2, &kFlaps30Command>},
    {170, &checklist_line<3, &kWarned>},
    {180, &flaps_30},
};
static_assert(sizeof kLandingConfiguration / sizeof kLandingConfiguration[0] ==
              sizeof LandingState{}.done / sizeof(i32));

// Flaps 20: two detents on a category I approach, else one.
void flaps_20() {
  key_event(kFlapsDown, 0);
  if (category_one()) key_event(kFlapsDown, 0);
}

// The gear, unless it is down already, 31 ticks after the call; flaps 20 with it, or 20 ticks
// after it.
void gear_and_flaps_20() {
  LandingState& l = st.landing;
  if (l.gear.counting == 0) return;
  ++l.gear.ticks;
  if (l.gear.ticks > kFollowUp && l.gear_lowered == 0) {
    if (tok_331.value() == 0) {
      key_event(kGearDown, 0);
      l.gear_lowered = 1;
    } else {
      flaps_20();
      l.gear.counting = 0;
    }
  } else if (l.gear.ticks > kGearThenFlaps && l.gear_lowered == 1) {
    flaps_20();
    l.gear.counting = 0;
    l.gear_lowered = 0;
  }
}

}  // namespace

void configure_for_landing() {
  LandingState& l = st.landing;
  constexpr auto every = schedule::Pace::EveryTick;
  schedule::tick(kFlap1Move, l.flap1, every);
  schedule::tick(kFlap5Move, l.flap5, every);
  schedule::tick(kFlap15Move, l.flap15, every);
  schedule::tick(kFlap30Move, l.flap30, every);
  gear_and_flaps_20();
  run_counted_step(kLandingConfiguration, st.step, l.done);
}

// Once per load, from the flaps-1 step.
void cycle_seatbelts() { schedule::tick(kSeatbelts, st.landing.seatbelt, schedule::Pace::EveryTick); }

void check_fix() {
  LandingState& l = st.landing;
  schedule::tick(kFixCheck, l.fix_check, schedule::Pace::EveryTick);
  if (schedule::start_once(l.fix_check, mode.get() == kApproachPhase &&
                                            aircraft::read(aircraft::field::faf_passed) == 1)) {
    sound::play("sound\\talvorn\\767\\ldg\\faf.wav");
    kFixCheckSentence.clear();
  }
}

}  // namespace talvorn::mivra26
