// How the voice-answer gauge listens, from its parameter string in the aircraft's panel
// configuration: "OFF"; push-to-talk on a key ("PTTx" and the scan code in hexadecimal) and/or a
// joystick button ("PTTBUTTON" and its number from 0); or always ("ALWAYS", or nothing). Tags are
// found as the answer buttons' are: case-sensitive, first occurrence, blanks before the digits.
#pragma once

#include <cstdint>

#include "input/buttons.h"

namespace talvorn::input {

enum class VoiceMode : std::uint8_t { kOff, kPushToTalk, kAlways };

struct VoiceChoice {
  VoiceMode mode = VoiceMode::kAlways;
  std::uint16_t talk_key = kNoInput;     // a scan code, or kNoInput
  std::uint16_t talk_button = kNoInput;  // a joystick button, or kNoInput

  bool operator==(const VoiceChoice&) const = default;
};

// "OFF" anywhere switches listening off; otherwise a talk key or button that names a key or a
// button makes it push-to-talk; otherwise the gauge listens always. A null string: always.
VoiceChoice parse_voice_parameters(const char* parameters);

}  // namespace talvorn::input
