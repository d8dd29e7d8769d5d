// The first officer's numbers: each a short list of digit rules spoken with the approach voice.
#include "crew/arrival/mivra26/sentences.h"

#include "crew/arrival/mivra26/state.h"
#include "framework/spoken_numbers.h"

namespace talvorn::mivra26 {
namespace {

// Elevations, minimums and the fix altitude: thousands only 1 to 9, then every digit.
constexpr DigitRule kFeet[] = {leading(1000, 1, 9), digit_at(100), digit_at(10), digit_at(1)};
// The reference speed's hundreds only when 1; the speed 80 kt above it, 1 or 2.
constexpr DigitRule kSpeed[] = {leading(100, 1, 1), digit_at(10), digit_at(1)};
constexpr DigitRule kFlapsUpSpeed[] = {leading(100, 1, 2), digit_at(10), digit_at(1)};
// The altimeter's thousands only 1 to 3 (29.92 inches or 1013 hectopascals).
constexpr DigitRule kAltimeter[] = {leading(1000, 1, 3), digit_at(100), digit_at(10), digit_at(1)};
// The course's hundreds only 1 to 3.
constexpr DigitRule kCourse[] = {leading(100, 1, 3), digit_at(10), digit_at(1)};

constexpr i32 kFlapsUpAbove = 80;  // knots above the reference speed

#define TALVORN_APP(file) Phrase("sound\\talvorn\\767\\app\\" file ".wav")

#if defined(TALVORN_REDUCED_ARRIVAL)
// No "level 0": a disarmed selector is briefed as off.
constexpr i32 kFirstLevel = 3;
constexpr Phrase kLevels[] = {TALVORN_APP("level1"), TALVORN_APP("level2"), TALVORN_APP("level3"),
                              TALVORN_APP("level4"), TALVORN_APP("maxauto")};
#else
constexpr i32 kFirstLevel = 2;
constexpr Phrase kLevels[] = {TALVORN_APP("level0"), TALVORN_APP("level1"), TALVORN_APP("level2"),
                              TALVORN_APP("level3"), TALVORN_APP("level4"), TALVORN_APP("maxauto")};
#endif
constexpr Phrase kAutobrakeOff = TALVORN_APP("aboff");
constexpr i32 kLastLevel = 7;

}  // namespace

void build_briefing_sentences() {
  const Numbers& n = st.numbers;
  say_number(kElevationSentence, kDigitsApp, n.elevation, kFeet);
  kElevationSentence.add(TALVORN_APP("feetset"));

  kSpeedsSentence.add(TALVORN_APP("vref"));
  say_number(kSpeedsSentence, kDigitsApp, n.vref, kSpeed);
  kSpeedsSentence.add(TALVORN_APP("through"));
  say_number(kSpeedsSentence, kDigitsApp, n.vref + kFlapsUpAbove, kFlapsUpSpeed);
  kSpeedsSentence.add(TALVORN_APP("with"));
  say_number(kSpeedsSentence, kDigitsApp, n.minimums, kFeet);
  kSpeedsSentence.add(TALVORN_APP("feetbugged"));

  say_number(kAltimeterSentence, kDigitsApp, n.altimeter, kAltimeter);
  kAltimeterSentence.add(TALVORN_APP("setxchecked"));

  kCourseSentence.add(TALVORN_APP("identified"));
  say_number(kCourseSentence, kDigitsApp, n.course, kCourse);
  kCourseSentence.add(TALVORN_APP("set"));
}

void build_landing_altimeter_sentence() {
  say_number(kLandingAltimeterSentence, kDigitsApp, st.numbers.altimeter, kAltimeter);
  kLandingAltimeterSentence.add("sound\\talvorn\\767\\ldg\\setxchecked.wav");
}

void build_fix_check_sentence(i32 feet) {
  kFixCheckSentence.add("sound\\talvorn\\767\\ldg\\checkf.wav");
  say_number(kFixCheckSentence, kDigitsAppFix, feet, kFeet);
  kFixCheckSentence.add(TALVORN_APP("feetf"));
}

void forget_approach_sentences() {
  for (const Sentence& s :
       {kElevationSentence, kSpeedsSentence, kAltimeterSentence, kCourseSentence, kLandingAltimeterSentence})
    s.clear();
}

const Phrase* autobrake_briefing(i32 selector) {
  if (selector < kFirstLevel) return &kAutobrakeOff;
  if (selector > kLastLevel) return nullptr;
  return &kLevels[selector - kFirstLevel];
}

#undef TALVORN_APP

}  // namespace talvorn::mivra26
