// At the gate: the shutdown items once the engines are off, the secure checklist on the
// captain's green presses, and the post-flight remark before the window of the next flight.
#include "crew/arrival/mivra26/flows.h"
#include "crew/arrival/mivra26/state.h"
#include "framework/aircraft_commands.h"
#include "framework/aircraft_fields.h"
#include "framework/counted_steps.h"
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
using schedule::open;
using schedule::then;

constexpr u32 kToggleExit = keys::toggle_aircraft_exit;
constexpr i32 kContaminatedNoFlap = 4;  // runway condition CONT -F20
constexpr u32 kNextFlightWindow = 32000;

bool engines_off() { return aircraft::read(field::state_644) == 0; }
void cabin_not_secure() { cstate.set(0); }

using Actions = schedule::Timed<schedule::Act>;
// Row 30 on its own; rows 50 to 320 and 400 to 500 one sequence; rows 340 to 380 a second one
// beside it.
constexpr Actions kShutdown[] = {
    at(30, command(cmd::item_34, 0)),
    at(50, command(279, 0)),
    then(70, command(276, 0)),
    then(90, command(280, 0)),
    then(110, command(277, 0)),
    then(110, key(keys::crew_start)),
    then(130, command(281, 0)),
    then(150, command(306, 0)),
    then(170, command(305, 0)),
    then(190, command(308, 0)),
    then(210, command(307, 0)),
    then(230, command(309, 0)),
    then(250, command(310, 0)),
    then(270, command(cmd::seatbelt_selector, 0)),
    then(300, command(357, 0)),
    then(320, command(359, 0)),
    then(400, call(&cabin_not_secure)),
    then(420, key(kToggleExit)),
    then(470, key(kToggleExit)),
    then(470, key(keys::select_2)),
    then(500, key(kToggleExit)),
    ending(then(500, key(keys::select_3))),
    at(340, command(cmd::engine_anti_ice_left, 0)),
    then(360, command(cmd::engine_anti_ice_right, 0)),
    then(380, command(cmd::wing_anti_ice, 0)),
};

void closing_remark() {
  sound::play(st.page.runway == kContaminatedNoFlap ? Phrase("sound\\talvorn\\767\\engf\\flap1.wav")
                                                    : Phrase("sound\\talvorn\\767\\engf\\how.wav"));
}
constexpr Actions kPostFlight[] = {
    at(540, call(&closing_remark)),
    ending(at(560, open(kNextFlightWindow))),
};

template <const Phrase* P>
bool secure_line() {
  if (mode.get() != kParkingPhase) return false;
  sound::play(*P);
  return true;
}
// Line 6: the engines are shut down, or the first officer's other wording while they run.
bool engines_line() {
  if (mode.get() != kParkingPhase) return false;
  sound::play(engines_off() ? Phrase("sound\\talvorn\\767\\secure\\s6.wav") : Phrase("sound\\talvorn\\767\\new\\5.wav"));
  return true;
}
bool last_line() {
  if (mode.get() != kParkingPhase) return false;
  sound::play("sound\\talvorn\\767\\secure\\s7.wav");
  schedule::start_once(st.ground.post_flight, true);
  return true;
}

constexpr Phrase kS1 = "sound\\talvorn\\767\\secure\\s1.wav", kS2 = "sound\\talvorn\\767\\secure\\s2.wav",
                 kS3 = "sound\\talvorn\\767\\secure\\s3.wav", kS4 = "sound\\talvorn\\767\\secure\\s4.wav",
                 kS5 = "sound\\talvorn\\767\\secure\\s5.wav";
constexpr CountedStep kSecure[] = {
    {20, &secure_line<&kS1>, true}, {30, &secure_line<&kS2>, true}, {40, &secure_line<&kS3>, true},
    {50, &secure_line<&kS4>, true}, {60, &secure_line<&kS5>, true}, {70, &engines_line, true},
    {80, &last_line, true},
};
static_assert(sizeof kSecure / sizeof kSecure[0] == sizeof GroundState{}.secure_done / sizeof(i32));

}  // namespace

// Needs the engines off and the aircraft on the ground; it does not wait for the APU call.
void shut_down() {
  GroundState& g = st.ground;
  schedule::tick(kShutdown, g.shutdown, schedule::Pace::EveryTick);
  schedule::start_once(g.shutdown, phase_above(19000) && engines_off() && on_ground());
}

void secure_checklist() {
  GroundState& g = st.ground;
  run_counted_step(kSecure, st.step, g.secure_done);
  schedule::tick(kPostFlight, g.post_flight, schedule::Pace::EveryTick);
}

}  // namespace talvorn::mivra26
