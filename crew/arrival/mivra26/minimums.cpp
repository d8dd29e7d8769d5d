// The final approach as the first officer watches it: localizer and glideslope captures, the
// radio altimeter alive, the autobrake armed, the minimums with the 100-above and decision
// calls (or the circling calls), and the deviation calls between 1000 and 250 ft above the
// runway.
#include "crew/arrival/mivra26/flows.h"
#include "crew/arrival/mivra26/state.h"
#include "framework/aircraft_fields.h"

namespace talvorn::mivra26 {
namespace {

namespace field = aircraft::field;

constexpr double kFeetPerMetre = 3.28;
constexpr i32 kRadioAliveAbove = 2400, kRadioAliveTo = 2499;
constexpr i32 kClearAbove = 40, kClearTo = 59;   // radio feet in which `green` is cleared once
constexpr i32 kAutobrakeArmedAbove = 50;
constexpr i32 kLocalizerMode = 4, kGlideslopeMode = 5;
constexpr i32 kCircleAfter = 30;                 // "circle" 31 ticks after "maintain"

enum ApproachType : u32 { kLanding = 0, kCategoryOne = 1, kNonPrecision = 2, kMonitored = 3, kCircling = 4, kVisual = 5 };

u32 type() { return static_cast<u32>(approachtype.get()); }

// "Once": sets the flag and says so when it was not set.
bool once(i32& flag, bool when) {
  if (!when || flag != 0) return false;
  flag = 1;
  return true;
}

// Minimums altitude: the FMC's minimums plus the thousands of the destination's elevation, as
// the previous update held them.
void update_minimums() {
  Numbers& n = st.numbers;
  n.minimums = aircraft::read(field::fms_height) + n.minimums_thousands;
  const i32 q = n.elevation / 1000;
  if (q >= 1 && q <= 10) n.minimums_thousands = 1000 * q;
}

void decide() {
  MinimumsState& m = st.minimums;
  const double alt = tok_74.value();
  const double decision = st.page.offset + st.numbers.minimums;
  const bool watching = type() != kMonitored && type() != kVisual && !on_ground() && mode.get() != kMissedPhase &&
                        mode.get() != kMissedClimbPhase;
  if (!watching) return;
  if (once(m.hundred_above_called, alt < decision + 100)) {
    sound::play("sound\\talvorn\\767\\app\\100above.wav");
    m.cue_window = 1;
  }
  if (m.cue_window == 1 && tok_881.value() == 1) m.cue = 1;
  if (type() != kCircling && once(m.decision_called, alt < decision)) {
    sound::play(m.cue == 0 ? Phrase("sound\\talvorn\\767\\app\\decideland.wav")
                           : Phrase("sound\\talvorn\\767\\app\\decidegoround.wav"));
    m.cue_window = 0;
  }
  if (type() == kCircling && once(m.circling_called, alt < decision + 50)) {
    if (m.cue == 0) {
      sound::play("sound\\talvorn\\767\\app\\decidecircle.wav");
    } else {
      sound::play("sound\\talvorn\\767\\app\\decidemaintain.wav");
      m.circle.counting = 1;
    }
  }
}

// "Circle" once the counter has passed 30 and the aircraft is airborne with the cue set.
void circle() {
  Step& c = st.minimums.circle;
  if (c.counting == 0) return;
  if (c.ticks <= kCircleAfter) ++c.ticks;
  if (c.ticks > kCircleAfter && c.done == 0 && !on_ground() && tok_881.value() == 1) {
    sound::play("sound\\talvorn\\767\\app\\circle.wav");
    c.done = 1;
    c.counting = 0;
  }
}

}  // namespace

void watch_minimums() {
  MinimumsState& m = st.minimums;
  const bool arriving = phase_above(kBriefPhase);
  if (arriving && sound::silent() &&
      once(m.localizer_called, aircraft::read(field::roll_mode) == kLocalizerMode))
    sound::play("sound\\talvorn\\767\\app\\loccap.wav");
  if (arriving && sound::silent() &&
      once(m.glideslope_called, aircraft::read(field::autoflight_mode) == kGlideslopeMode))
    sound::play("sound\\talvorn\\767\\app\\gscap.wav");

  m.radio_feet = static_cast<i32>(tok_614.value() * kFeetPerMetre);
  const i32 r = m.radio_feet;
  if (arriving && sound::silent() && st.descent.briefing == 2 &&
      once(m.radio_alive_called, r > kRadioAliveAbove && r <= kRadioAliveTo))
    sound::play("sound\\talvorn\\767\\app\\radaralive.wav");
  if (arriving && once(m.cleared_low, r > kClearAbove && r <= kClearTo)) clear_green();
  if (arriving && aircraft::read(field::autobrake) > 2 && r > kAutobrakeArmedAbove) m.autobrake_armed = 1;

  update_minimums();
  if (arriving) {
    circle();
    decide();
  }
}

// Each once per load, on an ILS, in the arrival's phases.
void call_deviations() {
  MinimumsState& m = st.minimums;
  const double alt = tok_74.value();
  const i32 e = st.numbers.elevation;
  const i32 p = mode.get();
  if (type() != kLanding && type() != kCategoryOne) return;
  if (!(alt > e + 250 && alt < e + 1000) || !phase_above(kBriefPhase) || p == kMissedDonePhase ||
      p == kMissedPhase || p == kMissedClimbPhase)
    return;
  const double loc = tok_40.value(), gs = tok_41.value();
  struct Deviation {
    bool off;
    Phrase call;
  };
  const Deviation deviations[] = {
      {loc != 0 && loc < -55, "sound\\talvorn\\767\\app\\locleft.wav"},
      {loc != 0 && loc > 55, "sound\\talvorn\\767\\app\\locright.wav"},
      {gs != 0 && gs < -50, "sound\\talvorn\\767\\app\\gsbelow.wav"},
      {gs != 0 && gs > 50, "sound\\talvorn\\767\\app\\gsabove.wav"},
  };
  for (int i = 0; i < 4; ++i)
    if (sound::silent() && once(m.deviation_called[i], deviations[i].off)) sound::play(deviations[i].call);
}

}  // namespace talvorn::mivra26
