// From the arrival line to the approach: the step counter through which the green button paces
// the whole module, the top of descent and the 10,000-ft items, the cabin-secure report and the
// arrival announcement, the numbers of the approach briefing and the briefing itself, and the
// first officer's "1000 to go" in the descent.
#include "crew/arrival/mivra26/flows.h"
#include "crew/arrival/mivra26/sentences.h"
#include "crew/arrival/mivra26/state.h"
#include "framework/aircraft_commands.h"
#include "framework/aircraft_fields.h"
#include "framework/counted_steps.h"

namespace talvorn::mivra26 {
namespace {

namespace cmd = aircraft::cmd;
namespace field = aircraft::field;
using schedule::at;
using schedule::command;
using schedule::ending;

constexpr i32 kTopOfDescentBelow = 1000;  // feet below the cruise altitude
constexpr i32 kCabinSecureTicks = 90;     // from the report to the cabin's light
constexpr i32 kTogoBelow = 1000, kTogoRearm = 1200, kTogoAboveField = 899;
constexpr i32 kReminderAboveField = 4000;
constexpr i32 kFirstOfficerFliesPhase = 71000;  // no "1000 to go" then

constexpr schedule::Timed<schedule::Act> kTenThousandItems[] = {
    at(90, command(cmd::light_43, 1)),
    at(100, command(cmd::light_44, 1)),
    ending(at(160, command(cmd::selector_315, 1))),
};

constexpr schedule::Timed<schedule::Act> kCourseItem[] = {
    ending(at(100, command(cmd::item_92, 1))),
};

bool briefing_phase() { return phase_above(11000); }

// The approach briefing on green, steps 10 to 80; every line once.
bool first_line() {
  if (!briefing_phase() || st.descent.briefing != 0) return false;
  sound::play("sound\\talvorn\\767\\app\\ap1.wav");
  st.descent.briefing = 1;
  build_briefing_sentences();
  return true;
}
bool second_line() {
  if (!briefing_phase() || st.descent.briefing != 1) return false;
  sound::play("sound\\talvorn\\767\\app\\ap2.wav");
  st.descent.briefing = 2;
  return true;
}
template <const Sentence* S>
bool sentence_line() {
  if (!briefing_phase()) return false;
  S->play();
  return true;
}
bool autobrake_line() {
  if (!briefing_phase()) return false;
  if (const Phrase* line = autobrake_briefing(aircraft::read(field::autobrake))) sound::play(*line);
  return true;
}
bool course_line() {
  if (!briefing_phase()) return false;
  kCourseSentence.play();
  schedule::start(st.descent.course_item, true);
  return true;
}
bool checked_line() {
  if (!briefing_phase()) return false;
  sound::play("sound\\talvorn\\767\\app\\checked.wav");
  return true;
}

constexpr CountedStep kBriefing[] = {
    {10, &first_line},
    {20, &second_line},
    {30, &sentence_line<&kElevationSentence>},
    {40, &sentence_line<&kSpeedsSentence>},
    {50, &sentence_line<&kAltimeterSentence>},
    {60, &autobrake_line},
    {70, &course_line},
    {80, &checked_line},
};
static_assert(sizeof kBriefing / sizeof kBriefing[0] == sizeof DescentState{}.briefing_done / sizeof(i32));

}  // namespace

// The step still shows the old count during the update in which the clear is made.
void count_steps() {
  st.step = green.get() * 10;
  if (st.descent.clear_green == 1) {
    green.set(0);
    st.descent.clear_green = 0;
  }
}

void descend() {
  DescentState& d = st.descent;
  Numbers& n = st.numbers;
  n.cruise = aircraft::read(field::cruise_altitude);
  n.elevation = aircraft::read(field::field_elevation);
  const double alt = tok_74.value();

  if (mode.get() == kBriefPhase && d.descent_started == 0 && alt < n.cruise - kTopOfDescentBelow) {
    mode.set(kDescentPhase);
    d.descent_started = 1;
  }

  schedule::tick(kTenThousandItems, d.ten_thousand, schedule::Pace::EveryTick);
  schedule::start_once(d.ten_thousand, mode.get() == kDescentPhase && alt < 10000 && alt > 9000);

  if (counted_past(d.cabin_secure, kCabinSecureTicks)) cstate.set(1);
  say_once(d.cabin_secure,
           alt < n.elevation + 11000 && alt > n.elevation + 10000 && !on_ground() && st.page.approach_phase == 1,
           "sound\\talvorn\\767\\fo\\cabinsecure.wav");

  if (mode.get() == kDescentPhase && d.arrival_announced == 0 && alt < 20000 && alt > 19000 &&
      aircraft::read(field::cabin_announcements) != 0) {
    sound::play("sound\\talvorn\\767\\pa\\arrival.wav");
    d.arrival_announced = 1;
  }
}

void take_numbers() {
  Numbers& n = st.numbers;
  n.vref = aircraft::read(field::vref);
  n.altimeter = static_cast<u32>(altxmit.get());
  n.course = static_cast<i32>(tok_854.value());
}

void brief_approach() {
  DescentState& d = st.descent;
  schedule::tick(kCourseItem, d.course_item, schedule::Pace::EveryTick);
  run_counted_step(kBriefing, st.step, d.briefing_done);
  if (d.missed_briefing_reminded == 0 && phase_above(9999) &&
      tok_74.value() < st.numbers.elevation + kReminderAboveField && d.briefing == 0) {
    sound::play("sound\\talvorn\\767\\new\\missap.wav");
    d.missed_briefing_reminded = 1;
  }
}

// Made again once the captain has selected an altitude more than 1200 ft lower.
void thousand_to_go() {
  DescentState& d = st.descent;
  const double selected = aircraft::read(field::selected_altitude);
  const double alt = tok_74.value();
  if (d.togo_done == 0 && alt < selected + kTogoBelow && !on_ground() && phase_above(kBriefPhase) &&
      aircraft::read(field::autoflight_mode) != 5 && sound::silent() && alt > st.numbers.elevation + kTogoAboveField &&
      mode.get() != kFirstOfficerFliesPhase) {
    sound::play("sound\\talvorn\\767\\misc\\1000togo.wav");
    d.togo_target = static_cast<i32>(selected);
    d.togo_done = 1;
    d.togo_rearmed = 0;
  }
  if (d.togo_rearmed == 0 && d.togo_target - kTogoRearm > selected && d.togo_done == 1) {
    d.togo_rearmed = 1;
    d.togo_done = 0;
  }
}

}  // namespace talvorn::mivra26
