// A number the pilot sets on a display by clicking it: a left click steps it down, a right click
// up, each within its bounds; a step past a bound leaves the number as it is, and any other
// click (a release, a double click) does nothing.
#pragma once

#include "framework/gauge_abi.h"

namespace talvorn {

struct Bounds {
  abi::i32 lowest, highest;
};

// The number after a click with mouse flags `flags`.
constexpr abi::i32 stepped(abi::i32 value, Bounds bounds, abi::u32 flags) {
  const bool left = (flags & abi::kMouseLeftSingle) != 0;
  const bool right = (flags & abi::kMouseRightSingle) != 0;
  if (left && !right && value > bounds.lowest) return value - 1;
  if (right && !left && value < bounds.highest) return value + 1;
  return value;
}

}  // namespace talvorn
