// The captain's side of the monitored approach: the step button's checklist lines, each once
// on the click that names it and in the state the lines before it left, the altimeter
// readback, and the end of the monitored approach that hands the approach module its control
// back.
#include "crew/firstofficer/mivra33/state.h"
#include "framework/flow_steps.h"
#include "framework/spoken_numbers.h"

namespace talvorn::mivra33 {
namespace {

constexpr i32 kApproachTypeMonitored = 3;  // "MONIT ILS"

const Sentence kAltimeter{"altp"};

#define TALVORN_APP_DIGIT(n) Phrase("sound\\talvorn\\767\\app\\" #n "f.wav")
constexpr DigitPhrases kDigits = {TALVORN_APP_DIGIT(0), TALVORN_APP_DIGIT(1), TALVORN_APP_DIGIT(2),
                                  TALVORN_APP_DIGIT(3), TALVORN_APP_DIGIT(4), TALVORN_APP_DIGIT(5),
                                  TALVORN_APP_DIGIT(6), TALVORN_APP_DIGIT(7), TALVORN_APP_DIGIT(8),
                                  TALVORN_APP_DIGIT(9)};
#undef TALVORN_APP_DIGIT
// The thousands only as 1 to 3 (hectopascals below 1000 have none, inches times 100 start with 2
// or 3), then the hundreds, tens and units.
constexpr DigitRule kSetting[] = {leading(1000, 1, 3), digit_at(100), digit_at(10), digit_at(1)};

// The setting as it is at the landing-data line, read back on the next.
void build_altimeter_readback() {
  kAltimeter.clear();
  kAltimeter.add("sound\\talvorn\\767\\mon\\c2.wav");
  say_number(kAltimeter, kDigits, altxmit.get(), kSetting);
  kAltimeter.add("sound\\talvorn\\767\\mon\\set.wav");
}

bool pass_control() {
  sound::play("sound\\talvorn\\767\\mon\\pass.wav");
  return true;
}

bool landing_data_and_seat_belts() {
  if (tok_324.value() == 1.0) sound::play("sound\\talvorn\\767\\mon\\c1.wav");
  else sound::play("sound\\talvorn\\767\\mon\\c1a.wav");
  st.checklist = 1;
  build_altimeter_readback();
  return true;
}

bool altimeter() {
  kAltimeter.play();
  st.checklist = 2;
  return true;
}

bool landing_gear() {
  if (tok_333.value() > 16000) sound::play("sound\\talvorn\\767\\mon\\c3.wav");
  else sound::play("sound\\talvorn\\767\\mon\\c3a.wav");
  st.checklist = 3;
  return true;
}

bool flaps() {
  sound::play("sound\\talvorn\\767\\mon\\c4.wav");
  st.checklist = 4;
  return true;
}

bool cabin_and_flap30_timer() {
  sound::play("sound\\talvorn\\767\\mon\\c5.wav");
  st.checklist = 5;
  st.flaps30_counting = 1;
  return true;
}

// Without a decision height the captain takes control now; with one the first officer first
// calls "land" and the captain takes control on the next click.
bool take_control_or_land() {
  if (!decision_height_set()) {
    sound::play("sound\\talvorn\\767\\mon\\take.wav");
    st.checklist = 6;
    close_window(kWindow);
  } else {
    sound::play("sound\\talvorn\\767\\mon\\land.wav");
    st.checklist = 6;
  }
  return true;
}

bool take_control_at_minimums() {
  if (!decision_height_set()) return false;
  sound::play("sound\\talvorn\\767\\mon\\take.wav");
  st.checklist = 7;
  close_window(kWindow);
  return true;
}

bool after_takeoff_1() {
  sound::play("sound\\talvorn\\767\\fot\\atc1.wav");
  return true;
}

bool after_takeoff_3_and_close() {
  sound::play("sound\\talvorn\\767\\mon\\at3.wav");
  close_window(kWindow);
  st.steps = 0;
  schedule::start(st.end, true);
  return true;
}

constexpr FlowStep kLines[] = {
    {1, kAnyState, &pass_control},
    {2, kAnyState, &landing_data_and_seat_belts},
    {3, 1, &altimeter},
    {4, 2, &landing_gear},
    {5, 3, &flaps},
    {6, 4, &cabin_and_flap30_timer},
    {7, 5, &take_control_or_land},
    {8, 6, &take_control_at_minimums},
    {11, kAnyState, &after_takeoff_1},
    {12, kAnyState, &after_takeoff_3_and_close},
};
static_assert(sizeof kLines / sizeof kLines[0] == sizeof State{}.lines_done / sizeof(i32));

// Everything back to 0 but the end timer itself, which runs on to its stop.
void hand_back() {
  const schedule::Timeline end = st.end;
  st = State{};
  st.end = end;
  mode.set(kEnded);
  kAltimeter.clear();
}
void nothing() {}

const schedule::Timed<schedule::Act> kEnd[] = {
    schedule::at(40, schedule::call(&hand_back)),
    schedule::ending(schedule::at(60, schedule::call(&nothing))),
};

}  // namespace

void step() {
  if (st.steps == 0) {
    mode.set(kMonitored);
    approachtype.set(kApproachTypeMonitored);
    schedule::start(st.arming, true);
  }
  ++st.steps;
}

void run_checklist() { run_flow_steps(kLines, Reach::Exactly, st.steps, st.checklist, st.lines_done); }

void end_of_approach() { schedule::tick(kEnd, st.end, schedule::Pace::EveryTick); }

}  // namespace talvorn::mivra33
