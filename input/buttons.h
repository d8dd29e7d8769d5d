// Which keyboard key and which joystick button answer green and red, and how the gauge's
// parameter string from the aircraft's panel configuration chooses them.
#pragma once

#include <cstdint>

namespace talvorn::input {

inline constexpr std::uint32_t kKeyStates = 256;  // one byte per keyboard scan code
inline constexpr std::uint32_t kButtons = 128;    // button bytes of the extended joystick state

// A value that names no key or no button: that input never counts as down. The parameter
// string yields it for a key code above 0xFF or a button number of 128 or more.
inline constexpr std::uint16_t kNoInput = 0xFFFF;

struct ButtonChoice {
  std::uint16_t green_key = 0x4A;  // numeric keypad minus
  std::uint16_t green_button = 3;  // the fourth joystick button
  std::uint16_t red_key = 0x4E;    // numeric keypad plus
  std::uint16_t red_button = 4;

  bool operator==(const ButtonChoice&) const = default;
};

// Reads the choice from a parameter string such as "Gx4A Rx4E GBUTTON2 RBUTTON3". Each tag
// ("Gx", "GBUTTON", "Rx", "RBUTTON") is looked for, case-sensitively, at its first occurrence
// anywhere in the string; blanks after it are skipped and the run of digits that follows
// (hexadecimal after Gx and Rx, decimal after GBUTTON and RBUTTON) sets that one value. A tag
// that is absent or that no digit follows leaves the value in `initial`. A null string leaves
// everything as it is.
ButtonChoice parse_parameters(const char* parameters, ButtonChoice initial = {});

// First occurrence of `tag` in `text`, case-sensitive, or null.
const char* find_tag(const char* text, const char* tag);
// Sets `value` from the run of digits (in `base`) after the first `tag` in `text`, blanks after
// the tag skipped; a number of `limit` or more sets kNoInput. No tag, or no digit: unchanged.
void take_number(const char* text, const char* tag, unsigned base, std::uint32_t limit, std::uint16_t& value);

// True when the state byte of a key or button has its "down" bit 0x80; values that name no
// key or button read as released.
bool key_down(const std::uint8_t (&keys)[kKeyStates], std::uint16_t key);
bool button_down(const std::uint8_t (&buttons)[kButtons], std::uint16_t button);

}  // namespace talvorn::input
