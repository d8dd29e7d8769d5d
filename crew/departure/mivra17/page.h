// The departure briefing page (window 9400): the takeoff data the captain sets on the right,
// the briefing lines he plays on the left, the RTO button and the crew's phase.
#pragma once

#include "framework/gauge_abi.h"
#include "framework/sound.h"

namespace talvorn::mivra17 {

// Element callbacks: the lit overlay, then the value texts in page order.
double GAUGE_STDCALL lit_overlay(abi::ElementHeader* e);
double GAUGE_STDCALL flaps_text(abi::ElementHeader* e);
double GAUGE_STDCALL speeds_text(abi::ElementHeader* e);
double GAUGE_STDCALL surface_text(abi::ElementHeader* e);
double GAUGE_STDCALL departure_text(abi::ElementHeader* e);
double GAUGE_STDCALL packs_text(abi::ElementHeader* e);
double GAUGE_STDCALL anti_ice_text(abi::ElementHeader* e);
double GAUGE_STDCALL weight_text(abi::ElementHeader* e);
double GAUGE_STDCALL wind_text(abi::ElementHeader* e);
double GAUGE_STDCALL pushback_text(abi::ElementHeader* e);
double GAUGE_STDCALL manual_flight_text(abi::ElementHeader* e);
double GAUGE_STDCALL phase_text(abi::ElementHeader* e);

// Mouse areas, in list order (the title strip closes the page; the RTO button is in
// rto_briefing.h).
abi::i32 GAUGE_STDCALL toggle_flaps(const abi::MousePosition*, abi::u32);
abi::i32 GAUGE_STDCALL toggle_speeds(const abi::MousePosition*, abi::u32);
abi::i32 GAUGE_STDCALL next_surface(const abi::MousePosition*, abi::u32);
abi::i32 GAUGE_STDCALL toggle_packs(const abi::MousePosition*, abi::u32);
abi::i32 GAUGE_STDCALL toggle_anti_ice(const abi::MousePosition*, abi::u32);
abi::i32 GAUGE_STDCALL toggle_weight(const abi::MousePosition*, abi::u32);
abi::i32 GAUGE_STDCALL toggle_wind(const abi::MousePosition*, abi::u32);
abi::i32 GAUGE_STDCALL toggle_pushback(const abi::MousePosition*, abi::u32);
abi::i32 GAUGE_STDCALL step_departure(const abi::MousePosition*, abi::u32 flags);
abi::i32 GAUGE_STDCALL play_flaps_line(const abi::MousePosition*, abi::u32);
abi::i32 GAUGE_STDCALL play_speeds_line(const abi::MousePosition*, abi::u32);
abi::i32 GAUGE_STDCALL play_surface_line(const abi::MousePosition*, abi::u32);
abi::i32 GAUGE_STDCALL play_packs_line(const abi::MousePosition*, abi::u32);
abi::i32 GAUGE_STDCALL play_anti_ice_line(const abi::MousePosition*, abi::u32);
abi::i32 GAUGE_STDCALL play_weight_line(const abi::MousePosition*, abi::u32);
abi::i32 GAUGE_STDCALL play_departure_line(const abi::MousePosition*, abi::u32);
abi::i32 GAUGE_STDCALL toggle_manual_flight(const abi::MousePosition*, abi::u32);

// The wind line of the RTO briefing, for the present wind value.
void play_wind_line();

}  // namespace talvorn::mivra17
