// The takeoff roll and the climb-out. The captain paces it with green: thrust set in phase 110,
// heading select in 120 (or LNAV with red), then in 7000 one press for each of climb thrust and
// VNAV, flaps 5, 1 and up and the three lines of the after-takeoff checklist, and in 8000 the
// release of the cabin crew (red: not yet). The first officer calls the roll by himself: 80
// knots, thrust set, V1, rotate, positive climb, and raises the gear.
//
// The steps run in this order on every update; several read what an earlier one has just
// written (positive climb clears green, so phase 120 follows in the same update).
#include <span>

#include "crew/departure/mivra17/state.h"
#include "crew/departure/mivra17/takeoff.h"
#include "framework/aircraft_commands.h"
#include "framework/aircraft_fields.h"
#include "framework/counted_steps.h"
#include "framework/key_events.h"

namespace talvorn::mivra17 {
namespace {

namespace cmd = aircraft::cmd;
namespace field = aircraft::field;
using schedule::at;
using schedule::call;
using schedule::command;
using schedule::ending;
using schedule::key;
using schedule::then;

// Simulator key events.
constexpr u32 kThrustAdvance = keys::thrust_levers_advance;
constexpr u32 kGearUp = keys::gear_up;
constexpr u32 kFlightDirectorItem = keys::lnav_item;  // pressed with LNAV and for a flaps-5 climb
constexpr u32 kFlaps5 = keys::flaps_5, kFlaps1 = keys::flaps_1, kFlapsUp = keys::flaps_up;

constexpr double kFeetPerMetre = 3.28;
constexpr double kSpooledUp = 84;      // token 644 above this: the engines are stable
constexpr double kThrustLeverSet = 6001;  // the lever is advanced until it reads this much
constexpr i32 kRemindAbove = 8000;     // feet above the field without the after-takeoff checklist

TakeoffState& to() { return st.takeoff; }
bool silent() { return sound::silent(); }

// 1 to 3: thrust set, the spool-up and takeoff thrust.
void thrust_set() {
  if (say_once(to().thrust, mode.get() == kRollPhase && green.get() == 1, "sound\\talvorn\\767\\to\\set60.wav"))
    store_field_altitude();
  if (to().thrust.counting == 0) return;
  const i32 ticks = ++to().thrust.ticks;
  if (ticks > 50 && tok_128.value() < kThrustLeverSet) key_event(kThrustAdvance, 0);
  if (ticks > 50 && tok_644.value() > kSpooledUp && to().stable_called == 0) {
    sound::play("sound\\talvorn\\767\\to\\stabfo.wav");
    to().stable_called = 1;
  }
  if (ticks > 170) {
    aircraft::command(cmd::toga, 1);
    to().thrust.counting = 0;
    to().thrust.ticks = 0;
    to().stable_called = 0;
  }
}

// 4: the first officer's calls in the roll. Only the 80-knot call waits for silence.
void roll_callouts() {
  if (mode.get() != kRollPhase) return;
  const double speed = tok_61.value();
  TakeoffState& t = to();
  if (t.stage == 0 && speed > 80 && silent()) {
    sound::play("sound\\talvorn\\767\\to\\80fo.wav");
    t.stage = 1;
  }
  if (t.thrust_set_called == 0 && aircraft::read(field::takeoff_thrust_set) != 0) {
    sound::play("sound\\talvorn\\767\\to\\thsetfo.wav");
    t.thrust_set_called = 1;
  }
  if (t.stage == 1 && speed > aircraft::read(field::v1) - 6) {
    sound::play("sound\\talvorn\\767\\to\\v1fo.wav");
    t.stage = 2;
  }
  if (t.stage == 2 && speed > aircraft::read(field::vr) - 3) {
    sound::play("sound\\talvorn\\767\\to\\vrfo.wav");
    t.stage = 3;
  }
  if (t.stage == 3 && tok_60.value() == 0 && t.radio_altitude_feet >= 31) {
    sound::play("sound\\talvorn\\767\\to\\posclimbfo.wav");
    t.stage = 4;
    green.set(0);
    red.set(0);
    schedule::start_once(t.gear, true);
  }
}

// 5: gear up after the positive-climb call, the lever off once the gear is up.
constexpr schedule::Timed<schedule::Act> kGear[] = {
    at(40, key(kGearUp, 0)),
    ending(then(380, command(cmd::gear_lever_off, 0))),
};

// 6: the captain's red in the roll is acknowledged, one "check" a press.
void red_in_the_roll() {
  if (mode.get() != kRollPhase || red.get() != 1) return;
  sound::play("sound\\talvorn\\767\\tx\\check.wav");
  red.set(0);
}

// 8: phase 120 once positive climb has been called.
void initial_climb() {
  if (mode.get() == kRollPhase && green.get() == 0 && to().stage == 4) {
    mode.set(kInitialClimbPhase);
    to().stage = 5;
  }
}

// 9 and 10: LNAV on red; the mode button is pressed 36 updates after the call.
void lnav_button() {
  aircraft::command(cmd::lnav, 1);
  mode.set(kClimbPhase);
}
constexpr schedule::Timed<schedule::Act> kLnav[] = {ending(at(35, call(&lnav_button)))};

void lnav() {
  if (mode.get() == kInitialClimbPhase && red.get() == 1) {
    sound::play("sound\\talvorn\\767\\to\\lnavca.wav");
    to().lnav_chosen = 1;
    key_event(kFlightDirectorItem, 0);
    red.set(0);
  }
  schedule::start_once(to().lnav, to().lnav_chosen == 1);
  schedule::tick(kLnav, to().lnav, schedule::Pace::EveryTick);
}

// 11 and 12: heading select on green, unless LNAV was chosen.
void heading_select() {
  say_once(to().heading,
           mode.get() == kInitialClimbPhase && green.get() == 1 && to().lnav_chosen == 0,
           "sound\\talvorn\\767\\to\\hdgca.wav");
  if (counted_past(to().heading, 35)) {
    aircraft::command(cmd::heading_select, 1);
    mode.set(kClimbPhase);
  }
}

// 13 to 19: the calls the captain makes with green counts 2 to 9.
bool in_climb_phase() { return mode.get() == kClimbPhase; }

bool call_climb_thrust_and_vnav() {
  if (!in_climb_phase()) return false;
  const bool no_climb = aircraft::read(field::thrust_mode) == 3;
  if (st.page.manual == 0) {
    sound::play(no_climb ? Phrase("sound\\talvorn\\767\\to\\ctnavca_no_climb.wav")
                         : Phrase("sound\\talvorn\\767\\to\\ctnavca.wav"));
  } else {
    sound::play(no_climb ? Phrase("sound\\talvorn\\767\\to\\ctnavca_no_ap_no_climb.wav")
                         : Phrase("sound\\talvorn\\767\\to\\ctnavca_no_ap.wav"));
  }
  schedule::start_once(to().climb, true);
  return true;
}

bool flaps5_takeoff() { return flap.get() == 1; }
void autopilot_unless_hand_flown() {
  if (st.page.manual == 0) aircraft::command(cmd::autopilot_engage, 1);
}
constexpr schedule::Timed<schedule::Act> kClimb[] = {
    at(40, command(cmd::climb_thrust, 1)),
    at(60, command(cmd::vnav, 1)),
    at(60, key(kFlightDirectorItem, 0).when(&flaps5_takeoff)),
    ending(at(80, call(&autopilot_unless_hand_flown))),
};

bool call_flaps(Step& step, Phrase phrase) {
  if (!in_climb_phase()) return false;
  return say_once(step, true, phrase);
}
bool call_flaps5() { return flap.get() == 0 && call_flaps(to().flaps5, "sound\\talvorn\\767\\to\\flap5ca.wav"); }
bool call_flaps1() { return call_flaps(to().flaps1, "sound\\talvorn\\767\\to\\flap1ca.wav"); }
bool call_flaps_up() { return call_flaps(to().flaps_up, "sound\\talvorn\\767\\to\\flapinca.wav"); }

void set_flaps(Step& step, u32 event, Phrase reply) {
  if (!counted_past(step, 40)) return;
  key_event(event, 0);
  sound::play(reply);
}

bool checklist_line_1() {
  if (!in_climb_phase()) return false;
  sound::play("sound\\talvorn\\767\\to\\atoca1.wav");
  return true;
}
bool checklist_line_2() {
  if (!in_climb_phase()) return false;
  sound::play(tok_333.value() == 0 ? Phrase("sound\\talvorn\\767\\to\\atoca2.wav")
                                   : Phrase("sound\\talvorn\\767\\new\\3.wav"));
  return true;
}
bool checklist_line_3() {
  if (!in_climb_phase()) return false;
  sound::play(tok_329.value() == 0 ? Phrase("sound\\talvorn\\767\\to\\atoca3.wav")
                                   : Phrase("sound\\talvorn\\767\\new\\4.wav"));
  mode.set(kAfterTakeoffPhase);
  return true;
}

void start_autopilot_offer() { to().offer_counting = 1; }

bool release_cabin_crew() {
  if (mode.get() != kAfterTakeoffPhase) return false;
  sound::play("sound\\talvorn\\767\\to\\releaseyes.wav");
  mode.set(kCruisePhase);
  schedule::start_once(to().release, true);
  start_autopilot_offer();
  return true;
}

// The calls in the order the captain leads them; `called` holds one flag each.
enum Call { kClimbCall, kFlaps5Call, kFlaps1Call, kFlapsUpCall, kChecklist1, kChecklist2, kChecklist3, kRelease };
constexpr CountedStep kCalls[] = {
    {2, &call_climb_thrust_and_vnav}, {3, &call_flaps5},      {4, &call_flaps1},      {5, &call_flaps_up},
    {6, &checklist_line_1},           {7, &checklist_line_2}, {8, &checklist_line_3}, {9, &release_cabin_crew},
};
static_assert(sizeof kCalls / sizeof kCalls[0] == sizeof(TakeoffState::called) / sizeof(i32));

void answer(Call c) { run_counted_step(std::span(kCalls).subspan(c, 1), green.get(), &to().called[c]); }

// 19 (red) and 20: the cabin crew stays seated, or is released with the seat-belt signs.
void release_signs_second() {
  aircraft::command(cmd::seatbelt_cycle, 2);
  mode.set(kCruisePhase);
}
constexpr schedule::Timed<schedule::Act> kSeatBeltSigns[] = {
    at(80, command(cmd::seatbelt_cycle, 0)),
    ending(then(100, call(&release_signs_second))),
};

void keep_cabin_crew_seated() {
  if (mode.get() != kAfterTakeoffPhase || red.get() != 1 || to().release_no_done != 0) return;
  sound::play("sound\\talvorn\\767\\to\\releaseno.wav");
  mode.set(kCruisePhase);
  start_autopilot_offer();
  to().release_no_done = 1;
}

// 21 and 22: in 9000 a hand-flying captain may ask for the autopilot with red, once the offer
// has stood for 30 updates and until it lapses.
void autopilot_on_request() {
  TakeoffState& t = to();
  if (mode.get() == kCruisePhase && t.in_cruise_phase == 0) {
    green.set(0);
    red.set(0);
    t.in_cruise_phase = 1;
  }
  if (red.get() == 1 && st.page.manual == 1 && t.offer_ticks > 30 &&
      say_once(t.autopilot, true, "sound\\talvorn\\767\\to\\apon.wav"))
    red.set(0);
  if (counted_past(t.autopilot, 30)) aircraft::command(cmd::autopilot_engage, 1);
}

// 23: the reminder when the after-takeoff checklist was forgotten.
void checklist_reminder() {
  TakeoffState& t = to();
  if (mode.get() != 0 && t.reminder_done == 0 && t.called[kChecklist1] == 0 && t.stage != 0 &&
      tok_74.value() > st.field_altitude + kRemindAbove) {
    sound::play("sound\\talvorn\\767\\new\\missat.wav");
    t.reminder_done = 1;
  }
}

// 24: the offer lapses.
void autopilot_offer() {
  TakeoffState& t = to();
  if (t.offer_counting == 0) return;
  if (++t.offer_ticks > 20000) {
    t.offer_counting = 0;
    t.offer_ticks = 0;
  }
}

}  // namespace

void takeoff_and_climb_out() {
  TakeoffState& t = to();
  thrust_set();
  roll_callouts();
  schedule::tick(kGear, t.gear, schedule::Pace::EveryTick);
  red_in_the_roll();
  t.radio_altitude_feet = static_cast<i32>(tok_614.value() * kFeetPerMetre);
  initial_climb();
  lnav();
  heading_select();
  answer(kClimbCall);
  schedule::tick(kClimb, t.climb, schedule::Pace::EveryTick);
  answer(kFlaps5Call);
  set_flaps(t.flaps5, kFlaps5, "sound\\talvorn\\767\\to\\flap5runfo.wav");
  answer(kFlaps1Call);
  set_flaps(t.flaps1, kFlaps1, "sound\\talvorn\\767\\to\\flap1runfo.wav");
  answer(kFlapsUpCall);
  set_flaps(t.flaps_up, kFlapsUp, "sound\\talvorn\\767\\to\\flapinrunfo.wav");
  answer(kChecklist1);
  answer(kChecklist2);
  answer(kChecklist3);
  answer(kRelease);
  keep_cabin_crew_seated();
  schedule::tick(kSeatBeltSigns, t.release, schedule::Pace::EveryTick);
  autopilot_on_request();
  checklist_reminder();
  autopilot_offer();
}

}  // namespace talvorn::mivra17
