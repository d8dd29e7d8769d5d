// The approach briefing page. The captain sets the arrival on the right (a left click steps a
// value up, a right click down) and plays the briefing line by line on the left (a click plays
// the line for the value set, at once). Each value is kept within its limits by the click that
// changes it and by the display, so a line clicked before the next display finds its phrase.
// The arrival line also starts the approach phase.
#include "crew/arrival/mivra26/page.h"

#include <cstddef>

#include "crew/arrival/mivra26/state.h"
#include "framework/aircraft_commands.h"
#include "framework/aircraft_fields.h"

namespace talvorn::mivra26 {
namespace {

enum Slot { kArrival, kApproach, kRunway, kAutobrake, kApproachType, kPhase, kMonitored, kRepair };

constexpr const char* kArrivalWording[] = {"GENERIC",  "KSFO BS2", "KLAX SA6", "KBOS G3A", "EGLL O1C",
                                           "EGCC M1C", "EHAM TPA", "EDDF E4E", "YSSY RV8"};
constexpr const char* kApproachWording[] = {"GEN ILS",  "GEN VIZ",  "KSFO 28L", "KLAX 24R", "KBOS 22L",
                                            "EGLL 09R", "EGCC 24R", "EHAM 06",  "EDDF 07",  "YSSY 34R"};
constexpr const char* kRunwayWording[] = {"DRY", "DAMP", "WET", "CONT", "CONT -F20"};
constexpr const char* kApproachTypeWording[] = {"LDN ILS", "CATI ILS", "NON PREC", "MONIT ILS", "CIRCLING", "VISUAL"};

constexpr Phrase kArrivalLine[] = {
    "sound\\talvorn\\767\\star\\generic.wav", "sound\\talvorn\\767\\star\\ksfo.wav",
    "sound\\talvorn\\767\\star\\klax.wav",    "sound\\talvorn\\767\\star\\kbos.wav",
    "sound\\talvorn\\767\\star\\egll.wav",    "sound\\talvorn\\767\\star\\egcc.wav",
    "sound\\talvorn\\767\\star\\eham.wav",    "sound\\talvorn\\767\\star\\eddf.wav",
    "sound\\talvorn\\767\\star\\yssy.wav"};
constexpr Phrase kApproachLine[] = {
    "sound\\talvorn\\767\\iap\\genils.wav", "sound\\talvorn\\767\\iap\\genvisual.wav",
    "sound\\talvorn\\767\\iap\\ksfo.wav",   "sound\\talvorn\\767\\iap\\klax.wav",
    "sound\\talvorn\\767\\iap\\kbos.wav",   "sound\\talvorn\\767\\iap\\egll.wav",
    "sound\\talvorn\\767\\iap\\egcc.wav",   "sound\\talvorn\\767\\iap\\eham.wav",
    "sound\\talvorn\\767\\iap\\eddf.wav",   "sound\\talvorn\\767\\iap\\yssy.wav"};
constexpr Phrase kRunwayLine[] = {
    "sound\\talvorn\\767\\abrief\\dry.wav", "sound\\talvorn\\767\\abrief\\damp.wav",
    "sound\\talvorn\\767\\abrief\\wet.wav", "sound\\talvorn\\767\\abrief\\cont.wav",
    "sound\\talvorn\\767\\abrief\\contnoflap.wav"};

// The autobrake settings: the full crew has a setting 0, the reduced one starts at 1.
#if defined(TALVORN_REDUCED_ARRIVAL)
constexpr const char* kAutobrakeWording[] = {"1", "2", "3", "4", "MAX AUTO"};
constexpr Phrase kAutobrakeLine[] = {
    "sound\\talvorn\\767\\abrief\\ab1.wav", "sound\\talvorn\\767\\abrief\\ab2.wav",
    "sound\\talvorn\\767\\abrief\\ab3.wav", "sound\\talvorn\\767\\abrief\\ab4.wav",
    "sound\\talvorn\\767\\abrief\\abmax.wav"};
#else
constexpr const char* kAutobrakeWording[] = {"0", "1", "2", "3", "4", "MAX AUTO"};
constexpr Phrase kAutobrakeLine[] = {
    "sound\\talvorn\\767\\abrief\\ab0.wav", "sound\\talvorn\\767\\abrief\\ab1.wav",
    "sound\\talvorn\\767\\abrief\\ab2.wav", "sound\\talvorn\\767\\abrief\\ab3.wav",
    "sound\\talvorn\\767\\abrief\\ab4.wav", "sound\\talvorn\\767\\abrief\\abmax.wav"};
#endif
constexpr i32 kLastAutobrake = static_cast<i32>(sizeof kAutobrakeWording / sizeof kAutobrakeWording[0]) - 1;

struct PhaseName {
  i32 mode;
  const char* name;
};
constexpr PhaseName kPhaseNames[] = {
    {0, "OFF"},           {100, "TAKEOFF"},     {9800, "FO TO"},       {7000, "A. TO"},      {8000, "ATO"},
    {9000, "CLB/CRUISE"}, {10000, "APP BRIEF"}, {11000, "DESCEND"},    {12000, "DESCEND"},   {15000, "APPROACH"},
    {20000, "ROLL OUT"},  {25000, "TAXI IN"},   {30000, "TAXI IN"},    {40000, "PARKING"},   {75000, "MAP"},
    {81000, "MAP"},       {82000, "MAP"},       {9, "MAP"},
};

constexpr i32 kOffsetStep = 1000;  // feet a click
constexpr u32 kMonitoredType = 3;
constexpr Phrase kMonitorPhrase = "sound\\talvorn\\767\\abrief\\monitor.wav";

// The limits the display applies, and every click with it.
i32 wrapped(i32 value, i32 last) { return value < 0 ? last : value > last ? 0 : value; }
i32 clamped(i32 value, i32 last) { return value < 0 ? 0 : value > last ? last : value; }
i32 limited_type(i32 value) { return static_cast<u32>(value) > 5 ? 5 : value; }

// +1 on a left click, -1 on a right one.
i32 click_step(u32 flags) {
  if ((flags & abi::kMouseLeftSingle) != 0) return 1;
  if ((flags & abi::kMouseRightSingle) != 0) return -1;
  return 0;
}

bool lit() { return st.page.lit == 1; }

// Drawn, bright while the page is lit; printed only when its wording changes.
void show_value(abi::ElementHeader* e, Slot slot, const char* wording) {
  if (wording != st.page.shown[slot]) {
    print(e, "%s", wording);
    st.page.shown[slot] = wording;
  }
  show_lit_if(e, lit());
}

}  // namespace

double GAUGE_STDCALL lit_overlay(abi::ElementHeader* e) {
  st.page.lit = aircraft::read(aircraft::field::panel_lighting) == 1 ? 1 : 0;
  show_if(e, lit());
  return e->source_value;
}

double GAUGE_STDCALL arrival_text(abi::ElementHeader* e) {
  st.page.arrival = wrapped(st.page.arrival, 8);
  show_value(e, kArrival, kArrivalWording[st.page.arrival]);
  return 0;
}

double GAUGE_STDCALL approach_text(abi::ElementHeader* e) {
  st.page.approach = wrapped(st.page.approach, 9);
  show_value(e, kApproach, kApproachWording[st.page.approach]);
  return 0;
}

double GAUGE_STDCALL runway_text(abi::ElementHeader* e) {
  st.page.runway = clamped(st.page.runway, 4);
  show_value(e, kRunway, kRunwayWording[st.page.runway]);
  return 0;
}

double GAUGE_STDCALL autobrake_text(abi::ElementHeader* e) {
  st.page.autobrake = clamped(st.page.autobrake, kLastAutobrake);
  show_value(e, kAutobrake, kAutobrakeWording[st.page.autobrake]);
  return 0;
}

double GAUGE_STDCALL approach_type_text(abi::ElementHeader* e) {
  const i32 type = limited_type(approachtype.get());
  if (type != approachtype.get()) approachtype.set(type);
  show_value(e, kApproachType, kApproachTypeWording[type]);
  return 0;
}

// Shown only for a non-precision or circling approach, whose minimums the captain raises.
double GAUGE_STDCALL offset_text(abi::ElementHeader* e) {
  if (st.page.offset < 0) st.page.offset = 0;
  const i32 type = approachtype.get();
  if (type != 2 && type != 4) {
    hide(e);
    return 0;
  }
  print_number(e, "+%.0f", st.page.offset, st.page.offset_text);
  show_lit_if(e, lit());
  return 0;
}

double GAUGE_STDCALL monitored_text(abi::ElementHeader* e) {
  if (static_cast<u32>(approachtype.get()) == kMonitoredType) {
    show_value(e, kMonitored, "MONIT BRIEF");
  } else {
    hide(e);
  }
  return 0;
}

double GAUGE_STDCALL phase_text(abi::ElementHeader* e) {
  const char* wording = st.page.shown[kPhase];
  for (const PhaseName& p : kPhaseNames)
    if (p.mode == mode.get()) wording = p.name;
  if (wording != nullptr) {
    show_value(e, kPhase, wording);
  } else {
    show_lit_if(e, lit());
  }
  return 0;
}

double GAUGE_STDCALL repair_text(abi::ElementHeader* e) {
  if (shatterglass.get() == 1) {
    show_value(e, kRepair, "REPAIR WINDOW");
  } else {
    hide(e);
  }
  return 0;
}

abi::i32 GAUGE_STDCALL step_arrival(const abi::MousePosition*, abi::u32 flags) {
  st.page.arrival = wrapped(st.page.arrival + click_step(flags), 8);
  return 0;
}

abi::i32 GAUGE_STDCALL step_approach_type(const abi::MousePosition*, abi::u32 flags) {
  approachtype.set(limited_type(approachtype.get() + click_step(flags)));
  return 0;
}

abi::i32 GAUGE_STDCALL step_approach(const abi::MousePosition*, abi::u32 flags) {
  st.page.approach = wrapped(st.page.approach + click_step(flags), 9);
  return 0;
}

abi::i32 GAUGE_STDCALL step_runway(const abi::MousePosition*, abi::u32 flags) {
  st.page.runway = clamped(st.page.runway + click_step(flags), 4);
  return 0;
}

abi::i32 GAUGE_STDCALL step_autobrake(const abi::MousePosition*, abi::u32 flags) {
  st.page.autobrake = clamped(st.page.autobrake + click_step(flags), kLastAutobrake);
  return 0;
}

// The arrival: its line, then the approach phase begins, every time it is clicked.
abi::i32 GAUGE_STDCALL arrival_line(const abi::MousePosition*, abi::u32) {
  sound::play_entry(kArrivalLine, st.page.arrival);
  mode.set(kBriefPhase);
  clear_green();
  aircraft::command(aircraft::cmd::sequence_begin, 0);
  st.page.approach_phase = 1;
  return 0;
}

abi::i32 GAUGE_STDCALL approach_line(const abi::MousePosition*, abi::u32) {
  sound::play_entry(kApproachLine, st.page.approach);
  return 0;
}

abi::i32 GAUGE_STDCALL runway_line(const abi::MousePosition*, abi::u32) {
  sound::play_entry(kRunwayLine, st.page.runway);
  return 0;
}

abi::i32 GAUGE_STDCALL autobrake_line(const abi::MousePosition*, abi::u32) {
  sound::play_entry(kAutobrakeLine, st.page.autobrake);
  return 0;
}

// A monitored approach has no minimums of the captain's: the first officer says so.
abi::i32 GAUGE_STDCALL step_offset(const abi::MousePosition*, abi::u32 flags) {
  if (static_cast<u32>(approachtype.get()) == kMonitoredType) {
    sound::play(kMonitorPhrase);
    return 0;
  }
  st.page.offset += kOffsetStep * click_step(flags);
  if (st.page.offset < 0) st.page.offset = 0;
  return 0;
}

abi::i32 GAUGE_STDCALL repair_window(const abi::MousePosition*, abi::u32) {
  if (shatterglass.get() == 1) shatterglass.set(0);
  return 0;
}

}  // namespace talvorn::mivra26
