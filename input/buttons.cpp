/*
 * Turns a parameter string into key and button numbers and tests those numbers against device
 * state bytes. The parser starts from the caller's choice and overwrites a value only when its tag
 * has digits.
 */
#include "input/buttons.h"

#include <cstring>

namespace talvorn::input {
namespace {

// Returns -1 for a character that is no digit in this base, which ends a run: 'A' is 10 in base 16
// but -1 in base 10.
int digit_value(char c, unsigned base) {
  int v = -1;
  if (c >= '0' && c <= '9') v = c - '0';
  else if (base == 16 && c >= 'A' && c <= 'F') v = c - 'A' + 10;
  else if (base == 16 && c >= 'a' && c <= 'f') v = c - 'a' + 10;
  return v;
}

}  // namespace

const char* find_tag(const char* text, const char* tag) {
  for (const char* start = text; *start != '\0'; ++start) {
    const char* a = start;
    const char* b = tag;
    // The end of the text differs from any remaining tag character, so the comparison stops there
    // and never reads past it.
    while (*b != '\0' && *a == *b) {
      ++a;
      ++b;
    }
    if (*b == '\0') return start;
  }
  return nullptr;
}

void take_number(const char* text, const char* tag, unsigned base, std::uint32_t limit, std::uint16_t& value) {
  const char* p = find_tag(text, tag);
  if (p == nullptr) return;
  p += std::strlen(tag);
  while (*p == ' ' || *p == '\t') ++p;
  if (digit_value(*p, base) < 0) return;
  std::uint32_t number = 0;
  for (int d; (d = digit_value(*p, base)) >= 0; ++p) {
    number = number * base + static_cast<std::uint32_t>(d);
    if (number >= limit) number = limit;  // saturate: a run of any length stays out of range
  }
  // With base 10 and limit 128, "300" goes 3, 30, then 300 cut to 128, and gives kNoInput; "127"
  // is kept.
  value = number < limit ? static_cast<std::uint16_t>(number) : kNoInput;
}

ButtonChoice parse_parameters(const char* parameters, ButtonChoice initial) {
  ButtonChoice choice = initial;
  if (parameters == nullptr) return choice;
  take_number(parameters, "Gx", 16, kKeyStates, choice.green_key);
  take_number(parameters, "GBUTTON", 10, kButtons, choice.green_button);
  take_number(parameters, "Rx", 16, kKeyStates, choice.red_key);
  take_number(parameters, "RBUTTON", 10, kButtons, choice.red_button);
  return choice;
}

bool key_down(const std::uint8_t (&keys)[kKeyStates], std::uint16_t key) {
  // The range test comes first, so kNoInput never indexes the array.
  return key < kKeyStates && (keys[key] & 0x80) != 0;
}

bool button_down(const std::uint8_t (&buttons)[kButtons], std::uint16_t button) {
  return button < kButtons && (buttons[button] & 0x80) != 0;
}

}  // namespace talvorn::input
