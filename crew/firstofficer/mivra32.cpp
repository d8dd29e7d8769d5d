// The first officer's takeoff (window 21000): the first officer flies the takeoff while the
// captain monitors, making the monitoring calls by clicking the step button. The first officer
// rotates the aircraft, makes the pilot-flying calls of the climb-out and hands the flight back
// in the climb (phase 9000), or at once when the captain answers NO to the release question.
//
// Each update runs, in this order: the two button texts, the captain's calls with their timed
// follow-ups, the rotation, and the first officer's calls, which keep this update's flap lever
// detent for the confirmations of the next.
#include "framework/aircraft_commands.h"
#include "framework/aircraft_fields.h"
#include "framework/flow_steps.h"
#include "framework/key_events.h"
#include "framework/ladder.h"
#include "framework/module.h"
#include "framework/schedule.h"
#include "framework/steps.h"

namespace talvorn {
namespace {

constexpr u32 kWindow = 21000;
constexpr i32 kTakeoff = 9800, kClimb = 9000;
constexpr u32 kPitchInput = keys::pitch_input;  // the first officer's pull at rotation
constexpr u32 kPitchStep = keys::elevator_centre;   // the pitch steps that follow it

SharedVariable mode{"mode"}, flap{"flap"}, cstate{"cstate"};
SharedVariable* const kConnected[] = {&mode, &flap, &cstate};

Token tok_74{74};    // altitude, feet
Token tok_60{60};    // on the ground: 1
Token tok_61{61};    // airspeed, knots
Token tok_78{78};    // pitch, degrees, negative nose up
Token tok_331{331};  // gear, 0 = up
Token tok_329{329};  // flap handle, 0 = up
Token* const kTokens[] = {&tok_74, &tok_60, &tok_61, &tok_78, &tok_331, &tok_329};

struct State {
  i32 steps;           // clicks of the step button
  i32 lnav;            // roll mode the first officer calls: 0 HDG, 1 LNAV
  i32 flow;            // 0 to 7, advanced by the captain's calls in order
  i32 field_altitude;  // altitude at the first call, feet
  i32 pitch;           // this update's pitch, degrees
  i32 previous_detent;
  i32 calls_done[10];
  Step thrust, n1;     // the timed follow-ups of the first two calls
  i32 rotated;
  u32 pitch_steps_done;
  Step gear, roll_mode, at_1000, flaps5, flaps1, flaps_up, flaps5_set, flaps1_set, flaps_up_set, after_takeoff;
};
State st;

void first_draw_reset() { st = State{}; }

bool lit() { return aircraft::read(aircraft::field::panel_lighting) == 1; }
i32 vref() { return aircraft::read(aircraft::field::vref); }

// --- The captain's calls --------------------------------------------------------------------

bool take_control() {
  sound::play("sound\\talvorn\\767\\fot\\control.wav");
  st.flow = 1;
  mode.set(kTakeoff);
  st.field_altitude = static_cast<i32>(tok_74.value());
  aircraft::command(aircraft::cmd::sequence_begin, 0);
  st.thrust.counting = 1;
  return true;
}

bool stabilised() {
  sound::play("sound\\talvorn\\767\\fot\\stab.wav");
  st.flow = 2;
  st.n1.counting = 1;
  return true;
}

// A call that only moves the flow on.
template <const Phrase& Said, i32 Next>
bool call() {
  sound::play(Said);
  st.flow = Next;
  return true;
}

template <const Phrase& Said>
bool say() {
  sound::play(Said);
  return true;
}

bool release() {
  sound::play("sound\\talvorn\\767\\fot\\relyes.wav");
  close_window(kWindow);
  mode.set(kClimb);
  return true;
}

constexpr Phrase kThrustSet = "sound\\talvorn\\767\\fot\\thrustset.wav";
constexpr Phrase k80Knots = "sound\\talvorn\\767\\fot\\80knots.wav";
constexpr Phrase kV1 = "sound\\talvorn\\767\\fot\\v1.wav";
constexpr Phrase kVr = "sound\\talvorn\\767\\fot\\vr.wav";
constexpr Phrase kPositiveRate = "sound\\talvorn\\767\\fot\\posrate.wav";
constexpr Phrase kAfterTakeoff1 = "sound\\talvorn\\767\\fot\\atc1.wav";
constexpr Phrase kAfterTakeoff2 = "sound\\talvorn\\767\\fot\\atc2.wav";

// A call acts once its click has come and the flow is in its state; clicks ahead are caught up
// in order. The second after-takeoff line follows the first by its place in the table.
constexpr FlowStep kCalls[] = {
    {1, 0, &take_control},
    {2, 1, &stabilised},
    {3, 2, &call<kThrustSet, 3>},
    {4, 3, &call<k80Knots, 4>},
    {5, 4, &call<kV1, 5>},
    {6, 5, &call<kVr, 6>},
    {7, 6, &call<kPositiveRate, 7>},
    {8, kAnyState, &say<kAfterTakeoff1>},
    {9, kAnyState, &say<kAfterTakeoff2>},
    {10, kAnyState, &release},
};
static_assert(sizeof kCalls / sizeof kCalls[0] == sizeof State{}.calls_done / sizeof(i32));

constexpr i32 kThrustAfter = 100;  // "set 60" once the thrust has been coming up this long
constexpr i32 kN1After = 41;

void captains_calls() {
  run_flow_steps(kCalls, Reach::AtLeast, st.steps, st.flow, st.calls_done);
  if (counted_past(st.thrust, kThrustAfter)) sound::play("sound\\talvorn\\767\\fot\\set60.wav");
  if (counted_past(st.n1, kN1After)) aircraft::command(aircraft::cmd::n1, 1);
}

// --- Rotation -------------------------------------------------------------------------------

constexpr u32 neg(i32 v) { return static_cast<u32>(v); }

using schedule::key;
// Each once, tested in this order on every update; a pitch that jumps passes several at once.
constexpr ladder::Rung<schedule::Act> kPitchSteps[] = {
    {-21, key(kPitchStep, 6000)},       {-20, key(kPitchStep, 4000)},       {-19, key(kPitchStep, 0)},
    {-18, key(kPitchStep, neg(-2000))}, {-14, key(kPitchStep, neg(-4000))}, {-14, key(kPitchStep, neg(-4000))},
    {-13, key(kPitchStep, neg(-6000))},
};

void rotate() {
  st.pitch = static_cast<i32>(tok_78.value());
  if (st.flow >= 6 && st.rotated == 0) {
    key_event(kPitchInput, neg(-10000));
    st.rotated = 1;
  }
  if (st.rotated != 0) ladder::climb(kPitchSteps, st.pitch, st.pitch_steps_done);
}

// --- The first officer's calls --------------------------------------------------------------

void first_officers_calls() {
  const bool climbing = tok_60.value() == 0.0 && mode.get() == kTakeoff;
  const double altitude = tok_74.value(), speed = tok_61.value();
  const double field = st.field_altitude;
  const i32 v = vref();
  const bool flaps15_takeoff = flap.get() == 0;

  say_once(st.gear, tok_331.value() == 0.0 && st.flow >= 2, "sound\\talvorn\\767\\fot\\gearupca.wav", false);
  if (climbing && altitude > field + 400) {
    if (st.lnav == 0) say_once(st.roll_mode, true, "sound\\talvorn\\767\\fot\\hdg.wav", false);
    else say_once(st.roll_mode, true, "sound\\talvorn\\767\\fot\\lnav.wav", false);
  }
  say_once(st.at_1000, climbing && altitude > field + 1000, "sound\\talvorn\\767\\fot\\fo1000.wav", false);
  say_once(st.flaps5, climbing && flaps15_takeoff && speed > v + 20 && altitude > field + 1500,
           "sound\\talvorn\\767\\fot\\f5.wav", false);
  say_once(st.flaps1, climbing && speed > v + 40 && altitude > field + 1800, "sound\\talvorn\\767\\fot\\f1.wav", false);
  say_once(st.flaps_up, climbing && speed > v + 60 && altitude > field + 2200, "sound\\talvorn\\767\\fot\\fin.wav",
           false);
  say_once(st.flaps5_set, climbing && st.previous_detent == 2 && flaps15_takeoff, "sound\\talvorn\\767\\fot\\f5ca.wav",
           false);
  say_once(st.flaps1_set, climbing && st.previous_detent == 1, "sound\\talvorn\\767\\fot\\f1ca.wav", false);
  say_once(st.flaps_up_set, climbing && st.previous_detent == 0, "sound\\talvorn\\767\\fot\\finca.wav", false);
  say_once(st.after_takeoff, climbing && altitude > field + 1000 && tok_329.value() == 0.0,
           "sound\\talvorn\\767\\fot\\ato1.wav", false);
  st.previous_detent = aircraft::read(aircraft::field::flap_detent);
}

// --- The window -----------------------------------------------------------------------------

constexpr const char* kStepLabels[] = {"P-CTRL", "STAB", "T-SET", "80", "V1", "VR", "+ RATE", "AT - LG", "AT - FL", "YES"};

double GAUGE_STDCALL step_label(abi::ElementHeader* e) {
  const bool listed = st.steps >= 0 && st.steps < i32(sizeof kStepLabels / sizeof kStepLabels[0]);
  print(e, "%s", listed ? kStepLabels[st.steps] : "");
  show_lit_if(e, lit());
  return 0;
}

// The roll mode the first officer will call; after the 1000-ft call it gives way to the
// release question, answered NO on this button.
double GAUGE_STDCALL roll_mode_text(abi::ElementHeader* e) {
  print(e, "%s", st.steps == 9 ? "NO" : st.lnav != 0 ? "LNAV" : "HDG");
  if (st.at_1000.done != 0 && st.steps <= 8) hide(e);
  else show_lit_if(e, lit());
  return 0;
}

constexpr TextLook kStepLook{19, 43, 96, 18, 0xFFFFFF, "Arial", 400};
constexpr TextLook kRollModeLook{130, 42, 72, 18, 0xFFFFFF, "Arial", 400};

// The element chain, in update order; each element names the one after it.
extern Text e01_step_label, e02_roll_mode, e03_captains_calls, e04_rotation, e05_first_officers_calls;
StaticPicture background{0x1100, &e01_step_label.h};
Text e01_step_label{kStepLook, &step_label, &e02_roll_mode.h};
Text e02_roll_mode{kRollModeLook, &roll_mode_text, &e03_captains_calls.h};
Text e03_captains_calls{tick_look(0, 0), &tick_element<captains_calls>, &e04_rotation.h};
Text e04_rotation{tick_look(0, 0), &tick_element<rotate>, &e05_first_officers_calls.h};
Text e05_first_officers_calls{tick_look(0, 0), &tick_element<first_officers_calls>, nullptr};

abi::i32 GAUGE_STDCALL step(const abi::MousePosition*, abi::u32) {
  ++st.steps;
  cstate.set(1);
  return 0;
}

abi::i32 GAUGE_STDCALL roll_mode(const abi::MousePosition*, abi::u32) {
  st.lnav = st.lnav == 0 ? 1 : 0;
  if (st.steps > 8) {
    sound::play("sound\\talvorn\\767\\fot\\releaseno.wav");
    close_window(kWindow);
    mode.set(kClimb);
  }
  return 0;
}

const abi::MouseRect kMouse[] = {
    mouse_parent(),
    mouse_area(19, 38, 96, 28, &step),
    mouse_area(130, 37, 72, 28, &roll_mode),
    mouse_area(52, 5, 113, 27, &close_on_click<kWindow>),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

const GaugeModule kModule = {
    .owned = {},
    .connected = kConnected,
    .tokens = kTokens,
    .aircraft = &aircraft::kBinding,
    .session_at_post_install = true,
    .post_install = nullptr,
    .pre_update = nullptr,
    .first_draw_reset = &first_draw_reset,
};

}  // namespace talvorn

TALVORN_GAUGE("mivra32", &talvorn::background.h, talvorn::kMouse);
