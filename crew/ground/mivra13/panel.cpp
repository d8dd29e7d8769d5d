// The ground operations panel (window 9000): START, PAUSE, FAST FWD, the doors, the departure
// clock, and what the module works out for the whole crew on every update: the lit state, the
// altimeter setting, the ground-crew region and the phase copy for the flight-guidance modules.
#include "crew/ground/mivra13/panel.h"

#include "crew/ground/mivra13/state.h"
#include "framework/aircraft_commands.h"
#include "framework/aircraft_fields.h"
#include "framework/key_events.h"
#include "framework/presence.h"

namespace talvorn::mivra13 {
namespace {

constexpr u32 kPanelWindow = 9000;
constexpr u32 kLoadsheetWindow = 9200;

// Simulator key events.
constexpr u32 kToggleAircraftExit = keys::toggle_aircraft_exit;
constexpr u32 kSelectDoor2 = keys::select_2;
constexpr u32 kSelectDoor3 = keys::select_3;
constexpr u32 kCallFuel = keys::call_fuel;
constexpr u32 kCrewStartEvent = keys::crew_start;

constexpr i32 kTicksPerSecond = 18;
constexpr i32 kRedLimit = 70;  // a count above this is noise, not the pilot

// Cargo doors after START: door 1 when the count passes 50, door 2 when it passes 80.
constexpr i32 kCargoDoor1After = 50;
constexpr i32 kCargoDoor2After = 80;

bool hub_present() { return glass.get() == kHubPresenceMarker; }

void toggle_door(u32 select) {
  key_event(kToggleAircraftExit, 0);
  key_event(select, 0);
}

// Where the ground crew comes from: the last rule whose box holds the position wins; outside
// every box the region stays as it was. Bounds are exclusive.
struct RegionBox {
  float lat_lo, lat_hi, lon_lo, lon_hi;
  i32 region;  // 0 us, 1 es, 2 uk, 3 fr, 4 de
};
constexpr RegionBox kRegions[] = {
    {15, 90, -170, -45, 0},   // us
    {-75, 15, -170, -45, 1},  // es
    {50, 90, -20, 2, 2},      // uk
    {40, 50, -5, 5, 3},       // fr
    {35, 45, -10, 5, 1},      // es
    {35, 70, 5, 150, 4},      // de
    {-45, 0, 105, 180, 2},    // uk
};

constexpr double kMetresPerMeridian = 40007000.0;
constexpr double kLongitudeUnitsPerCircle = 281474976710656.0;  // 2^48

}  // namespace

void guard_red_and_run_door_sequence() {
  if (static_cast<u32>(red.get()) > static_cast<u32>(kRedLimit)) red.set(0);

  if (st.door_sequence != 1) return;
  ++st.door_count;
  if (st.door_count > kCargoDoor1After && st.door_first_done == 0) {
    toggle_door(kSelectDoor2);
    st.door_first_done = 1;
  }
  if (st.door_count > kCargoDoor2After && st.door_first_done == 1) {
    toggle_door(kSelectDoor3);
    st.door_sequence = 0;
    st.door_count = 0;
    st.door_first_done = 0;
  }
}

double lit_overlay(abi::ElementHeader* e) {
  const bool lit = aircraft::read(aircraft::field::panel_lighting) == 1;
  show_if(e, lit);
  owned.lighton = lit ? 1 : 0;
  return 0;
}

void show_departure_clock(abi::ElementHeader* e) {
  // Formatting a floating-point number is the dearest thing the panel does: only on a change.
  if (st.clock_printed == 0 || st.clock_shown != st.deptime) {
    print(e, "+%.0f", static_cast<double>(st.deptime));
    st.clock_printed = 1;
    st.clock_shown = st.deptime;
  }
  show(e);
}

void run_departure_clock() {
  if (st.crewrun != 1) return;
  ++st.clockticks;
  st.clocksec = st.clockticks / kTicksPerSecond;
  if (st.clocksec >= 60) {
    if (st.deptime > 0) --st.deptime;
    st.clockticks = 0;
    st.clocksec = 0;
  }
}

void set_altimeter() {
  // Inches of mercury times 100 for the American ground crew, hectopascals everywhere else,
  // rounded half up.
  const float x = owned.region == 0 ? static_cast<float>(100.0 * tok_76.value()) : static_cast<float>(tok_75.value());
  const i32 whole = static_cast<i32>(x);
  owned.altxmit = whole + (x - static_cast<float>(whole) >= 0.5f ? 1 : 0);
}

void mirror_phase() { modex.set(owned.mode); }

void find_region() {
  const float lat = static_cast<float>(tok_71.value() / kMetresPerMeridian * 360.0);
  const float lon = static_cast<float>(tok_72.value() * 360.0 / kLongitudeUnitsPerCircle);
  for (const RegionBox& box : kRegions)
    if (lat > box.lat_lo && lat < box.lat_hi && lon > box.lon_lo && lon < box.lon_hi) owned.region = box.region;
}

void show_pause_indicator(abi::ElementHeader* e) {
  print(e, "%s", st.crewrun == 0 && owned.mode != 0 ? "PAUSE" : " ");
  show(e);
}

abi::i32 GAUGE_STDCALL close_panel(const abi::MousePosition*, abi::u32) {
  close_window(kPanelWindow);
  return 0;
}

// The captain starts the crew at the gate: the first officer clears his throat, the main door
// goes, and the cargo doors follow a few seconds later. Without the hub the crew cannot start.
abi::i32 GAUGE_STDCALL start_crew(const abi::MousePosition*, abi::u32) {
  if (owned.mode == 0) {
    aircraft::open_session();
    if (owned.mode == 0 && hub_present()) {
      st.crewrun = 1;
      owned.mode = 1;
      sound::play("sound\\talvorn\\767\\misc\\cough.wav");
      key_event(kToggleAircraftExit, 0);
      aircraft::command(aircraft::cmd::sequence_begin, 0);
      green.set(0);
      red.set(0);
      key_event(kCrewStartEvent, 0);
    }
  }
  st.timeline.key_burst = 1;
  if (!hub_present()) sound::play("sound\\talvorn\\767\\misc\\lpro.wav");
  st.door_sequence = 1;
  return 0;
}

// Pauses the running crew or lets it run on. Before START there is no crew to pause: the button
// only beeps, so that it cannot start the departure clock with the crew off.
abi::i32 GAUGE_STDCALL pause_crew(const abi::MousePosition*, abi::u32) {
  if (owned.mode != 0) st.crewrun = st.crewrun != 1 ? 1 : 0;
  sound::play("sound\\talvorn\\767\\misc\\beep.wav");
  return 0;
}

abi::i32 GAUGE_STDCALL fast_forward(const abi::MousePosition*, abi::u32) {
  if (st.deptime > 0 && owned.mode != 0 && !cockpit_setup_running()) --st.deptime;
  return 0;
}

abi::i32 GAUGE_STDCALL toggle_exit_door(const abi::MousePosition*, abi::u32) {
  key_event(kToggleAircraftExit, 0);
  return 0;
}

abi::i32 GAUGE_STDCALL toggle_cargo_door_1(const abi::MousePosition*, abi::u32) {
  toggle_door(kSelectDoor2);
  return 0;
}

abi::i32 GAUGE_STDCALL toggle_cargo_door_2(const abi::MousePosition*, abi::u32) {
  toggle_door(kSelectDoor3);
  return 0;
}

abi::i32 GAUGE_STDCALL open_loadsheet(const abi::MousePosition*, abi::u32) {
  open_window(kLoadsheetWindow);
  return 0;
}

// Joining a flight at the gate ready for pushback: the clock shows one minute and the crew
// goes straight to the pushback call.
abi::i32 GAUGE_STDCALL start_at_pushback(const abi::MousePosition*, abi::u32) {
  if (owned.mode == 0 && on_ground()) {
    st.deptime = 1;
    owned.mode = 31;
  }
  st.crewrun = 1;
  return 0;
}

abi::i32 GAUGE_STDCALL call_fuel(const abi::MousePosition*, abi::u32) {
  key_event(kCallFuel, 0);
  return 0;
}

}  // namespace talvorn::mivra13
