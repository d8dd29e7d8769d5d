// The departure briefing page. The captain sets the takeoff data on the right (a click changes
// a value) and plays the briefing line by line on the left (a click plays the line for the
// value set, at once, over whatever is playing). A value outside its table, one written by
// another module or a surface the display has not wrapped yet, shows no new text and plays
// nothing.
#include "crew/departure/mivra17/page.h"

#include <cstddef>

#include "crew/departure/mivra17/state.h"
#include "framework/aircraft_fields.h"

namespace talvorn::mivra17 {
namespace {

// The entry of `table` for `value`, or null when the value is outside it.
template <class T, std::size_t N>
const T* entry(const T (&table)[N], i32 value) {
  return static_cast<u32>(value) < N ? &table[value] : nullptr;
}

i32 toggled(i32 value) { return value == 0 ? 1 : 0; }

// The value texts in page order, by their slot in PageState::shown.
enum Slot { kFlaps, kSpeeds, kSurface, kDeparture, kPacks, kAntiIce, kWeight, kWind, kPushback, kManual, kPhase };

// Drawn, bright while the page is lit; printed only when its wording changes.
void show_value(abi::ElementHeader* e, Slot slot, const char* const* wording) {
  if (wording != nullptr && *wording != st.page.shown[slot]) {
    print(e, "%s", *wording);
    st.page.shown[slot] = *wording;
  }
  show_lit_if(e, st.page.lit == 1);
}

constexpr const char* kFlapsWording[] = {"15", "5"};
constexpr double kFlapsValue[] = {15, 5};
constexpr const char* kSpeedsWording[] = {"DRY", "WET"};
constexpr const char* kSurfaceWording[] = {"DRY", "DAMP", "WET", "CONT"};
constexpr const char* kDepartureWording[] = {"GENERIC",  "KSFO P3A", "KLAX VT4", "KBOS LG2", "EGLL M3J",
                                             "EGCC H1R", "EHAM A1R", "EDDF K2C", "YSSY K1"};
constexpr const char* kPacksWording[] = {"ON", "OFF"};
constexpr const char* kAntiIceWording[] = {"N/R", "EAI"};
constexpr const char* kWeightWording[] = {"Under Wgt", "Over Wgt"};
constexpr const char* kHeadwind = "HEADWIND";
constexpr const char* kTailwind = "TAILWIND";
constexpr const char* kWindUnknown = "------";
constexpr const char* kPushbackWording[] = {"YES", "NO"};
constexpr const char* kManualWording[] = {"NO", "YES"};

struct PhaseName {
  i32 mode;
  const char* name;
};
constexpr PhaseName kPhaseNames[] = {
    {0, "OFF"},         {1, "ENGINEER"},   {2, "PREFLIGHT"}, {3, "PREFLIGHT"}, {4, "PREFLIGHT"},
    {5, "B.START"},     {6, "PREFLIGHT"},  {13, "FO SETUP"}, {30, "TAXI"},     {31, "PUSHBACK"},
    {32, "A.START"},    {33, "TAXI"},      {50, "TO REVIEW"}, {60, "B. TO"},   {70, "SEAT CAB"},
    {71, "CTRL CHK"},   {91, "RTO BRIEF"}, {100, "TAKEOFF"}, {9800, "FO TO"},
};

constexpr Phrase kFlapsLine[] = {"sound\\talvorn\\767\\dbrief\\rdy15.wav", "sound\\talvorn\\767\\dbrief\\rdy5.wav"};
constexpr Phrase kSpeedsLine[] = {"sound\\talvorn\\767\\dbrief\\dryspeeds.wav",
                                  "sound\\talvorn\\767\\dbrief\\wetspeeds.wav"};
constexpr Phrase kSurfaceLine[] = {
    "sound\\talvorn\\767\\dbrief\\drysur.wav", "sound\\talvorn\\767\\dbrief\\dampsur.wav",
    "sound\\talvorn\\767\\dbrief\\wetsur.wav", "sound\\talvorn\\767\\dbrief\\contsur.wav"};
constexpr Phrase kDepartureLine[] = {
    "sound\\talvorn\\767\\sid\\generic.wav", "sound\\talvorn\\767\\sid\\ksfo.wav", "sound\\talvorn\\767\\sid\\klax.wav",
    "sound\\talvorn\\767\\sid\\kbos.wav",    "sound\\talvorn\\767\\sid\\egll.wav", "sound\\talvorn\\767\\sid\\egcc.wav",
    "sound\\talvorn\\767\\sid\\eham.wav",    "sound\\talvorn\\767\\sid\\eddf.wav", "sound\\talvorn\\767\\sid\\yssy.wav"};
constexpr Phrase kPacksLine[] = {"sound\\talvorn\\767\\dbrief\\packson.wav", "sound\\talvorn\\767\\dbrief\\packsoff.wav"};
constexpr Phrase kAntiIceLine[] = {"sound\\talvorn\\767\\dbrief\\noice.wav", "sound\\talvorn\\767\\dbrief\\yesice.wav"};
constexpr Phrase kWeightLine[] = {"sound\\talvorn\\767\\dbrief\\emnoweight.wav",
                                  "sound\\talvorn\\767\\dbrief\\emyesweight.wav"};
constexpr Phrase kWindLine[] = {"sound\\talvorn\\767\\rtobrief\\rtoheadwind.wav",
                                "sound\\talvorn\\767\\rtobrief\\rtotailwind.wav"};

}  // namespace

double GAUGE_STDCALL lit_overlay(abi::ElementHeader* e) {
  st.page.lit = aircraft::read(aircraft::field::panel_lighting) == 1 ? 1 : 0;
  show_if(e, st.page.lit == 1);
  return e->source_value;
}

double GAUGE_STDCALL flaps_text(abi::ElementHeader* e) {
  // Printed as a number, like the flap setting everywhere on the flight deck.
  const char* const* wording = entry(kFlapsWording, flap.get());
  if (wording != nullptr && *wording != st.page.shown[kFlaps]) {
    print(e, "%.0f", kFlapsValue[flap.get()]);
    st.page.shown[kFlaps] = *wording;
  }
  show_value(e, kFlaps, nullptr);
  return 0;
}

double GAUGE_STDCALL speeds_text(abi::ElementHeader* e) {
  show_value(e, kSpeeds, entry(kSpeedsWording, st.page.speeds));
  return 0;
}

double GAUGE_STDCALL surface_text(abi::ElementHeader* e) {
  // A click past CONT leaves the value at 4: the display wraps it, and shows DRY an update later.
  if (static_cast<u32>(st.page.surface) > 3) {
    st.page.surface = 0;
    show_value(e, kSurface, nullptr);
  } else {
    show_value(e, kSurface, entry(kSurfaceWording, st.page.surface));
  }
  return 0;
}

double GAUGE_STDCALL departure_text(abi::ElementHeader* e) {
  show_value(e, kDeparture, entry(kDepartureWording, sid.get()));
  return 0;
}

double GAUGE_STDCALL packs_text(abi::ElementHeader* e) {
  show_value(e, kPacks, entry(kPacksWording, packs.get()));
  return 0;
}

double GAUGE_STDCALL anti_ice_text(abi::ElementHeader* e) {
  show_value(e, kAntiIce, entry(kAntiIceWording, icereq.get()));
  return 0;
}

double GAUGE_STDCALL weight_text(abi::ElementHeader* e) {
  show_value(e, kWeight, entry(kWeightWording, st.page.weight));
  return 0;
}

double GAUGE_STDCALL wind_text(abi::ElementHeader* e) {
  // Without a wind reading (token 368 at 0) the wind is not known.
  const double known = tok_368.value();
  const char* const* wording = known == 0 ? &kWindUnknown : st.page.wind == 0 && known == 1 ? &kHeadwind : &kTailwind;
  show_value(e, kWind, wording);
  return 0;
}

double GAUGE_STDCALL pushback_text(abi::ElementHeader* e) {
  show_value(e, kPushback, &kPushbackWording[pushback.get() == 0 ? 0 : 1]);
  return 0;
}

double GAUGE_STDCALL manual_flight_text(abi::ElementHeader* e) {
  show_value(e, kManual, entry(kManualWording, st.page.manual));
  return 0;
}

double GAUGE_STDCALL phase_text(abi::ElementHeader* e) {
  const char* const* wording = nullptr;
  for (const PhaseName& p : kPhaseNames)
    if (p.mode == mode.get()) wording = &p.name;
  show_value(e, kPhase, wording);
  return 0;
}

abi::i32 GAUGE_STDCALL toggle_flaps(const abi::MousePosition*, abi::u32) {
  flap.set(toggled(flap.get()));
  return 0;
}

abi::i32 GAUGE_STDCALL toggle_speeds(const abi::MousePosition*, abi::u32) {
  st.page.speeds = toggled(st.page.speeds);
  return 0;
}

abi::i32 GAUGE_STDCALL next_surface(const abi::MousePosition*, abi::u32) {
  ++st.page.surface;
  return 0;
}

abi::i32 GAUGE_STDCALL toggle_packs(const abi::MousePosition*, abi::u32) {
  packs.set(toggled(packs.get()));
  return 0;
}

abi::i32 GAUGE_STDCALL toggle_anti_ice(const abi::MousePosition*, abi::u32) {
  icereq.set(toggled(icereq.get()));
  return 0;
}

abi::i32 GAUGE_STDCALL toggle_weight(const abi::MousePosition*, abi::u32) {
  st.page.weight = toggled(st.page.weight);
  return 0;
}

abi::i32 GAUGE_STDCALL toggle_wind(const abi::MousePosition*, abi::u32) {
  st.page.wind = toggled(st.page.wind);
  return 0;
}

// Each is inverted on its own: a pair that disagrees stays in disagreement.
abi::i32 GAUGE_STDCALL toggle_pushback(const abi::MousePosition*, abi::u32) {
  pushback.set(toggled(pushback.get()));
  pbshare.set(toggled(pbshare.get()));
  return 0;
}

// Up on a left click, down on a right one; past the last departure, or below the first, it
// shows GENERIC.
abi::i32 GAUGE_STDCALL step_departure(const abi::MousePosition*, abi::u32 flags) {
  if (flags == abi::kMouseLeftSingle) sid.add(1);
  if (flags == abi::kMouseRightSingle) sid.add(-1);
  if (static_cast<u32>(sid.get()) > 8) sid.set(0);
  return 0;
}

abi::i32 GAUGE_STDCALL play_flaps_line(const abi::MousePosition*, abi::u32) {
  sound::play_entry(kFlapsLine, flap.get());
  return 0;
}

abi::i32 GAUGE_STDCALL play_speeds_line(const abi::MousePosition*, abi::u32) {
  sound::play_entry(kSpeedsLine, st.page.speeds);
  return 0;
}

abi::i32 GAUGE_STDCALL play_surface_line(const abi::MousePosition*, abi::u32) {
  sound::play_entry(kSurfaceLine, st.page.surface);
  return 0;
}

abi::i32 GAUGE_STDCALL play_packs_line(const abi::MousePosition*, abi::u32) {
  sound::play_entry(kPacksLine, packs.get());
  return 0;
}

abi::i32 GAUGE_STDCALL play_anti_ice_line(const abi::MousePosition*, abi::u32) {
  sound::play_entry(kAntiIceLine, icereq.get());
  return 0;
}

abi::i32 GAUGE_STDCALL play_weight_line(const abi::MousePosition*, abi::u32) {
  sound::play_entry(kWeightLine, st.page.weight);
  return 0;
}

abi::i32 GAUGE_STDCALL play_departure_line(const abi::MousePosition*, abi::u32) {
  sound::play_entry(kDepartureLine, sid.get());
  return 0;
}

abi::i32 GAUGE_STDCALL toggle_manual_flight(const abi::MousePosition*, abi::u32) {
  st.page.manual = toggled(st.page.manual);
  return 0;
}

void play_wind_line() { sound::play_entry(kWindLine, st.page.wind); }

}  // namespace talvorn::mivra17
