// The first officer's missed approach: asked for on the ASA/GA button below 1000 ft of radio
// altitude, it calls the flaps for the present lever, commands the go-around item, and calls
// the gear, speed, heading and flap retraction up to the after-takeoff checklist, whose last
// two lines the captain then steps through on the step button.
//
// The missed approach makes no pitch inputs of its own: the first officer flies it on the
// autopilot, and an elevator input here would fight the go-around mode.
#include "crew/firstofficer/mivra33/state.h"
#include "framework/aircraft_commands.h"
#include "framework/aircraft_fields.h"

namespace talvorn::mivra33 {
namespace {

void go_around_item() {
  aircraft::command(aircraft::cmd::missed_approach_item, 1);
  sound::play("sound\\talvorn\\767\\mon\\gat.wav");
}
bool called_flaps20() { return st.called_flaps20 != 0; }

// The go-around item 36 updates after the request; the positive-rate call once past 170 after
// both the flaps-20 call and the go-around item.
const schedule::Timed<schedule::Act> kMissed[] = {
    schedule::at(36, schedule::call(&go_around_item)),
    schedule::then(170, schedule::say("sound\\talvorn\\767\\mon\\gpos.wav").when(&called_flaps20)),
};

// The flap call for the lever as it is when the go-around begins.
void call_flaps() {
  switch (aircraft::read(aircraft::field::flap_detent)) {
    case 4:
      sound::play("sound\\talvorn\\767\\mon\\gf20a.wav");
      st.called_flaps20 = 1;
      break;
    case 2: sound::play("sound\\talvorn\\767\\mon\\f5long.wav"); break;
    case 1: sound::play("sound\\talvorn\\767\\fot\\f1ca.wav"); break;
    case 0: sound::play("sound\\talvorn\\767\\fot\\finca.wav"); break;
    default: break;
  }
}

constexpr i32 kAfterTakeoffLines = 10;  // the next clicks give lines 11 and 12

}  // namespace

void asa_or_go_around() {
  ++st.asa;
  if (st.ga_available == 1) {
    sound::play("sound\\talvorn\\767\\mon\\ga.wav");
    st.ga_requested = 1;
  }
}

void fly_missed_approach() {
  if (st.ga_requested != 0 && st.missed_started == 0) {
    st.missed_started = 1;
    mode.set(kMissedApproach);
    schedule::start(st.missed, true);
    call_flaps();
  }
  if (st.missed_started == 0) return;
  schedule::tick(kMissed, st.missed, schedule::Pace::EveryTick);
  const double above_field = tok_74.value() - aircraft::read(aircraft::field::field_elevation);
  const double speed = tok_61.value();
  say_once(st.gear_up, tok_331.value() == 0.0, "sound\\talvorn\\767\\mon\\gearupca.wav", false);
  say_once(st.speed_call, above_field > 1000, "sound\\talvorn\\767\\mon\\vref80.wav", false);
  say_once(st.heading, above_field > 400, "sound\\talvorn\\767\\fot\\hdg.wav", false);
  say_once(st.flaps5, speed > st.vref20 && above_field > 1230, "sound\\talvorn\\767\\fot\\f5.wav", false);
  say_once(st.flaps1, speed > st.vref40 && above_field > 1800, "sound\\talvorn\\767\\fot\\f1.wav", false);
  say_once(st.flaps_up, speed > st.vref60 && above_field > 2400, "sound\\talvorn\\767\\fot\\fin.wav", false);
  if (say_once(st.after_takeoff, tok_329.value() == 0.0 && above_field > 2400, "sound\\talvorn\\767\\fot\\ato1.wav",
               false))
    st.steps = kAfterTakeoffLines;
}

}  // namespace talvorn::mivra33
