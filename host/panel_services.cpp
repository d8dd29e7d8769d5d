// The simulator's panel-service table, which the host writes into every gauge's ImportTable:
// key events, shared crew variables, token values, panel windows and the host's own element
// handling. Every entry runs on behalf of the gauge that called it.
#include "host/services.h"

namespace talvorn::host {

// A refused call answers 0, the same as for a closed window.
abi::i32 GAUGE_STDCALL Host::Services::is_panel_window_visible(abi::u32 window) {
  Entry e("asks whether a panel window is open");
  if (e.refused()) return 0;
  return e.host.window_open(window) ? 1 : 0;
}

abi::i32 GAUGE_STDCALL Host::Services::trigger_key_event(abi::u32 event, abi::u32 value) {
  Entry e("triggers a key event");
  if (!e.refused()) e.host.perform_key_event(event, value);
  return 0;
}

// Stores the gauge's own pointer, not the number behind it, so connected gauges read the variable
// where it lives. Registering a name again replaces the earlier pointer.
void GAUGE_STDCALL Host::Services::register_variable(abi::i32* variable, abi::u32 type, const char* name) {
  Entry e("registers a shared variable");
  if (e.refused()) return;
  Host& h = e.host;
  if (type != abi::kNamedVariableType)
    h.fault(h.current_module() + " registers the shared variable " + name + " with type code " + std::to_string(type) +
            ", not " + std::to_string(abi::kNamedVariableType));
  h.variables_[name] = variable;
  h.variable_log_.push_back({h.current_module(), name, true});
}

// Hands out the registered address. For a name not registered at this moment the link gets null,
// and this call keeps no note of the link to fill in later.
void GAUGE_STDCALL Host::Services::connect_variable(abi::TokenRecord* link, const char* name) {
  Entry e("connects a shared variable");
  if (e.refused()) return;
  auto it = e.host.variables_.find(name);
  link->value = it != e.host.variables_.end() ? it->second : nullptr;
  link->type = abi::kNamedVariableType;
}

// Points the record at the host's own value and shifts its history by one look-up: with `current`
// at 5 and the token now 7, `previous` becomes 5 and `current` 7. A record with id 0 is left
// untouched.
void GAUGE_STDCALL Host::Services::lookup_variable(abi::TokenRecord* record) {
  Entry e("looks up a token variable");
  if (e.refused() || record->id == 0) return;
  double& value = e.host.tokens_.value(record->id);
  record->value = &value;
  record->previous = record->current;
  record->current = value;
}

// Goes by the name alone, whichever gauge registered it, and logs the call even when the name was
// not there.
void GAUGE_STDCALL Host::Services::unregister_variable(const char* name) {
  Entry e("unregisters a shared variable");
  if (e.refused()) return;
  e.host.variables_.erase(name);
  e.host.variable_log_.push_back({e.host.current_module(), name, false});
}

void GAUGE_STDCALL Host::Services::element_update(abi::ElementHeader* first) {
  Entry e("updates its elements");
  if (!e.refused()) e.host.run_elements(first);
}

namespace {
void GAUGE_STDCALL element_nothing(abi::ElementHeader*) {}
// The second parameter matters even though it is unused: under stdcall the called function removes
// its arguments from the stack, so a stub must take as many as its caller passes.
void GAUGE_STDCALL element_nothing_arg(abi::ElementHeader*, std::uintptr_t) {}
}  // namespace

void* const* Host::Services::table() {
  static void* slots[abi::kServiceTableSlots] = {};
  // The key event's slot doubles as the mark that the table is filled, so it must stay among the
  // entries set below. Slots that are not set stay null.
  if (slots[abi::service_slot(abi::kTriggerKeyEvent)] == nullptr) {
    auto set = [](abi::ServiceOffset offset, auto fn) { slots[abi::service_slot(offset)] = reinterpret_cast<void*>(fn); };
    set(abi::kIsPanelWindowVisible, &is_panel_window_visible);
    set(abi::kElementQuery, &element_nothing);
    set(abi::kElementInstall, &element_nothing_arg);
    set(abi::kElementInitialize, &element_nothing);
    set(abi::kElementUpdate, &element_update);
    set(abi::kElementGenerate, &element_nothing_arg);
    set(abi::kElementDraw, &element_nothing);
    set(abi::kElementKill, &element_nothing);
    set(abi::kTriggerKeyEvent, &trigger_key_event);
    set(abi::kRegisterVariable, &register_variable);
    set(abi::kConnectVariable, &connect_variable);
    set(abi::kLookupVariable, &lookup_variable);
    set(abi::kUnregisterVariable, &unregister_variable);
  }
  return slots;
}

}  // namespace talvorn::host
