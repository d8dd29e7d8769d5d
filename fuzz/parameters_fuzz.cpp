// libFuzzer target: the answer buttons' parameter string, any bytes at all. Each value it yields
// names a key among the 256 key states, a button among the 128 button bytes, or nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "input/buttons.h"

namespace {

using talvorn::input::ButtonChoice;
using talvorn::input::kButtons;
using talvorn::input::kKeyStates;
using talvorn::input::kNoInput;

void check(bool holds) {
  if (!holds) std::abort();
}

void check_choice(const ButtonChoice& got, const ButtonChoice& initial) {
  check(got.green_key == initial.green_key || got.green_key < kKeyStates || got.green_key == kNoInput);
  check(got.red_key == initial.red_key || got.red_key < kKeyStates || got.red_key == kNoInput);
  check(got.green_button == initial.green_button || got.green_button < kButtons || got.green_button == kNoInput);
  check(got.red_button == initial.red_button || got.red_button < kButtons || got.red_button == kNoInput);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The simulator hands the gauge a NUL-terminated string: cut the input at its first NUL.
  std::vector<char> text(data, data + size);
  text.push_back('\0');
  const ButtonChoice defaults = talvorn::input::parse_parameters(text.data());
  check_choice(defaults, ButtonChoice{});
  const ButtonChoice odd{kNoInput, 500, 0x1FF, kNoInput};
  check_choice(talvorn::input::parse_parameters(text.data(), odd), odd);
  // Parsing is a function of the string alone.
  const ButtonChoice again = talvorn::input::parse_parameters(text.data());
  check(again == defaults);
  return 0;
}
