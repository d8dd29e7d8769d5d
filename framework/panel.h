// What a module asks of the simulator through its panel-service table: key events, panel
// windows, shared crew variables and token values.
#pragma once

#include "framework/gauge_abi.h"

extern "C" talvorn::abi::ImportEntry ImportTable[2];

namespace talvorn {

using abi::i32;
using abi::u32;

// The simulator performs the event at once, as if the pilot had used the control.
void key_event(u32 event, u32 value = 0);

void open_window(u32 window);
void close_window(u32 window);
bool window_visible(u32 window);
// Closes the window when it is open, opens it otherwise.
void toggle_window(u32 window);

// A shared crew variable owned by this module: registered at pre-install, unregistered at pre-kill.
struct OwnedVariable {
  const char* name;
  i32* value;
};

// A shared crew variable owned by another module. A connection that found no owner reads 0
// and drops writes.
class SharedVariable {
 public:
  constexpr explicit SharedVariable(const char* name) : name_(name), link_{} {}

  i32 get() const {
    const i32* v = static_cast<const i32*>(link_.value);
    return v != nullptr ? *v : 0;
  }
  void set(i32 value) {
    if (i32* v = static_cast<i32*>(link_.value)) *v = value;
  }
  void add(i32 delta) {
    if (i32* v = static_cast<i32*>(link_.value)) *v += delta;
  }
  bool connected() const { return link_.value != nullptr; }
  const char* name() const { return name_; }
  void connect();

 private:
  const char* name_;
  abi::TokenRecord link_;
};

void register_variable(const OwnedVariable& variable);
void unregister_variable(const OwnedVariable& variable);

// A simulator value by token number, looked up at every pre-update.
struct Token {
  abi::TokenRecord record;
  constexpr explicit Token(u32 id) : record{id, nullptr, 0, 0.0, 0.0} {}
  double value() const { return record.current; }
  void look_up();
};

// The host's own element routines, for gauges that hand their elements over (the input gauge).
void element_routine(abi::ServiceOffset routine, abi::ElementHeader* element);
void element_routine(abi::ServiceOffset routine, abi::ElementHeader* element, std::uintptr_t argument);

}  // namespace talvorn
