// The first officer's cockpit setup: from 28 minutes before departure he works through the
// overhead and the pedestal on a fixed schedule of about a minute and a half of running time.
// Nothing of it moves while the crew is paused.
#include "crew/ground/mivra13/state.h"
#include "crew/ground/mivra13/timeline.h"
#include "framework/aircraft_commands.h"
#include "framework/aircraft_fields.h"
#include "framework/key_events.h"
#include "framework/schedule.h"

namespace talvorn::mivra13 {
namespace {

using namespace schedule;
namespace cmd = aircraft::cmd;
namespace field = aircraft::field;

constexpr i32 kStartsBelow = 28;  // minutes on the departure clock
constexpr i32 kPhaseStarting = 2, kPhaseSetup = 13, kPhaseFinished = 4;
constexpr u32 kSetupKeyEvent = keys::cockpit_setup;

// After N running ticks. The three switch checks go on the first tick past their time on which
// the switch reads 0, or never (the setup ends without them). From 700 on each item waits for the one before it; 920 and 935
// are a second chain of their own, kept at the end of the table so that each chained item
// follows the item written above it.
constexpr Timed<Act> kCockpitSetup[] = {
    at(10, command(cmd::item_33, 1)),
    at(100, command(240, 1).times(2).if_zero(field::setup_switch_a)),
    at(115, command(242, 1).times(2).if_zero(field::setup_switch_b)),
    at(130, command(244, 1).times(2).if_zero(field::setup_switch_c)),
    at(400, command(169, 1)),
    at(430, command(113, 1)),
    at(460, command(107, 1)),
    at(490, command(111, 1)),
    at(530, command(114, 1)),
    at(700, command(376, 0)),
    then(720, command(375, 10072)),
    then(760, command(cmd::item_508, 1)),
    then(765, command(302, 1)),
    then(780, command(303, 1)),
    then(1100, command(250, 1)),
    then(1115, command(251, 1)),
    then(1130, command(253, 1)),
    then(1145, command(252, 1)),
    then(1215, command(377, 10072)),
    then(1230, command(cmd::seatbelt_selector, 2)),
    then(1400, say("sound\\talvorn\\767\\misc\\fooxygen.wav")),
    then(1530, key(kSetupKeyEvent)),
    ending(then(1600, say("sound\\talvorn\\767\\fo\\setupfin.wav"))),
    at(920, command(257, 1)),
    then(935, command(258, 1)),
};

}  // namespace

bool cockpit_setup_running() { return st.timeline.cockpit_setup.running != 0; }

void cockpit_setup() {
  schedule::Timeline& setup = st.timeline.cockpit_setup;
  if (start_once(setup, st.deptime < kStartsBelow && st.deptime > 1 && owned.mode != 0)) owned.mode = kPhaseStarting;
  // Paused, the schedule stands still altogether: its counter, and the switch checks and chained
  // items already due.
  if (st.crewrun == 1 && tick(kCockpitSetup, setup, Pace::WhileRunning, true)) {
    owned.mode = kPhaseFinished;  // "setup finished": the preflight phase
  } else if (setup.running != 0) {
    owned.mode = kPhaseSetup;
  }
}

}  // namespace talvorn::mivra13
