/*
 * Turns a module's requests into calls through the simulator's panel-service table. Each wrapper
 * fetches its function at the moment of use and skips the call when there is none, so no set-up
 * step is needed here. Window commands travel as key events, while variables and tokens pass the
 * address of their own record.
 */
#include "framework/panel.h"

namespace talvorn {
namespace {

// The simulator writes its table into ImportTable before the first service call. Until then,
// or if it never does, every request is a no-op.
template <class Fn>
Fn service(abi::ServiceOffset offset) {
  void* const* table = ImportTable[0].table;
  return table != nullptr ? reinterpret_cast<Fn>(table[abi::service_slot(offset)]) : nullptr;
}

}  // namespace

void key_event(u32 event, u32 value) {
  if (auto fn = service<abi::TriggerKeyEventFn>(abi::kTriggerKeyEvent)) fn(event, value);
}

void open_window(u32 window) { key_event(abi::kEventOpenWindow, window); }
void close_window(u32 window) { key_event(abi::kEventCloseWindow, window); }

bool window_visible(u32 window) {
  auto fn = service<abi::IsPanelWindowVisibleFn>(abi::kIsPanelWindowVisible);
  // Without a table this is false, so toggle_window takes the open branch, which then does nothing
  // either.
  return fn != nullptr && fn(window) != 0;
}

void toggle_window(u32 window) {
  if (window_visible(window)) {
    close_window(window);
  } else {
    open_window(window);
  }
}

void SharedVariable::connect() {
  // Clearing first drops an earlier link, so when there is no table get() reads 0 and set() writes
  // nowhere.
  link_ = abi::TokenRecord{};
  if (auto fn = service<abi::ConnectVariableFn>(abi::kConnectVariable)) fn(&link_, name_);
}

void register_variable(const OwnedVariable& variable) {
  if (auto fn = service<abi::RegisterVariableFn>(abi::kRegisterVariable))
    fn(variable.value, abi::kNamedVariableType, variable.name);
}

void unregister_variable(const OwnedVariable& variable) {
  if (auto fn = service<abi::UnregisterVariableFn>(abi::kUnregisterVariable)) fn(variable.name);
}

void Token::look_up() {
  if (auto fn = service<abi::LookupVariableFn>(abi::kLookupVariable)) fn(&record);
}

void element_routine(abi::ServiceOffset routine, abi::ElementHeader* element) {
  if (auto fn = service<abi::ElementRoutineFn>(routine)) fn(element);
}

void element_routine(abi::ServiceOffset routine, abi::ElementHeader* element, std::uintptr_t argument) {
  if (auto fn = service<abi::ElementRoutineArgFn>(routine)) fn(element, argument);
}

}  // namespace talvorn
