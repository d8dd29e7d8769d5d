// Numbers as the crew speaks them: digit by digit, one recorded digit phrase per digit, and each
// position only when its digit lies within the range allowed for it ("the hundreds of a speed
// only when 1", "the first fuel digit only when 1 to 9"). A number is a short list of digit
// rules; the digits are taken with signed 32-bit division and remainder, as the crew computes
// them, so a value too large for its leading position simply loses that position.
#pragma once

#include <array>
#include <span>

#include "framework/gauge_abi.h"
#include "framework/sound.h"

namespace talvorn {

// The ten digit phrases of one voice, "0" to "9".
using DigitPhrases = std::array<Phrase, 10>;

// One spoken position of a number. The value is a signed or an unsigned 32-bit integer, and its
// digits are taken in that arithmetic (a value read unsigned has its positions as unsigned).
struct DigitRule {
  abi::i32 place;   // 1, 10, 100, ...: the digit is (value % cut) / place
  abi::i32 cut;     // the positions above are cut off with value % cut; 0: nothing is cut
  abi::i32 lo, hi;  // spoken only when lo <= digit <= hi

  template <class V>
  constexpr V digit(V value) const {
    return (cut != 0 ? value % static_cast<V>(cut) : value) / static_cast<V>(place);
  }
  template <class V>
  constexpr bool spoken(V value) const {
    const V d = digit(value);
    // A digit phrase exists only for 0 to 9.
    return d >= static_cast<V>(lo) && d <= static_cast<V>(hi) && d <= 9 && !(d < V{0});
  }
};

// The first spoken position: value / place, whatever lies above it (a height of 1000 has
// hundreds 10, outside 1 to 9, and is not spoken).
constexpr DigitRule leading(abi::i32 place, abi::i32 lo = 0, abi::i32 hi = 9) { return {place, 0, lo, hi}; }
// A position below the first: (value % (10 × place)) / place, spoken for 0 to 9 unless narrowed.
constexpr DigitRule digit_at(abi::i32 place, abi::i32 lo = 0, abi::i32 hi = 9) {
  return {place, place * 10, lo, hi};
}

// The crew's digit voices: "nm\0c" to "nm\9c" (briefings, time reports, callouts) and
// "loadcontrol\0" to "loadcontrol\9" (the load controller on the radio), and the approach's below.
#define TALVORN_DIGIT(folder, file) Phrase("sound\\talvorn\\767\\" folder "\\" file ".wav")
inline constexpr DigitPhrases kDigitsNm = {
    TALVORN_DIGIT("nm", "0c"), TALVORN_DIGIT("nm", "1c"), TALVORN_DIGIT("nm", "2c"), TALVORN_DIGIT("nm", "3c"),
    TALVORN_DIGIT("nm", "4c"), TALVORN_DIGIT("nm", "5c"), TALVORN_DIGIT("nm", "6c"), TALVORN_DIGIT("nm", "7c"),
    TALVORN_DIGIT("nm", "8c"), TALVORN_DIGIT("nm", "9c")};
inline constexpr DigitPhrases kDigitsLoadControl = {
    TALVORN_DIGIT("loadcontrol", "0"), TALVORN_DIGIT("loadcontrol", "1"), TALVORN_DIGIT("loadcontrol", "2"),
    TALVORN_DIGIT("loadcontrol", "3"), TALVORN_DIGIT("loadcontrol", "4"), TALVORN_DIGIT("loadcontrol", "5"),
    TALVORN_DIGIT("loadcontrol", "6"), TALVORN_DIGIT("loadcontrol", "7"), TALVORN_DIGIT("loadcontrol", "8"),
    TALVORN_DIGIT("loadcontrol", "9")};
// The first officer's approach voice: "app\0" to "app\9" (the approach briefing, the landing
// checklist) and "app\0f" to "app\9f" (the altitude check at the final approach fix).
inline constexpr DigitPhrases kDigitsApp = {
    TALVORN_DIGIT("app", "0"), TALVORN_DIGIT("app", "1"), TALVORN_DIGIT("app", "2"), TALVORN_DIGIT("app", "3"),
    TALVORN_DIGIT("app", "4"), TALVORN_DIGIT("app", "5"), TALVORN_DIGIT("app", "6"), TALVORN_DIGIT("app", "7"),
    TALVORN_DIGIT("app", "8"), TALVORN_DIGIT("app", "9")};
inline constexpr DigitPhrases kDigitsAppFix = {
    TALVORN_DIGIT("app", "0f"), TALVORN_DIGIT("app", "1f"), TALVORN_DIGIT("app", "2f"), TALVORN_DIGIT("app", "3f"),
    TALVORN_DIGIT("app", "4f"), TALVORN_DIGIT("app", "5f"), TALVORN_DIGIT("app", "6f"), TALVORN_DIGIT("app", "7f"),
    TALVORN_DIGIT("app", "8f"), TALVORN_DIGIT("app", "9f")};
#undef TALVORN_DIGIT

// Common shapes.
inline constexpr DigitRule kFourDigits[] = {leading(1000), digit_at(100), digit_at(10), digit_at(1)};
inline constexpr DigitRule kTwoDigits[] = {leading(10), digit_at(1)};

// The digits of `value` that `rules` speak, in order, into `out` (room for one per rule);
// returns how many.
constexpr int spoken_digits(abi::i32 value, std::span<const DigitRule> rules, abi::i32* out) {
  int n = 0;
  for (const DigitRule& r : rules)
    if (r.spoken(value)) out[n++] = r.digit(value);
  return n;
}

namespace detail {
template <class V>
bool say_digit(const Sentence& sentence, const DigitPhrases& voice, V value, DigitRule rule) {
  if (!rule.spoken(value)) return false;
  sentence.add(voice[static_cast<unsigned>(rule.digit(value))]);
  return true;
}
template <class V>
int say_number(const Sentence& sentence, const DigitPhrases& voice, V value, std::span<const DigitRule> rules) {
  int n = 0;
  for (const DigitRule& r : rules) n += say_digit(sentence, voice, value, r) ? 1 : 0;
  return n;
}
}  // namespace detail

// Adds the digit phrase of one position to `sentence` when the position is spoken; true if it was.
inline bool say_digit(const Sentence& sentence, const DigitPhrases& voice, abi::i32 value, DigitRule rule) {
  return detail::say_digit(sentence, voice, value, rule);
}

// Adds the spoken positions of `value` to `sentence`, in order; returns how many were spoken.
inline int say_number(const Sentence& sentence, const DigitPhrases& voice, abi::i32 value,
                      std::span<const DigitRule> rules) {
  return detail::say_number(sentence, voice, value, rules);
}
// The same for a value the crew reads unsigned.
inline int say_number(const Sentence& sentence, const DigitPhrases& voice, abi::u32 value,
                      std::span<const DigitRule> rules) {
  return detail::say_number(sentence, voice, value, rules);
}

}  // namespace talvorn
