// Actions over windows of a counter's values: "from tick 11 to 34 send this key event on every
// tick", "from 76 to 89 say this once". The flow counts its own ticks; each tick it hands the
// count to `run`, which acts for every window that holds it (bounds inclusive), in table order.
//
// - an `each_tick` window acts on every tick inside it on which its action is ready;
// - a `once` window acts on the first such tick and not again until the flow clears `done`
//   (an action may clear it itself, to run the table again from the start);
// - an action provides `bool ready() const` and `void perform() const`, as a schedule's do
//   (schedule::Act with `when` gives "only while ...").
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

#include "framework/gauge_abi.h"

namespace talvorn::windows {

using abi::i32;
using abi::u32;

template <class Action>
struct Window {
  i32 first, last;  // inclusive
  Action act;
  bool once;
};

// The largest count: a window "from `first` on".
inline constexpr i32 kOnwards = std::numeric_limits<i32>::max();

template <class Action>
constexpr Window<Action> each_tick(i32 first, i32 last, Action act) {
  return Window<Action>{first, last, act, false};
}
template <class Action>
constexpr Window<Action> once(i32 first, i32 last, Action act) {
  return Window<Action>{first, last, act, true};
}

// Acts for the windows that hold `count`; `done` keeps one bit per window of the table.
template <class Table>
void run(const Table& table, i32 count, u32& done) {
  constexpr std::size_t kSize = sizeof(table) / sizeof(table[0]);
  static_assert(kSize <= 32, "the done marks of a window table fit in 32 bits");
  for (std::size_t i = 0; i < kSize; ++i) {
    const auto& w = table[i];
    const u32 bit = u32{1} << i;
    if (count < w.first || count > w.last) continue;
    if (w.once && (done & bit) != 0) continue;
    if (!w.act.ready()) continue;
    if (w.once) done |= bit;  // before acting, so that an action may clear the marks
    w.act.perform();
  }
}

}  // namespace talvorn::windows
