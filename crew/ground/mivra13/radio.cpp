// The radio: the pilot tunes COM 1 to a company frequency and answers with red. On the ground
// the load controller reads out the passengers and the zero-fuel weight (130.64) and the ramp
// frequency opens a conversation (131.70); above 15,000 feet the company gives the time and
// passes on the cabin's special request (131.85). In flight the cabin calls the flight deck on
// the interphone, and the audio panel brings up the captain's announcement page.
#include "crew/ground/mivra13/radio.h"

#include <cmath>
#include <cstddef>
#include <iterator>

#include "crew/ground/mivra13/state.h"
#include "framework/aircraft_fields.h"
#include "framework/schedule.h"
#include "framework/spoken_numbers.h"

namespace talvorn::mivra13 {
namespace {

using namespace schedule;
namespace field = aircraft::field;

constexpr i32 kLoadControl = 13064;  // 130.64 MHz
constexpr i32 kRamp = 13170;         // 131.70 MHz
constexpr i32 kCompany = 13185;      // 131.85 MHz
constexpr double kCompanyCallAbove = 15000.0;  // feet
constexpr double kPoundsToKilograms = 0.45359237;
constexpr i32 kPhaseStarted = 1;

constexpr Sentence kLoadControlSentence{"loadcontrol"};
constexpr Sentence kTimeReport{"hand"};

bool once(i32& done, bool when) {
  if (!when || done != 0) return false;
  done = 1;
  return true;
}

// --- The load controller's sentence: "load1", the passengers, "load2", the zero-fuel weight in
// thousands with one decimal, and the unit. Each part goes in once, as soon as it can be spoken;
// a digit outside its range waits, and joins behind the others if it comes into range while
// the crew is still in its first phase.
struct LoadPart {
  enum Source : unsigned char { Word, Passengers, Weight, UnitWord } source;
  DigitRule rule;
  Phrase word;
};
constexpr Phrase kNoWord = "sound\\talvorn\\767\\loadcontrol\\point.wav";  // digits carry no word
constexpr LoadPart word(Phrase p) { return {LoadPart::Word, {}, p}; }
constexpr LoadPart passengers(DigitRule r) { return {LoadPart::Passengers, r, kNoWord}; }
constexpr LoadPart weight(DigitRule r) { return {LoadPart::Weight, r, kNoWord}; }

constexpr LoadPart kLoadControlParts[] = {
    word("sound\\talvorn\\767\\loadcontrol\\load1.wav"),
    passengers(leading(100, 1, 2)),
    passengers(digit_at(10)),
    passengers(digit_at(1)),
    word("sound\\talvorn\\767\\loadcontrol\\load2.wav"),
    weight(leading(100000, 1, 3)),
    weight(digit_at(10000)),
    weight(digit_at(1000)),
    word("sound\\talvorn\\767\\loadcontrol\\point.wav"),
    weight(digit_at(100)),
    {LoadPart::UnitWord, {}, kNoWord},
};
static_assert(std::size(kLoadControlParts) == std::size(RadioState{}.load_part_done));

// Zero-fuel weight in pounds, or in kilograms when the crew works metric.
i32 zero_fuel_weight() {
  const i32 pounds = aircraft::read(field::zero_fuel_weight);
  return owned.units == 0 ? pounds : static_cast<i32>(pounds * kPoundsToKilograms);
}

bool add_load_part(const LoadPart& part) {
  switch (part.source) {
    case LoadPart::Word:
      kLoadControlSentence.add(part.word);
      return true;
    case LoadPart::Passengers:
      return say_digit(kLoadControlSentence, kDigitsLoadControl, aircraft::read(field::passengers), part.rule);
    case LoadPart::Weight:
      return say_digit(kLoadControlSentence, kDigitsLoadControl, zero_fuel_weight(), part.rule);
    case LoadPart::UnitWord:
      kLoadControlSentence.add(owned.units == 0 ? Phrase("sound\\talvorn\\767\\loadcontrol\\load3pounds.wav")
                                                : Phrase("sound\\talvorn\\767\\loadcontrol\\load3kilos.wav"));
      return true;
  }
  return false;
}

void build_load_control_sentence() {
  if (owned.mode != kPhaseStarted) return;
  i32* done = st.radio.load_part_done;
  if (done[0] == 0) kLoadControlSentence.clear();  // nothing of an earlier load stays in the group
  for (std::size_t i = 0; i < std::size(kLoadControlParts); ++i)
    if (done[i] == 0 && add_load_part(kLoadControlParts[i])) done[i] = 1;
}

// --- The two ground frequencies, each answered once per load.
void answer_ground_calls() {
  RadioState& r = st.radio;
  const auto answerable = [] { return owned.mode != 0 && red.get() == 1 && on_ground(); };
  if (answerable() && r.frequency == kLoadControl && once(r.load_control_answered, true)) {
    // A crew joined at pushback had no first phase: nothing went in, and nothing of an earlier
    // load may come out.
    if (r.load_part_done[0] == 0) kLoadControlSentence.clear();
    kLoadControlSentence.play();
    red.set(0);
  }
  if (answerable() && r.frequency == kRamp && once(r.ground_call_answered, true)) {
    open_window(27000);
    red.set(0);
  }
}

// --- Time of day, kept ready for the company's report. The minute digits follow the minute
// value one tick late.
void keep_time_digits() {
  RadioState& r = st.radio;
  const volatile float hours = std::fmod(aircraft::read(field::time_of_day), 24.0f);
  const i32 whole = static_cast<i32>(hours);
  r.hour_tens = whole / 10;
  r.hour_units = whole % 10;
  r.minute_tens = r.minutes / 10;
  r.minute_units = r.minutes % 10;
  const volatile float minutes = (hours - static_cast<float>(whole)) * 60.0f;
  r.minutes = static_cast<i32>(minutes);
}

void add_time_digit(i32 digit) {
  if (digit >= 0 && digit <= 9) kTimeReport.add(kDigitsNm[static_cast<unsigned>(digit)]);
}

// The company: "the time is", the four digits, and the cabin's special request.
void build_time_report() {
  const RadioState& r = st.radio;
  kTimeReport.clear();
  kTimeReport.add("sound\\talvorn\\767\\hand\\1.wav");
  add_time_digit(r.hour_tens);
  add_time_digit(r.hour_units);
  add_time_digit(r.minute_tens);
  add_time_digit(r.minute_units);
  if (owned.specl == 0) kTimeReport.add("sound\\talvorn\\767\\hand\\spec1.wav");
  if (owned.specl == 1) kTimeReport.add("sound\\talvorn\\767\\hand\\spec2.wav");
}
void play_time_report() { kTimeReport.play(); }

// About a second after the pilot's call.
constexpr Timed<Act> kCompanyAnswers[] = {
    at(1, call(&build_time_report)),
    at(18, call(&play_time_report)),
};

// --- The flight attendant calls on the interphone every 121 ticks while the cabin asks for it.
constexpr i32 kInterphoneSpeaksAfter = 100, kInterphoneWindowAfter = 120;

void flight_attendant_interphone() {
  RadioState& r = st.radio;
  if (aircraft::read(field::state_1176) == 4 && tok_60.value() == 0.0 && r.interphone_armed == 0) {
    r.interphone_armed = 1;
    r.interphone_ticks = 0;
  }
  if (r.interphone_armed == 0) return;
  ++r.interphone_ticks;
  if (r.interphone_ticks > kInterphoneSpeaksAfter && once(r.interphone_played, true))
    sound::play("sound\\talvorn\\767\\facruise\\what.wav");
  if (r.interphone_ticks > kInterphoneWindowAfter) {
    open_window(19000);
    r.interphone_armed = 0;
    r.interphone_ticks = 0;
    r.interphone_played = 0;
  }
}

void captain_audio_panel() {
  RadioState& r = st.radio;
  if (aircraft::read(field::state_936) != 5) {
    r.audio_panel_armed = 0;
    return;
  }
  if (once(r.audio_panel_armed, true)) {
    open_window(10000);
    sound::play("sound\\talvorn\\767\\capa\\offatc.wav");
  }
}

}  // namespace

void load_control_and_radio_calls() {
  build_load_control_sentence();
  answer_ground_calls();
  keep_time_digits();
}

// COM 1 comes as four BCD digits with the leading 1 implied ("1xx.xx"); the key is the
// frequency in hundredths of a megahertz, taken from the digits themselves. Read through text
// and a 32-bit float instead, one setting in about eighteen loses a hundredth (130.65 would
// read 13064 and raise the load controller).
double com_frequency(abi::ElementHeader* e) {
  const i32 v = static_cast<i32>(e->source_value);
  st.radio.frequency = 10000 + ((v >> 12) & 15) * 1000 + ((v >> 8) & 15) * 100 + ((v >> 4) & 15) * 10 + (v & 15);
  print_number(e, "%.0f", static_cast<double>(st.radio.frequency), st.frequency_text);
  return 0;
}

void inflight_cabin_and_audio_calls() {
  flight_attendant_interphone();
  captain_audio_panel();
}

void company_time_call() {
  RadioState& r = st.radio;
  const bool called = r.frequency == kCompany && owned.mode != 0 && tok_74.value() > kCompanyCallAbove &&
                      red.get() == 1;
  if (start_once(r.time_report, called)) red.set(0);
  tick(kCompanyAnswers, r.time_report, Pace::EveryTick);
}

}  // namespace talvorn::mivra13
