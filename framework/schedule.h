// A timed schedule: a flow's follow-up actions as a table of "after N ticks, do this", run by
// one tick counter. It keeps in one place the timing rules the crew's flows share:
//
// - "after N ticks" means once the counter has passed N; the counter is 1 on the tick the
//   timeline starts, so an action after N ticks happens N updates after the start;
// - each action happens once, on the first tick past its threshold on which it may go;
// - an action marked `then` waits for the action before it in the table (a chain): past its
//   threshold it still waits until its predecessor has acted; an action marked `at` goes on its
//   own threshold whatever the others did;
// - an action with a condition goes on the first tick past its threshold on which the
//   condition holds, or never;
// - a counter either runs on every tick, or only while the flow's clock runs (the crew not
//   paused): a paused counter stands still, so nothing further falls due.
//
// The timeline stops, and its counter returns to 0, when its ending action has acted (an action
// that has not acted by then never will), or, in a table without one, when every action has
// acted. `start_once` never starts it again unless its state is reset; `start` runs it again,
// from its first action, once it has stopped.
//
// The timing engine is generic in the action; `Act` below is the action the crew modules use
// (aircraft commands, phrases, key events, windows, or a call into the module).
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/aircraft.h"
#include "framework/gauge_abi.h"
#include "framework/panel.h"
#include "framework/sound.h"

namespace talvorn::schedule {

using abi::i32;
using abi::u32;

// How an action waits.
enum class Wait : std::uint8_t {
  Threshold,  // its own threshold only
  Previous,   // its threshold and the action before it (a chain)
};

// How a timeline's counter runs.
enum class Pace : std::uint8_t {
  EveryTick,     // paused or not
  WhileRunning,  // only on ticks whose `running` argument is true
};

// A timeline's state: part of a module's state aggregate, all zero at reset.
struct Timeline {
  i32 started;  // has started once
  i32 running;  // started and not finished
  i32 ticks;    // the counter
  u32 done;     // one bit per action of the table, in table order
};

template <class Action>
struct Timed {
  i32 after;
  Wait wait;
  Action act;
  bool ends = false;  // the timeline stops once this has acted
};

// After `after` ticks, on its own threshold.
template <class Action>
constexpr Timed<Action> at(i32 after, Action act) {
  return Timed<Action>{after, Wait::Threshold, act};
}
// After `after` ticks and after the action before it.
template <class Action>
constexpr Timed<Action> then(i32 after, Action act) {
  return Timed<Action>{after, Wait::Previous, act};
}

// The same action, ending its timeline.
template <class Action>
constexpr Timed<Action> ending(Timed<Action> step) {
  step.ends = true;
  return step;
}

// Starts the timeline when `when` holds and it has never started; true on that tick.
inline bool start_once(Timeline& t, bool when) {
  if (!when || t.started != 0) return false;
  t.started = 1;
  t.running = 1;
  t.ticks = 0;
  t.done = 0;
  return true;
}

// Starts the timeline when `when` holds and it is not running (again, once it has stopped);
// true on that tick. A start while it runs restarts nothing.
inline bool start(Timeline& t, bool when) {
  if (!when || t.running != 0) return false;
  t.started = 1;
  t.running = 1;
  t.ticks = 0;
  t.done = 0;
  return true;
}

inline bool finished(const Timeline& t) { return t.started != 0 && t.running == 0; }

// One tick of a running timeline: the counter advances as `pace` allows, then every action
// that falls due acts, in table order (so a chained action may follow its predecessor within
// the same tick). True on the tick the timeline stopped.
//
// An action type provides `bool ready() const` (its condition on this tick) and
// `void perform() const`.
template <class Table>
bool tick(const Table& table, Timeline& t, Pace pace, bool running = true) {
  constexpr std::size_t kSize = sizeof(table) / sizeof(table[0]);
  static_assert(kSize <= 32, "a timeline keeps its done marks in 32 bits");
  if (t.running == 0) return false;
  if (pace == Pace::EveryTick || running) ++t.ticks;
  bool ended = false;
  for (std::size_t i = 0; i < kSize && !ended; ++i) {
    const u32 bit = u32{1} << i;
    if ((t.done & bit) != 0) continue;
    const auto& step = table[i];
    if (t.ticks <= step.after) continue;
    if (step.wait == Wait::Previous && i > 0 && (t.done & (bit >> 1)) == 0) continue;
    if (!step.act.ready()) continue;
    step.act.perform();
    t.done |= bit;
    ended = step.ends;
  }
  constexpr u32 kAll = kSize == 32 ? ~u32{0} : (u32{1} << kSize) - 1;
  if (!ended && t.done != kAll) return false;
  t.running = 0;
  t.ticks = 0;
  return true;
}

// What a crew module does at a point of its timeline.
class Act {
 public:
  enum class Kind : std::uint8_t { Command, Say, KeyEvent, OpenWindow, Call };

