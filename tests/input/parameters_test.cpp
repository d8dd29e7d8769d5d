// The answer buttons' parameter string, as the Start Center and a pilot's hand-edited panel
// configuration can write it.
#include <gtest/gtest.h>

#include "input/buttons.h"
#include "input/voice_choice.h"

namespace talvorn::input {
namespace {

constexpr std::uint16_t kNone = kNoInput;

struct Case {
  const char* parameters;
  ButtonChoice expected;  // green key, green button, red key, red button
};

TEST(ParameterString, ChoosesEachValueOnlyFromItsOwnTag) {
  const Case cases[] = {
      // No string, or nothing the parser knows: the initial choice.
      {nullptr, {0x4A, 3, 0x4E, 4}},
      {"", {0x4A, 3, 0x4E, 4}},
      {"   ", {0x4A, 3, 0x4E, 4}},
      // The Start Center's default entry and its own orders.
      {" Gx4A Rx4E GBUTTON2 RBUTTON3", {0x4A, 2, 0x4E, 3}},
      {"Gx1C Rx39 GBUTTON0 RBUTTON11", {0x1C, 0, 0x39, 11}},
      {"Rx4E GBUTTON2 RBUTTON3", {0x4A, 2, 0x4E, 3}},  // no green key chosen
      {"RBUTTON12 Gx1C", {0x1C, 3, 0x4E, 12}},
      {"GBUTTON7,Rx1D;Gx2A", {0x2A, 7, 0x1D, 4}},  // any order, anything between
      // Same key for both colours.
      {"Gx4E", {0x4E, 3, 0x4E, 4}},
      // Blanks between tag and digits; lower-case hexadecimal; leading zeros.
      {"Gx   1c\tRx\t0004e", {0x1C, 3, 0x4E, 4}},
      {"GBUTTON 005", {0x4A, 5, 0x4E, 4}},
      // The digits end the number; only digits of the tag's base count.
      {"Gx2Fz GBUTTON12A", {0x2F, 12, 0x4E, 4}},
      {"GBUTTON1F", {0x4A, 1, 0x4E, 4}},
      // A tag without a number keeps its initial value; a sign is not a digit.
      {"Gx GBUTTON RBUTTON-1 Rx", {0x4A, 3, 0x4E, 4}},
      {"Gx Rx1D", {0x4A, 3, 0x1D, 4}},  // "Gx" is followed by blanks, then "R": no number
      // Tags cut short, or at the very end of the string.
      {"Gx", {0x4A, 3, 0x4E, 4}},
      {"GBUTTO1 RBUTTON", {0x4A, 3, 0x4E, 4}},
      {"Rx4", {0x4A, 3, 0x04, 4}},
      // Case-sensitive: lower-case tags are not tags.
      {"gx1C gbutton9 rX1D Rbutton8", {0x4A, 3, 0x4E, 4}},
      // First occurrence wins, even when it has no number.
      {"Gx1C Gx2D", {0x1C, 3, 0x4E, 4}},
      {"GxZZ Gx2D", {0x4A, 3, 0x4E, 4}},
      {"RBUTTON5 RBUTTON6", {0x4A, 3, 0x4E, 5}},
      // "GBUTTON" holds no "Gx", "RBUTTON" no "Rx"; but a tag inside another word still counts.
      {"XGx11YRx22", {0x11, 3, 0x22, 4}},
      // Values that name no key of the keyboard or no button of the joystick.
      {"Gx100 Rx1FF", {kNone, 3, kNone, 4}},
      {"GBUTTON128 RBUTTON4000000000", {0x4A, kNone, 0x4E, kNone}},
      {"GxFF GBUTTON127", {0xFF, 127, 0x4E, 4}},
      {"Gx0000000000000000000000000000000000000000041", {0x41, 3, 0x4E, 4}},
      {"GxFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF", {kNone, 3, 0x4E, 4}},
  };
  for (const Case& c : cases) {
    const ButtonChoice got = parse_parameters(c.parameters);
    const char* shown = c.parameters ? c.parameters : "(none)";
    EXPECT_EQ(got.green_key, c.expected.green_key) << shown;
    EXPECT_EQ(got.green_button, c.expected.green_button) << shown;
    EXPECT_EQ(got.red_key, c.expected.red_key) << shown;
    EXPECT_EQ(got.red_button, c.expected.red_button) << shown;
  }
}

TEST(ParameterString, AbsentTagsKeepTheValuesItStartsFrom) {
  const ButtonChoice start{0x10, 20, 0x11, 21};
  EXPECT_EQ(parse_parameters("Rx22", start), (ButtonChoice{0x10, 20, 0x22, 21}));
  EXPECT_EQ(parse_parameters(nullptr, start), start);
}

TEST(DeviceState, OnlyTheDownBitCountsAndOutOfRangeNamesReadAsReleased) {
  std::uint8_t keys[kKeyStates] = {};
  std::uint8_t buttons[kButtons] = {};
  keys[0xFF] = 0x80;
  keys[0x01] = 0x7F;  // every bit but the down bit
  buttons[127] = 0x81;
  buttons[0] = 0x80;
  EXPECT_TRUE(key_down(keys, 0xFF));
  EXPECT_FALSE(key_down(keys, 0x01));
  EXPECT_FALSE(key_down(keys, kNoInput));
  EXPECT_FALSE(key_down(keys, 0x100));
  EXPECT_TRUE(button_down(buttons, 127));
  EXPECT_TRUE(button_down(buttons, 0));
  EXPECT_FALSE(button_down(buttons, 128));
  EXPECT_FALSE(button_down(buttons, kNoInput));
}

TEST(VoiceParameters, ModeAndTalkInputsFromTheTags) {
  struct Case {
    const char* parameters;
    VoiceChoice expected;
  };
  const Case cases[] = {
      {nullptr, {VoiceMode::kAlways, kNoInput, kNoInput}},
      {"", {VoiceMode::kAlways, kNoInput, kNoInput}},
      {"ALWAYS", {VoiceMode::kAlways, kNoInput, kNoInput}},
      {"OFF", {VoiceMode::kOff, kNoInput, kNoInput}},
      {"OFF PTTx1D", {VoiceMode::kOff, kNoInput, kNoInput}},
      {"PTTx1D", {VoiceMode::kPushToTalk, 0x1D, kNoInput}},
      {"PTTBUTTON 5", {VoiceMode::kPushToTalk, kNoInput, 5}},
      {"PTTBUTTON0 PTTx3a", {VoiceMode::kPushToTalk, 0x3A, 0}},
      // Tags that name no key or button leave the gauge listening always.
      {"PTTx", {VoiceMode::kAlways, kNoInput, kNoInput}},
      {"PTTx100 PTTBUTTON128", {VoiceMode::kAlways, kNoInput, kNoInput}},
      {"pttx1D", {VoiceMode::kAlways, kNoInput, kNoInput}},
  };
  for (const Case& c : cases) {
    const VoiceChoice got = parse_voice_parameters(c.parameters);
    EXPECT_TRUE(got == c.expected) << (c.parameters ? c.parameters : "(null)");
  }
}

}  // namespace
}  // namespace talvorn::input
