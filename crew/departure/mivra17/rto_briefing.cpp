// The RTO briefing and the before-takeoff actions. In RTO BRIEF the captain gives the briefing
// with green (once per load), or at any time before takeoff with the page's RTO button; the
// crew phase becomes TAKEOFF and the first officer works through the lights, switches and, for
// a packs-off takeoff, the packs and the pressurisation setting. The first action moves the
// crew to phase 110, where the takeoff waits for the captain.
#include "crew/departure/mivra17/rto_briefing.h"

#include "crew/departure/mivra17/page.h"
#include "crew/departure/mivra17/state.h"
#include "framework/aircraft_commands.h"
#include "framework/aircraft_fields.h"
#include "framework/presence.h"

namespace talvorn::mivra17 {
namespace {

namespace cmd = aircraft::cmd;
using schedule::at;
using schedule::call;
using schedule::command;
using schedule::ending;
using schedule::then;

void start_actions() { schedule::start(st.rto.actions, true); }
void enter_takeoff_phase() { mode.set(kTakeoffPhase); }
void clear_answers() {
  green.set(0);
  red.set(0);
}
void cabin_secure() { cstate.set(1); }

// The briefing on green, counted from the press.
constexpr schedule::Timed<schedule::Act> kBriefing[] = {
    then(5, call(&play_wind_line)),
    then(10, call(&start_actions)),
    then(20, command(cmd::sequence_begin, 0)),
    then(20, call(&enter_takeoff_phase)),
    then(30, call(&clear_answers)),
    ending(then(40, call(&cabin_secure))),
};

bool packs_off_takeoff() { return packs.get() == 1; }
void enter_roll_phase() { mode.set(kRollPhase); }
void start_adjustment() { schedule::start(st.rto.adjustment, true); }

// Each action waits for the one before; the packs-off ones wait for a packs-off takeoff.
constexpr schedule::Timed<schedule::Act> kActions[] = {
    then(80, command(cmd::before_takeoff_first, 1)),
    then(80, call(&enter_roll_phase)),
    then(100, command(cmd::light_44, 1)),
    then(120, command(cmd::light_43, 1)),
    then(140, command(cmd::three_position_180, 2)),
    then(160, command(cmd::three_position_191, 2)),
    then(180, command(cmd::pack_left, 0).when(&packs_off_takeoff)),
    then(200, command(cmd::pack_right, 0).when(&packs_off_takeoff)),
    then(230, command(cmd::packs_item_366, 2).when(&packs_off_takeoff)),
    ending(then(260, call(&start_adjustment).when(&packs_off_takeoff))),
};

// The pressurisation setting for a packs-off takeoff: down to 67 from above 68 in one go.
bool setting_above_68() { return aircraft::read(aircraft::field::packs_off_setting) > 68; }
bool setting_at_most_67() { return aircraft::read(aircraft::field::packs_off_setting) <= 67; }

constexpr schedule::Timed<schedule::Act> kAdjustment[] = {
    at(0, command(cmd::packs_setting_up, 1).times(12).when(&setting_above_68)),
    ending(at(0, command(cmd::packs_setting_down, 0).times(10).when(&setting_at_most_67))),
};

bool actions_count() {
  const i32 m = mode.get();
  return m == kTakeoffPhase || m == kRollPhase;
}

}  // namespace

void rto_briefing_on_green() {
  if (schedule::start_once(st.rto.briefing, green.get() == 1 && mode.get() == kRtoBriefPhase)) clear_answers();
  schedule::tick(kBriefing, st.rto.briefing, schedule::Pace::EveryTick);
}

void before_takeoff_actions() {
  schedule::tick(kActions, st.rto.actions, schedule::Pace::WhileRunning, actions_count());
  schedule::tick(kAdjustment, st.rto.adjustment, schedule::Pace::EveryTick);
}

// Before the briefing was given on green, and before the takeoff roll, the button gives the
// briefing at once; it may be given again. Once the roll phase is reached it would send the
// crew back to TAKEOFF and lose the climb-out, so then, as after the green briefing, the
// button only takes the field altitude.
abi::i32 GAUGE_STDCALL rto_button(const abi::MousePosition*, abi::u32) {
  const bool briefed = st.rto.briefing.started != 0;
  if (!briefed && mode.get() < kRollPhase && glass.get() == kHubPresenceMarker && tok_368.value() == 1) {
    play_wind_line();
    mode.set(kTakeoffPhase);
    start_actions();
    clear_answers();
    aircraft::command(cmd::sequence_begin, 0);
    cabin_secure();
  }
  store_field_altitude();
  return 0;
}

}  // namespace talvorn::mivra17
