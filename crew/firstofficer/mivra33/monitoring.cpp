// The first officer's calls while he flies the monitored approach: gear and flaps, the
// reference speeds he sets, the radio-altitude and minimums calls and the autoland status, each
// once, from 100 updates after the captain's first click while the phase is the monitored
// approach.
#include "crew/firstofficer/mivra33/state.h"
#include "framework/aircraft_commands.h"
#include "framework/aircraft_fields.h"

namespace talvorn::mivra33 {
namespace {

constexpr double kFeetPerMetre = 3.28;
constexpr i32 kSpeedSetAfter = 61;      // the speed is set this long after its flap call
constexpr i32 kFlaps30After = 200;      // after the cabin line, at the earliest
constexpr i32 kLand3 = 4, kLand2 = 3;   // autoland status
constexpr i32 kFlaps20 = 4, kFlaps30 = 6;

void arm() { st.armed = 1; }
const schedule::Timed<schedule::Act> kArming[] = {schedule::at(100, schedule::call(&arm))};

i32 field_elevation() { return aircraft::read(aircraft::field::field_elevation); }
i32 flap_detent() { return aircraft::read(aircraft::field::flap_detent); }

void gear_and_flaps(double above_field) {
  const i32 deviation = static_cast<i32>(tok_40.value());
  if (say_once(st.gear_flaps20, above_field < 1900 && deviation >= -15 && deviation <= 15,
               "sound\\talvorn\\767\\mon\\g20.wav"))
    st.gear_call_detent = flap_detent();
  say_once(st.gear_down, tok_331.value() != 0.0, "sound\\talvorn\\767\\mon\\gdown.wav", false);
  if (flap_detent() == kFlaps20) {
    if (st.gear_call_detent == 3) say_once(st.flaps20, true, "sound\\talvorn\\767\\mon\\flap20.wav", false);
    if (st.gear_call_detent == 2) say_once(st.flaps20, true, "sound\\talvorn\\767\\mon\\flap20long.wav", false);
  }
  say_once(st.flaps30, st.flaps30_ticks > kFlaps30After && above_field < 1500 && sound::silent(),
           "sound\\talvorn\\767\\mon\\flap30.wav");
  say_once(st.flaps30_set, flap_detent() == kFlaps30, "sound\\talvorn\\767\\mon\\flap30ca.wav", false);
}

void heights() {
  const i32 r = st.radio_feet, dh = decision_height();
  say_once(st.r500, r <= 489, "sound\\talvorn\\767\\mon\\500.wav", false);
  say_once(st.r200, r <= 189 && dh == 0, "sound\\talvorn\\767\\mon\\200.wav", false);
  say_once(st.r50, r <= 39 && mode.get() != kMissedApproach, "sound\\talvorn\\767\\mon\\50.wav", false);
  say_once(st.above_minimums, dh > 0 && r < dh + 100, "sound\\talvorn\\767\\mon\\100above.wav", false);
  say_once(st.minimums, dh > 0 && r < dh, "sound\\talvorn\\767\\mon\\decide.wav", false);
}

// Armed by the first ASA click: the first status that applies, once.
void autoland_status() {
  if (st.asa == 0) return;
  const i32 status = aircraft::read(aircraft::field::autoland_status), dh = decision_height();
  if (status == kLand3 && dh == 0) say_once(st.autoland_status, true, "sound\\talvorn\\767\\mon\\asanodh.wav", false);
  if (status == kLand3 && dh == 50) say_once(st.autoland_status, true, "sound\\talvorn\\767\\mon\\asa50.wav", false);
  if (status == kLand3 && dh == 100) say_once(st.autoland_status, true, "sound\\talvorn\\767\\mon\\asa100.wav", false);
  if (status == kLand2) say_once(st.autoland_status, true, "sound\\talvorn\\767\\mon\\asal2.wav", false);
}

}  // namespace

void read_heights_and_speeds() {
  st.radio_feet = static_cast<i32>(tok_614.value() * kFeetPerMetre);
  const i32 vref = aircraft::read(aircraft::field::vref);
  st.vref5 = vref + 5;
  st.vref20 = vref + 20;
  st.vref40 = vref + 40;
  st.vref60 = vref + 60;
}

void monitor_approach() {
  schedule::tick(kArming, st.arming, schedule::Pace::EveryTick);
  if (st.flaps30_counting != 0) ++st.flaps30_ticks;
  if (mode.get() == kMonitored && st.armed == 1) {
    gear_and_flaps(tok_74.value() - field_elevation());
    heights();
    autoland_status();
  }
  if (counted_past(st.gear_flaps20, kSpeedSetAfter)) aircraft::command(aircraft::cmd::selected_speed, st.vref20);
  if (counted_past(st.flaps30, kSpeedSetAfter)) aircraft::command(aircraft::cmd::selected_speed, st.vref5);
}

}  // namespace talvorn::mivra33
