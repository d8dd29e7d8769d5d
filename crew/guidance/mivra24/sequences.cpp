// The first officer's timed tasks: after the button's phrase, the switches the first officer
// works, each so many updates after the click, in the order of its table. A click while a task
// runs starts nothing; once its last step has acted the next click runs it again.
#include "crew/guidance/mivra24/state.h"
#include "framework/aircraft.h"
#include "framework/aircraft_fields.h"

namespace talvorn::mivra24 {
namespace {

using schedule::Act;
using schedule::call;
using schedule::command;
using schedule::ending;
using schedule::then;
using schedule::Timed;

constexpr Phrase kChime = "sound\\talvorn\\767\\misc\\chime.wav";
constexpr u32 kTurbulenceWindow = 28000;

// The wing anti-ice switch goes to the other side; while it reads neither the first officer
// keeps waiting.
bool wing_anti_ice_readable() {
  const i32 wai = aircraft::read(aircraft::field::wing_anti_ice);
  return wai == 0 || wai == 1;
}
i32 wing_anti_ice_switched() { return aircraft::read(aircraft::field::wing_anti_ice) == 0 ? 1 : 0; }

// The belts on AUTO again: the cabin is no longer reported secure.
void cabin_unsecured() { cstate.set(0); }

const Timed<Act> kPacksOn[] = {
    then(50, command(353, 1)),
    then(80, command(366, 1)),
    ending(then(120, command(352, 1))),
};
const Timed<Act> kClimbThrustSet[] = {
    ending(then(40, command(83, 1))),
};
const Timed<Act> kSpeedsDeleted[] = {
    then(40, command(117, 1)),  then(60, command(169, 1)),  then(80, command(167, 1)),
    then(100, command(104, 1)), then(120, command(167, 1)), then(140, command(103, 1)),
    ending(then(160, command(127, 1))),
};
const Timed<Act> kEngineAntiIceOnSet[] = {
    then(50, command(256, 1)),
    ending(then(90, command(255, 1))),
};
const Timed<Act> kEngineAntiIceOffSet[] = {
    then(50, command(256, 0)),
    ending(then(90, command(255, 0))),
};
const Timed<Act> kWingAntiIceSwitched[] = {
    ending(then(80, command(254, 0).value_from(&wing_anti_ice_switched).when(&wing_anti_ice_readable))),
};
const Timed<Act> kBeltsAutoSet[] = {
    then(70, command(512, 1)),
    ending(then(110, call(&cabin_unsecured))),
};
const Timed<Act> kBeltsOnSet[] = {
    ending(then(70, command(512, 2))),
};
const Timed<Act> kTurbulenceOnSet[] = {
    then(90, command(512, 2)),
    then(260, schedule::say(kChime)),
    ending(then(280, schedule::open(kTurbulenceWindow))),
};
const Timed<Act> kTurbulenceOffSet[] = {
    ending(then(90, command(512, 1))),
};
const Timed<Act> kRawDataSelected[] = {
    ending(then(40, command(74, 1))),
};
const Timed<Act> kTerminated[] = {
    then(50, schedule::say("sound\\talvorn\\767\\misc\\foterm.wav")),
    then(70, command(239, 1).times(2)),
    then(90, command(241, 1).times(2)),
    then(110, command(243, 1).times(2)),
    then(176, command(508, 0)),
    then(230, command(250, 0)),
    then(250, command(251, 0)),
    then(270, command(252, 0)),
    then(290, command(253, 0)),
    then(320, command(257, 0)),
    then(340, command(258, 0)),
    then(390, command(352, 0)),
    then(410, command(353, 0)),
    then(590, command(202, 0)),
    ending(then(680, command(200, 1))),
};
// Alongside the first termination of a load only.
const Timed<Act> kTerminatedOnce[] = {
    then(430, command(357, 0)),
    then(460, command(359, 0)),
    then(640, command(33, 0)),
    ending(then(640, schedule::key(0x10209, 0))),
};

// The first officer says the raw data shows, once it does and nothing else is being said.
constexpr i32 kRawDataCheckAfter = 120;
bool raw_data_confirmable() { return st.raw_data_shown == 1 && sound::status() == 0; }
const Timed<Act> kRawDataChecked[] = {
    ending(then(kRawDataCheckAfter, schedule::say("sound\\talvorn\\767\\focon\\good.wav").when(&raw_data_confirmable))),
};

template <std::size_t N>
void run(const Timed<Act> (&table)[N], Sequence s) {
  schedule::tick(table, st.sequence[s], schedule::Pace::EveryTick);
}

}  // namespace

void start(Sequence s) { schedule::start(st.sequence[s], true); }

void start_termination() {
  start(kTermination);
  schedule::start_once(st.termination_once, true);
}

void start_raw_data() {
  start(kRawDataCommand);
  schedule::start(st.raw_data_check, true);
}

void keep_raw_data_display(double token_46) { st.raw_data_shown = token_46 >= 128.0 ? 1 : 0; }

void run_raw_data() {
  run(kRawDataSelected, kRawDataCommand);
  schedule::tick(kRawDataChecked, st.raw_data_check, schedule::Pace::EveryTick);
}
void run_packs() { run(kPacksOn, kPacks); }
void run_climb_thrust() { run(kClimbThrustSet, kClimbThrust); }
void run_speeds() { run(kSpeedsDeleted, kSpeeds); }
void run_engine_anti_ice() {
  run(kEngineAntiIceOnSet, kEngineAntiIceOn);
  run(kEngineAntiIceOffSet, kEngineAntiIceOff);
}
void run_wing_anti_ice() { run(kWingAntiIceSwitched, kWingAntiIce); }
void run_belts() {
  run(kBeltsAutoSet, kBeltsAuto);
  run(kBeltsOnSet, kBeltsOn);
}
void run_turbulence() {
  run(kTurbulenceOnSet, kTurbulenceOn);
  run(kTurbulenceOffSet, kTurbulenceOff);
}
void run_termination() {
  run(kTerminated, kTermination);
  schedule::tick(kTerminatedOnce, st.termination_once, schedule::Pace::EveryTick);
}

}  // namespace talvorn::mivra24
