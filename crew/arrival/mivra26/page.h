// The approach briefing page (window 14000): the arrival, approach, runway condition, autobrake,
// approach type and minimums offset the captain sets on the right, the briefing lines he plays
// on the left, the crew's phase and the repair of a cracked window.
#pragma once

#include "framework/gauge_abi.h"

namespace talvorn::mivra26 {

// Element callbacks in chain order: the lit overlay, then the page's texts.
double GAUGE_STDCALL lit_overlay(abi::ElementHeader* e);
double GAUGE_STDCALL arrival_text(abi::ElementHeader* e);
double GAUGE_STDCALL approach_text(abi::ElementHeader* e);
double GAUGE_STDCALL runway_text(abi::ElementHeader* e);
double GAUGE_STDCALL autobrake_text(abi::ElementHeader* e);
double GAUGE_STDCALL approach_type_text(abi::ElementHeader* e);
double GAUGE_STDCALL offset_text(abi::ElementHeader* e);
double GAUGE_STDCALL monitored_text(abi::ElementHeader* e);
double GAUGE_STDCALL phase_text(abi::ElementHeader* e);
double GAUGE_STDCALL repair_text(abi::ElementHeader* e);

// Mouse areas, in list order after the title strip.
abi::i32 GAUGE_STDCALL step_arrival(const abi::MousePosition*, abi::u32 flags);
abi::i32 GAUGE_STDCALL step_approach_type(const abi::MousePosition*, abi::u32 flags);
abi::i32 GAUGE_STDCALL step_approach(const abi::MousePosition*, abi::u32 flags);
abi::i32 GAUGE_STDCALL step_runway(const abi::MousePosition*, abi::u32 flags);
abi::i32 GAUGE_STDCALL step_autobrake(const abi::MousePosition*, abi::u32 flags);
abi::i32 GAUGE_STDCALL arrival_line(const abi::MousePosition*, abi::u32);
abi::i32 GAUGE_STDCALL approach_line(const abi::MousePosition*, abi::u32);
abi::i32 GAUGE_STDCALL runway_line(const abi::MousePosition*, abi::u32);
abi::i32 GAUGE_STDCALL autobrake_line(const abi::MousePosition*, abi::u32);
abi::i32 GAUGE_STDCALL step_offset(const abi::MousePosition*, abi::u32 flags);
abi::i32 GAUGE_STDCALL repair_window(const abi::MousePosition*, abi::u32);

}  // namespace talvorn::mivra26
