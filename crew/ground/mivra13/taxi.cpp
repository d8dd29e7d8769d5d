// The taxi to the runway: green 1 calls for the taxi flaps; green 2 to 7 walk the flight-control
// check, whose last line hands the yoke to the first officer for his sweep; green 8 gives the
// takeoff review and green 14, after the before-takeoff checklist, seats the cabin and hands
// the crew to the rejected-takeoff briefing. The first officer acknowledges each red press with
// "check", warns of a fast taxi, and the cabin hears the taxi announcement.
#include "crew/ground/mivra13/taxi.h"

#include "crew/ground/mivra13/state.h"
#include "framework/aircraft_commands.h"
#include "framework/aircraft_fields.h"
#include "framework/counted_steps.h"
#include "framework/counter_windows.h"
#include "framework/key_events.h"

namespace talvorn::mivra13 {
namespace {

using namespace schedule;
namespace cmd = aircraft::cmd;
namespace field = aircraft::field;

// The numbers do not rise in the order the phases are used: the control check is 71, while the
// review, checklist and seating that follow it are 50, 60 and 70. A < or > test therefore cannot
// tell which phase comes first, except against 91.
constexpr i32 kTaxiPhase = 30, kControlCheckPhase = 71, kReviewPhase = 50, kBeforeTakeoffPhase = 60,
              kSeatCabinPhase = 70, kRtoBriefingPhase = 91;
constexpr i32 kLastAcknowledged = 11;  // red presses answered with "check"
constexpr i32 kFlaps15 = 0, kFlaps5 = 1;
constexpr double kTaxiSpeedLimit = 35.0;  // twice token 832
constexpr i32 kCalloutBeyond = 28;        // A or E, hundredths of full travel

// Simulator key events: flap detents and the yoke.
constexpr u32 kFlapsDetent5 = keys::flaps_5, kFlapsDetent15 = keys::flaps_15;
constexpr u32 kAileronUp = keys::aileron_right, kAileronDown = keys::aileron_left, kAileronCentre = keys::aileron_centre;
constexpr u32 kElevatorUp = keys::elevator_up, kElevatorDown = keys::elevator_down, kElevatorCentre = keys::elevator_centre;

bool in_check_phases() { return owned.mode == kControlCheckPhase || owned.mode == kReviewPhase; }

// --- Red acknowledgements while the controls are checked and the review is given.
void acknowledge_red() {
  TaxiState& t = st.taxi;
  // The latch reopens once red reads 0 in one of these two phases, so a press that still reads
  // nonzero is not counted twice.
  if (t.red_latch == 0 && red.get() != 0 && in_check_phases()) {
    ++t.red_count;
    t.red_latch = 1;
    red.set(0);
    // The count is already raised here, so the eleventh press is answered and the twelfth is
    // cleared in silence.
    if (t.red_count <= kLastAcknowledged) sound::play("sound\\talvorn\\767\\tx\\check.wav");
  }
  if (t.red_latch == 1 && red.get() == 0 && in_check_phases()) t.red_latch = 0;
}

// --- Taxi flaps. A branch that ends after the crew has moved on leaves the phase alone.
void flaps_set_phase() {
  // Set ahead of the phase test, so the speed watch starts even when the phase is left alone. On
  // the flaps 5 branch this is where the watch begins; flaps 15 starts it with the lever.
  st.taxi.speed_watch = 1;
  const i32 m = owned.mode;
  // The call for flaps has already set 71, so green 2 to 7 can be worked through while the branch
  // is still counting. Without this test a crew already in the review at 50 would be thrown back
  // to 71.
  if (m == kReviewPhase || m == kBeforeTakeoffPhase || m == kSeatCabinPhase || m >= kRtoBriefingPhase) return;
  owned.mode = kControlCheckPhase;
}
void flaps15_lever() {
  key_event(kFlapsDetent15, 0);
  st.taxi.speed_watch = 1;
  st.taxi.taxi_announcement = 1;
}
void flaps5_lever() {
  key_event(kFlapsDetent5, 0);
  st.taxi.taxi_announcement = 1;
}
constexpr Timed<Act> kFlaps15Branch[] = {
    at(50, call(flaps15_lever)),
    at(350, say("sound\\talvorn\\767\\tx\\f15set.wav")),
    at(350, call(flaps_set_phase)),
};
constexpr Timed<Act> kFlaps5Branch[] = {
    at(50, call(flaps5_lever)),
    at(230, say("sound\\talvorn\\767\\tx\\f5set.wav")),
    at(230, call(flaps_set_phase)),
};

void taxi_flaps() {
  TaxiState& t = st.taxi;
  // Green is not cleared here; the phase change and flaps_called keep the call from repeating.
  // With a flap value other than 0 or 1 nothing is latched, and the next update tries again.
  if (t.flaps_called == 0 && green.get() == 1 && owned.mode == kTaxiPhase) {
    if (owned.flap == kFlaps15) {
      sound::play("sound\\talvorn\\767\\tx\\f15.wav");
      owned.mode = kControlCheckPhase;
      start_once(t.flaps15, true);
      t.flaps_called = 1;
    } else if (owned.flap == kFlaps5) {
      sound::play("sound\\talvorn\\767\\tx\\f5.wav");
      owned.mode = kControlCheckPhase;
      start_once(t.flaps5, true);
      t.flaps_called = 1;
    }
  }
  tick(kFlaps15Branch, t.flaps15, Pace::EveryTick);
  tick(kFlaps5Branch, t.flaps5, Pace::EveryTick);
}

// --- Flight-control check: the captain's rudder, then the first officer's yoke.
constexpr Phrase kReady{"sound\\talvorn\\767\\tx\\rdycontrols.wav"};
constexpr Phrase kRudderLeft{"sound\\talvorn\\767\\tx\\rudderleft.wav"};
constexpr Phrase kCentre{"sound\\talvorn\\767\\tx\\cent.wav"};
constexpr Phrase kRudderRight{"sound\\talvorn\\767\\tx\\rudderright.wav"};

constexpr CountedStep kControlCheck[] = {
    {2, say_step<&kReady>, true},
    {3, say_step<&kRudderLeft>, true},
    {4, say_step<&kCentre>, true},
    {5, say_step<&kRudderRight>, true},
    {6, say_step<&kCentre>, true},
    {7,
     [] {
       sound::play("sound\\talvorn\\767\\tx\\aileronright.wav");
       // The sweep is run later in the same update, so its tick 1 falls in the update that speaks
       // this line.
       st.taxi.sweep = 1;
       owned.mode = kReviewPhase;
       return true;
     },
     true},
};
static_assert(std::size(kControlCheck) == std::size(TaxiState{}.control_done));

// --- The first officer's sweep: aileron right, left, centre; elevator up, down, centre. The
// windows see the yoke as it stood at the end of the previous tick.
bool aileron_right() { return st.taxi.aileron > 0; }
bool aileron_left() { return st.taxi.aileron < 0; }
bool elevator_up() { return st.taxi.elevator > 0; }
bool elevator_down() { return st.taxi.elevator < 0; }

void end_sweep() {
  TaxiState& t = st.taxi;
  key_event(kElevatorCentre, 0);
  // This runs from inside the window table, and the caller tests sweep again afterwards, so
  // clearing it also stops the callouts for the rest of that call.
  t.sweep = 0;
  t.sweep_ticks = 0;
  t.sweep_done = 0;
  t.said_right = t.said_left = t.said_up = t.said_down = 0;
  sound::play("sound\\talvorn\\767\\tx\\cent1.wav");
  start_once(t.post_check, true);
}

using windows::each_tick;
using windows::once;
// Each axis is driven out by plain repeated keys and brought back by the opposite key, sent only
// while the yoke is still on the far side: after the right deflection, a reading of 3 gets another
// left key and a reading of 0 gets none, so the return does not swing past centre. The aileron
// centre key then takes out what is left; for the elevator end_sweep sends it.
constexpr windows::Window<Act> kSweep[] = {
    each_tick(11, 34, key(kAileronUp)),
    each_tick(51, 69, key(kAileronDown).when(aileron_right)),
    once(76, 89, say("sound\\talvorn\\767\\tx\\cent1.wav")),
    each_tick(91, 119, key(kAileronDown)),
    each_tick(141, 154, key(kAileronUp).when(aileron_left)),
    each_tick(161, 169, key(kAileronCentre)),
    once(176, 184, say("sound\\talvorn\\767\\tx\\cent1.wav")),
    each_tick(191, 234, key(kElevatorUp)),
    each_tick(241, 259, key(kElevatorDown).when(elevator_up)),
    once(271, 284, say("sound\\talvorn\\767\\tx\\cent1.wav")),
    each_tick(296, 349, key(kElevatorDown)),
    each_tick(361, 384, key(kElevatorUp).when(elevator_down)),
    once(386, windows::kOnwards, call(end_sweep)),
};

void callout(i32& said, bool when, Phrase phrase) {
  if (!when || said != 0) return;
  sound::play(phrase);
  said = 1;
}

void first_officer_sweep() {
  TaxiState& t = st.taxi;
  if (t.sweep == 1) {
    ++t.sweep_ticks;
    windows::run(kSweep, t.sweep_ticks, t.sweep_done);
  }
  // Read after the windows have run, so their conditions see the previous values. The cast drops
  // the fraction: 0.285 becomes 28, which is not beyond 28 and stays silent, and 0.008 becomes 0,
  // which the windows take as centred.
  t.aileron = static_cast<i32>(tok_784.value() * 100);
  t.elevator = static_cast<i32>(tok_782.value() * 100);
  if (t.sweep == 1) {
    callout(t.said_right, t.aileron > kCalloutBeyond, "sound\\talvorn\\767\\tx\\fright.wav");
    callout(t.said_left, t.aileron < -kCalloutBeyond, "sound\\talvorn\\767\\tx\\fleft.wav");
    // Up waits for left to have been called, and down for up, so an early elevator movement cannot
    // be called out of turn.
    callout(t.said_up, t.said_left != 0 && t.elevator > kCalloutBeyond, "sound\\talvorn\\767\\tx\\fup.wav");
    callout(t.said_down, t.said_up != 0 && t.elevator < -kCalloutBeyond, "sound\\talvorn\\767\\tx\\fdown.wav");
  }
}

constexpr Timed<Act> kPostCheck[] = {at(180, command(cmd::selector_315, 1))};

// --- Takeoff review, by departure.
constexpr Phrase kReviews[] = {
    "sound\\talvorn\\767\\toreview\\generic.wav", "sound\\talvorn\\767\\toreview\\ksfo.wav",
    "sound\\talvorn\\767\\toreview\\klax.wav",    "sound\\talvorn\\767\\toreview\\kbos.wav",
    "sound\\talvorn\\767\\toreview\\egll.wav",    "sound\\talvorn\\767\\toreview\\egcc.wav",
    "sound\\talvorn\\767\\toreview\\eham.wav",    "sound\\talvorn\\767\\toreview\\eddf.wav",
    "sound\\talvorn\\767\\toreview\\yssy.wav",
};
constexpr i32 kReviewGreen = 8;

void takeoff_review() {
  TaxiState& t = st.taxi;
  const i32 sid = owned.sid;
  // An index outside 0 to 8 plays nothing and leaves reviewed at 0, so the phase also stays at 50
  // and the checklist does not open.
  if (green.get() == kReviewGreen && owned.mode == kReviewPhase && t.reviewed == 0 && sid >= 0 &&
      sid < static_cast<i32>(std::size(kReviews))) {
    sound::play(kReviews[sid]);
    t.reviewed = 1;
  }
  // This follows in the same call that started the review, without waiting for the sound to end.
  // Its own latch matters because green may stay at 8: without it the phase would be forced back
  // to 60 on each update.
  if (green.get() == kReviewGreen && t.reviewed == 1 && t.review_phase_set == 0) {
    owned.mode = kBeforeTakeoffPhase;
    t.review_phase_set = 1;
  }
}

// --- The cabin: asked to take their seats one update after the checklist, seated on green 14.
constexpr i32 kCabinSeatedGreen = 14;

// Tests only the last slot, the one for green 13; the earlier lines are not looked at.
bool checklist_complete() { return st.taxi.checklist_done[std::size(st.taxi.checklist_done) - 1] != 0; }

void seat_the_cabin() {
  TaxiState& t = st.taxi;
  if (checklist_complete() && t.cabin_step == 0) {
    // Green 13 leaves the phase at 91, and this function runs before the checklist in an update,
    // so the next update pulls it back to 70. Only green 14 then sets 91 again; cabin_step keeps
    // this from happening twice.
    owned.mode = kSeatCabinPhase;
    t.cabin_step = 1;
  }
  if (green.get() == kCabinSeatedGreen && t.cabin_step == 1 && owned.mode == kSeatCabinPhase) {
    sound::play("sound\\talvorn\\767\\misc\\cabinseat.wav");
    t.cabin_step = 2;
    green.set(0);
    red.set(0);
    t.speed_watch = 0;
    owned.mode = kRtoBriefingPhase;
  }
}

void taxi_speed_warning() {
  TaxiState& t = st.taxi;
  // The token must exceed 17.5, since 2 * 17.5 is exactly 35 and does not count. While another
  // sound plays the warning is put off, not lost, because speed_warned stays 0.
  if (t.speed_watch == 1 && sound::silent() && on_ground() && 2 * tok_832.value() > kTaxiSpeedLimit &&
      tok_11.value() == 0.0 && t.speed_warned == 0) {
    sound::play("sound\\talvorn\\767\\misc\\taxifast.wav");
    t.speed_warned = 1;
  }
}

// --- Before-takeoff checklist, green 9 to 13.
constexpr Phrase kBt1{"sound\\talvorn\\767\\bt\\1.wav"};
constexpr Phrase kBt3{"sound\\talvorn\\767\\bt\\3.wav"};
void cabin_secure() { cstate.set(1); }
constexpr Timed<Act> kCabinReport[] = {
    at(80, say("sound\\talvorn\\767\\fo\\cabinsecure.wav")),
    at(240, call(cabin_secure)),
};

constexpr CountedStep kBeforeTakeoff[] = {
    {9, say_step<&kBt1>, true},
    {10,
     [] {
       // Any other flap value says nothing, but the step still returns true; the packs line below
       // works the same way.
       if (owned.flap == 1) sound::play("sound\\talvorn\\767\\bt\\2a5.wav");
       if (owned.flap == 0) sound::play("sound\\talvorn\\767\\bt\\2a15.wav");
       return true;
     },
     true},
    {11, say_step<&kBt3>, true},
    {12,
     [] {
       if (owned.packs == 0) sound::play("sound\\talvorn\\767\\bt\\4aon.wav");
       if (owned.packs == 1) sound::play("sound\\talvorn\\767\\bt\\4aoff.wav");
       return true;
     },
     true},
    {13,
     [] {
       sound::play("sound\\talvorn\\767\\bt\\5.wav");
       start_once(st.taxi.cabin_report, true);
       owned.mode = kRtoBriefingPhase;
       return true;
     },
     true},
};
static_assert(std::size(kBeforeTakeoff) == std::size(TaxiState{}.checklist_done));

}  // namespace

void taxi_announcement() {
  TaxiState& t = st.taxi;
  // The lever's flag stays set, so the announcement waits until all these conditions hold
  // together.
  if (t.taxi_announcement == 1 && aircraft::read(field::cabin_announcements) != 0 && on_ground() &&
      owned.mode < kRtoBriefingPhase && t.announced == 0) {
    sound::play("sound\\talvorn\\767\\pa\\taxi.wav");
    t.announced = 1;
  }
}

void taxi_check_review_cabin() {
  TaxiState& t = st.taxi;
  acknowledge_red();
  taxi_flaps();
  if (owned.mode == kControlCheckPhase) run_counted_step(kControlCheck, green.get(), t.control_done);
  first_officer_sweep();
  tick(kPostCheck, t.post_check, Pace::EveryTick);
  takeoff_review();
  seat_the_cabin();
  taxi_speed_warning();
}

void before_takeoff_checklist() {
  TaxiState& t = st.taxi;
  if (owned.mode == kBeforeTakeoffPhase) run_counted_step(kBeforeTakeoff, green.get(), t.checklist_done);
  // Kept outside the phase test because green 13 starts this report and leaves phase 60 in the
  // same step; inside it, the report would stop before its first entry at 80.
  tick(kCabinReport, t.cabin_report, Pace::EveryTick);
}

}  // namespace talvorn::mivra13
