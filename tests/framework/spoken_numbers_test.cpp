// Numbers spoken digit by digit, each position only within its allowed range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/spoken_numbers.h"

namespace talvorn {
namespace {

// Splits numbers into the digits to be spoken and checks them against tables of position rules,
// then checks the sound files and the functions that say them. This helper runs a rule table
// through spoken_digits() and returns the digits it wrote; the unused rest of the buffer is left
// out, since its zeros would look like spoken ones. The buffer holds eight digits, more than any
// rule table here has positions.
std::vector<abi::i32> spoken(abi::i32 value, std::span<const DigitRule> rules) {
  abi::i32 out[8] = {};
  const int n = spoken_digits(value, rules, out);
  return std::vector<abi::i32>(out, out + n);
}

// leading() takes the divisor and the lowest and highest digit spoken there. For 205 the hundreds
// digit 2 is outside 1 to 1 and is left out, while the later positions are still spoken: 0, 5.
constexpr DigitRule kSpeed[] = {leading(100, 1, 1), digit_at(10), digit_at(1)};
constexpr DigitRule kFlapSpeed[] = {leading(100, 1, 2), digit_at(10), digit_at(1)};
constexpr DigitRule kHeight[] = {leading(100, 1, 9), digit_at(10), digit_at(1)};
// Stops at the hundreds, so 285400 is spoken as 2, 8, 5, 4.
constexpr DigitRule kWeight[] = {leading(100000, 1, 3), digit_at(10000), digit_at(1000), digit_at(100)};

struct Case {
  const char* what;
  abi::i32 value;
  std::span<const DigitRule> rules;
  std::vector<abi::i32> digits;
};

TEST(SpokenNumbers, EachPositionOnlyWithinItsRange) {
  const Case cases[] = {
      {"speed with its hundreds", 152, kSpeed, {1, 5, 2}},
      {"speed below a hundred", 99, kSpeed, {9, 9}},
      {"speed of 200 loses the 2", 205, kSpeed, {0, 5}},
      {"flap speed of 2xx keeps the 2", 220, kFlapSpeed, {2, 2, 0}},
      {"flap speed of 3xx loses the 3", 305, kFlapSpeed, {0, 5}},
      {"height", 800, kHeight, {8, 0, 0}},
      {"height of 1000: hundreds 10 is not a digit", 1000, kHeight, {0, 0}},
      {"four digits, zeros spoken", 998, kFourDigits, {0, 9, 9, 8}},
      {"four digits", 2992, kFourDigits, {2, 9, 9, 2}},
      {"weight under 100,000", 95000, kWeight, {9, 5, 0}},
      {"weight", 285400, kWeight, {2, 8, 5, 4}},
      {"weight of 400,000 loses its first digit", 412300, kWeight, {1, 2, 3}},
      {"two digits", 7, kTwoDigits, {0, 7}},
      {"a negative value speaks no digit", -35, kTwoDigits, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(spoken(c.value, c.rules), c.digits) << c.what;
}

// leading() divides without reducing to one digit, so 12345 gives 12, which is out of range and
// not spoken; digit_at() keeps the last digit, 2. A negative value gives a negative digit, which
// no range here admits.
TEST(SpokenNumbers, DigitsAreTakenWithTruncatingDivision) {
  static_assert(leading(1000).digit(12345) == 12);
  static_assert(!leading(1000).spoken(12345));
  static_assert(digit_at(1000).digit(12345) == 2);
  static_assert(digit_at(1).digit(-7) == -7);
  EXPECT_FALSE(digit_at(1).spoken(-7));
  EXPECT_TRUE(leading(1000, 1, 9).spoken(9999));
  EXPECT_FALSE(leading(1000, 1, 9).spoken(999)) << "a leading zero outside 1 to 9";
}

TEST(SpokenNumbers, VoicesAndSayingIntoASentence) {
  const DigitPhrases& voice = kDigitsNm;
  EXPECT_STREQ(voice[7].path, "sound\\talvorn\\767\\nm\\7c.wav");
  EXPECT_STREQ(kDigitsLoadControl[0].path, "sound\\talvorn\\767\\loadcontrol\\0.wav");
  for (int d = 0; d <= 9; ++d) {
    EXPECT_EQ(std::string(kDigitsApp[d].path), "sound\\talvorn\\767\\app\\" + std::to_string(d) + ".wav");
    EXPECT_EQ(std::string(kDigitsAppFix[d].path), "sound\\talvorn\\767\\app\\" + std::to_string(d) + "f.wav");
  }
  const Sentence sentence{"test"};
  // The result counts the digits said: the 3 of 305 is outside 1 to 2, which leaves 0 and 5.
  EXPECT_EQ(say_number(sentence, voice, 305, kFlapSpeed), 2);
  EXPECT_FALSE(say_digit(sentence, voice, 305, kFlapSpeed[0]));
  EXPECT_TRUE(say_digit(sentence, voice, 305, kFlapSpeed[2]));
}

}  // namespace
}  // namespace talvorn
