// The ground operations panel and the departure clock: what the pilot clicks, what the panel
// shows, and the values the module works out for every crew member on each update.
#pragma once

#include "framework/gauge_abi.h"

namespace talvorn::mivra13 {

// Before the elements of each update: the `red` guard and the cargo-door sequence.
void guard_red_and_run_door_sequence();

// Element callbacks and flows of the per-update order.
double lit_overlay(abi::ElementHeader* e);            // 1
void show_departure_clock(abi::ElementHeader* e);     // 2
void run_departure_clock();                           // 3
void set_altimeter();                                 // 10
void mirror_phase();                                  // 12
void find_region();                                   // 21
void show_pause_indicator(abi::ElementHeader* e);     // 24

// Mouse areas of the panel, in list order.
abi::i32 GAUGE_STDCALL close_panel(const abi::MousePosition*, abi::u32);
abi::i32 GAUGE_STDCALL start_crew(const abi::MousePosition*, abi::u32);
abi::i32 GAUGE_STDCALL pause_crew(const abi::MousePosition*, abi::u32);
abi::i32 GAUGE_STDCALL fast_forward(const abi::MousePosition*, abi::u32);
abi::i32 GAUGE_STDCALL toggle_exit_door(const abi::MousePosition*, abi::u32);
abi::i32 GAUGE_STDCALL toggle_cargo_door_1(const abi::MousePosition*, abi::u32);
abi::i32 GAUGE_STDCALL toggle_cargo_door_2(const abi::MousePosition*, abi::u32);
abi::i32 GAUGE_STDCALL open_loadsheet(const abi::MousePosition*, abi::u32);
abi::i32 GAUGE_STDCALL start_at_pushback(const abi::MousePosition*, abi::u32);
abi::i32 GAUGE_STDCALL call_fuel(const abi::MousePosition*, abi::u32);

}  // namespace talvorn::mivra13