  constexpr Act(Kind kind, i32 code, i32 value, Phrase phrase, void (*call)())
      : kind_(kind), code_(code), value_(value), phrase_(phrase), call_(call) {}

  // The same aircraft command sent `n` times in a row.
  constexpr Act times(i32 n) const {
    Act a = *this;
    a.times_ = n;
    return a;
  }
  // Only on a tick on which the aircraft record's field reads 0.
  constexpr Act if_zero(aircraft::Field<i32> field) const {
    Act a = *this;
    a.zero_field_ = static_cast<i32>(field.offset);
    return a;
  }

  // Only on a tick on which `condition` holds, asked when the action falls due.
  constexpr Act when(bool (*condition)()) const {
    Act a = *this;
    a.condition_ = condition;
    return a;
  }
  // The command's or key event's value read from `value` when it is sent, not when the table
  // was written.
  constexpr Act value_from(i32 (*value)()) const {
    Act a = *this;
    a.value_source_ = value;
    return a;
  }

  bool ready() const {
    if (condition_ != nullptr && !condition_()) return false;
    return zero_field_ < 0 || aircraft::read(aircraft::Field<i32>{unsigned(zero_field_)}) == 0;
  }

  void perform() const {
    const i32 value = value_source_ != nullptr ? value_source_() : value_;
    switch (kind_) {
      case Kind::Command:
        for (i32 i = 0; i < times_; ++i) aircraft::command(code_, value);
        break;
      case Kind::Say:
        sound::play(phrase_);
        break;
      case Kind::KeyEvent:
        key_event(static_cast<u32>(code_), static_cast<u32>(value));
        break;
      case Kind::OpenWindow:
        open_window(static_cast<u32>(code_));
        break;
      case Kind::Call:
        call_();
        break;
    }
  }

 private:
  Kind kind_;
  i32 code_;
  i32 value_;
  i32 times_ = 1;
  i32 zero_field_ = -1;
  bool (*condition_)() = nullptr;
  i32 (*value_source_)() = nullptr;
  Phrase phrase_;
  void (*call_)();
};

namespace detail {
// Actions that say nothing still carry a phrase; this one is never played by them.
inline constexpr Phrase kUnspoken = "sound\\talvorn\\767\\misc\\beep.wav";
}  // namespace detail

constexpr Act command(i32 code, i32 value) {
  return Act(Act::Kind::Command, code, value, detail::kUnspoken, nullptr);
}
constexpr Act say(Phrase phrase) { return Act(Act::Kind::Say, 0, 0, phrase, nullptr); }
constexpr Act key(u32 event, u32 value = 0) {
  return Act(Act::Kind::KeyEvent, static_cast<i32>(event), static_cast<i32>(value), detail::kUnspoken, nullptr);
}
constexpr Act open(u32 window) {
  return Act(Act::Kind::OpenWindow, static_cast<i32>(window), 0, detail::kUnspoken, nullptr);
}
constexpr Act call(void (*fn)()) { return Act(Act::Kind::Call, 0, 0, detail::kUnspoken, fn); }

}  // namespace talvorn::schedule
