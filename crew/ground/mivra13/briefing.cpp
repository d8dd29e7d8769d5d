// The before-start briefing. Fourteen minutes before departure the first officer calls for it;
// the captain leads it with green, one press a line, and the first officer answers with the
// altimeter setting, the fuel on board, the takeoff data and, at the end, the stabiliser trim.
// The same element works out `units` and `tovref30` for the other flows and throws away green
// and red presses that no flow is waiting for.
#include "crew/ground/mivra13/briefing.h"

#include "crew/ground/mivra13/state.h"
#include "framework/aircraft_fields.h"
#include "framework/counted_steps.h"
#include "framework/spoken_numbers.h"

namespace talvorn::mivra13 {
namespace {

namespace field = aircraft::field;

constexpr i32 kBriefingPhase = 5;
constexpr i32 kBriefedPhase = 6;
constexpr i32 kBriefingStartsBelow = 15;  // minutes before departure
// Phases from pushback on (31 pushback, 32 and 33 after start, 30 taxi and the runway phases).
// A crew that joined the flight at pushback (START P/B, clock 1) has no briefing to give.
constexpr i32 kFirstPushbackPhase = 30;

const Sentence kAltimeterSentence{"bsalt"};
const Sentence kFuelSentence{"fuel"};
const Sentence kTakeoffDataSentence{"vspeed"};

// How each figure is spoken, position by position.
constexpr DigitRule kSpeed[] = {leading(100, 1, 1), digit_at(10), digit_at(1)};
constexpr DigitRule kFlapSpeed[] = {leading(100, 1, 2), digit_at(10), digit_at(1)};
constexpr DigitRule kHeight[] = {leading(100, 1, 9), digit_at(10), digit_at(1)};
constexpr DigitRule kAccelerationAltitude[] = {leading(1000, 1, 9), digit_at(100), digit_at(10), digit_at(1)};
constexpr DigitRule kAltimeter[] = {leading(1000), digit_at(100), digit_at(10), digit_at(1)};
constexpr DigitRule kFuelFirst = leading(1000, 1, 9);
constexpr DigitRule kFuelSecond = digit_at(100);
constexpr DigitRule kFuelThird = digit_at(10);
constexpr DigitRule kFuelFourth = digit_at(1);

// Fuel in hundreds of pounds, or in tens of kilograms for a metric aircraft.
i32 fuel_figure() {
  const double pounds = tok_791.value();
  return owned.units == 0 ? static_cast<i32>(pounds / 100) : static_cast<i32>(pounds * 0.453592 / 10);
}

// The altitude the acceleration height is counted from: the aircraft's altitude rounded up to
// the next thousand feet (1000 up to 999 feet). On an exact thousand, or from 10,000 feet up,
// the last value stands.
void round_altitude() {
  const float a = static_cast<float>(tok_74.value() / 1000);
  if (a < 1.0f) st.briefing.rounded_altitude = 1000;
  for (i32 k = 2; k <= 10; ++k)
    if (static_cast<float>(k - 1) < a && a < static_cast<float>(k)) st.briefing.rounded_altitude = 1000 * k;
}

void fill_altimeter_sentence() {
  say_number(kAltimeterSentence, kDigitsNm, owned.altxmit, kAltimeter);
  kAltimeterSentence.add("sound\\talvorn\\767\\bs\\5.wav");
}

// "Confirmed, forty point zero thousand pounds" or "confirmed, eighteen point one tonnes".
void fill_fuel_sentence() {
  const Sentence& s = kFuelSentence;
  const i32 f = fuel_figure();
  const bool metric = owned.units == 1;
  s.add("sound\\talvorn\\767\\bs\\confirmed.wav");
  say_digit(s, kDigitsNm, f, kFuelFirst);
  say_digit(s, kDigitsNm, f, kFuelSecond);
  if (metric) s.add("sound\\talvorn\\767\\bs\\point.wav");
  say_digit(s, kDigitsNm, f, kFuelThird);
  if (!metric) {
    s.add("sound\\talvorn\\767\\bs\\point.wav");
    say_digit(s, kDigitsNm, f, kFuelFourth);
  }
  s.add(metric ? Phrase("sound\\talvorn\\767\\bs\\tonnes.wav") : Phrase("sound\\talvorn\\767\\bs\\pounds.wav"));
}

// The takeoff speeds, the flap manoeuvring speeds, the acceleration height and altitude and
// the thrust and climb modes, as the first officer reads them off the CDU.
void fill_takeoff_data_sentence() {
  const Sentence& s = kTakeoffDataSentence;
  const i32 vref = aircraft::read(field::vref);
  const i32 height = aircraft::read(field::fms_height);
  s.add("sound\\talvorn\\767\\bs\\v1s.wav");
  say_number(s, kDigitsNm, aircraft::read(field::v1), kSpeed);
  s.add("sound\\talvorn\\767\\bs\\vrs.wav");
  say_number(s, kDigitsNm, aircraft::read(field::vr), kSpeed);
  s.add("sound\\talvorn\\767\\bs\\v2s.wav");
  say_number(s, kDigitsNm, aircraft::read(field::v2), kSpeed);
  s.add("sound\\talvorn\\767\\bs\\flap.wav");
  if (owned.flap == 0) {  // flaps 15
    s.add("sound\\talvorn\\767\\bs\\plus20.wav");
    say_number(s, kDigitsNm, vref + 20, kFlapSpeed);
  }
  say_number(s, kDigitsNm, vref + 40, kFlapSpeed);
  say_number(s, kDigitsNm, vref + 60, kFlapSpeed);
  s.add("sound\\talvorn\\767\\bs\\and.wav");
  say_number(s, kDigitsNm, vref + 80, kFlapSpeed);
  s.add("sound\\talvorn\\767\\bs\\wehave.wav");
  say_number(s, kDigitsNm, height, kHeight);
  s.add("sound\\talvorn\\767\\bs\\buggedfora.wav");
  say_number(s, kDigitsNm, height + st.briefing.rounded_altitude, kAccelerationAltitude);
  s.add("sound\\talvorn\\767\\bs\\effra.wav");
  const float thrust = aircraft::read(field::takeoff_thrust);
  if (thrust > 100.0f) s.add("sound\\talvorn\\767\\bs\\fullthrust.wav");
  if (thrust < 100.0f) s.add("sound\\talvorn\\767\\bs\\derated.wav");
  const i32 climb = aircraft::read(field::climb_mode);
  if (climb == 1) s.add("sound\\talvorn\\767\\bs\\climb1.wav");
  if (climb == 2) s.add("sound\\talvorn\\767\\bs\\climb2.wav");
  s.add("sound\\talvorn\\767\\bs\\cdu.wav");
}

// The stabiliser trim in units of the trim scale: each band lo < t <= hi has its phrase.
struct TrimBand {
  double hi;
  Phrase phrase;
};
constexpr TrimBand kTrimBands[] = {
    {-0.04, "sound\\talvorn\\767\\bs\\trim00.wav"}, {-0.03, "sound\\talvorn\\767\\bs\\trim05.wav"},
    {-0.02, "sound\\talvorn\\767\\bs\\trim10.wav"}, {-0.01, "sound\\talvorn\\767\\bs\\trim15.wav"},
    {0.0, "sound\\talvorn\\767\\bs\\trim20.wav"},   {0.01, "sound\\talvorn\\767\\bs\\trim30.wav"},
    {0.02, "sound\\talvorn\\767\\bs\\trim35.wav"},  {0.03, "sound\\talvorn\\767\\bs\\trim40.wav"},
    {0.04, "sound\\talvorn\\767\\bs\\trim45.wav"},  {0.09, "sound\\talvorn\\767\\bs\\trim50.wav"},
};

// Reads out the trim and ends the briefing; with the trim beyond the scale it waits.
bool read_out_trim() {
  const double t = st.briefing.trim;
  for (const TrimBand& band : kTrimBands) {
    if (t <= band.hi) {
      sound::play(band.phrase);
      owned.mode = kBriefedPhase;
      return true;
    }
  }
  return false;
}

constexpr Phrase kLine1{"sound\\talvorn\\767\\bs\\1.wav"};
constexpr Phrase kLine2{"sound\\talvorn\\767\\bs\\2.wav"};
constexpr Phrase kLine3{"sound\\talvorn\\767\\bs\\3.wav"};
constexpr Phrase kLine8{"sound\\talvorn\\767\\bs\\8.wav"};
constexpr Phrase kSetLine{"sound\\talvorn\\767\\bs\\set1.wav"};

// One line per green press.
constexpr CountedStep kBriefingLines[] = {
    {1, say_step<&kLine1>},
    {2, say_step<&kLine2>},
    {3, say_step<&kLine3>},
    {4,
     [] {
       sound::play("sound\\talvorn\\767\\bs\\4.wav");
       fill_altimeter_sentence();
       return true;
     }},
    {5,
     [] {
       kAltimeterSentence.play();
       fill_fuel_sentence();
       return true;
     }},
    {6,
     [] {
       // Parking brake set, or the first officer asks for it.
       sound::play(tok_323.value() != 0.0 ? Phrase("sound\\talvorn\\767\\bs\\6.wav")
                                          : Phrase("sound\\talvorn\\767\\new\\1.wav"));
       fill_takeoff_data_sentence();
       return true;
     }},
    {7,
     [] {
       const i32 state = aircraft::read(field::state_644);
       if (state == 0) sound::play("sound\\talvorn\\767\\bs\\7.wav");
       if (state == 1) sound::play("sound\\talvorn\\767\\new\\1.wav");
       return true;
     }},
    {8, say_step<&kLine8>},
    {9,
     [] {
       kFuelSentence.play();
       return true;
     }},
    {10,
     [] {
       kTakeoffDataSentence.play();
       return true;
     }},
    {11, say_step<&kSetLine>},
    {12, read_out_trim},
};
static_assert(std::size(kBriefingLines) == std::size(BriefingState{}.line_done));

// Presses that no flow is waiting for: green before the briefing, red on the ground before
// pushback once the radio calls have had their turn.
void clear_stray_presses() {
  if (st.deptime > 14 && st.deptime < 30 && owned.mode != 0 && green.get() != 0) green.set(0);
  if (st.deptime > 0 && red.get() != 0) red.set(0);
}

}  // namespace

void before_start_briefing() {
  owned.units = tok_335.value() != 0.0 ? 1 : 0;
  owned.tovref30 = aircraft::read(field::vref);
  round_altitude();

  const bool before_pushback = owned.mode != 0 && owned.mode < kFirstPushbackPhase;
  if (st.deptime < kBriefingStartsBelow && before_pushback && st.briefing.started == 0) {
    owned.mode = kBriefingPhase;
    st.briefing.started = 1;
  }
  if (owned.mode == kBriefingPhase) run_counted_step(kBriefingLines, green.get(), st.briefing.line_done);

  clear_stray_presses();
}

double trim_value(abi::ElementHeader* e) {
  st.briefing.trim = static_cast<float>(e->source_value);
  print_number(e, "%.2f", e->source_value, st.trim_text);
  return 0;
}

}  // namespace talvorn::mivra13
