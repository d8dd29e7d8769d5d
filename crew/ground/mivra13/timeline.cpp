// The turnaround on the departure clock, from START to the main door: the ground engineer, the
// loadsheet, the cabin item report, the preflight report, the visits to the flight deck, the
// doors, the reminders, the landing-altitude setting and the welcome announcement. (The first
// officer's cockpit setup has a file of its own.)
//
// Events that open a crew member's window hand the conversation over to that module. Most wait
// for silence before they start, so nobody talks over a phrase that is playing.
#include "crew/ground/mivra13/timeline.h"

#include "crew/ground/mivra13/state.h"
#include "framework/aircraft_commands.h"
#include "framework/aircraft_fields.h"
#include "framework/key_events.h"
#include "framework/schedule.h"

namespace talvorn::mivra13 {
namespace {

using namespace schedule;
namespace cmd = aircraft::cmd;
namespace field = aircraft::field;

// Simulator key events.
constexpr u32 kKeyBurstEvent = keys::gate_burst;
constexpr u32 kToggleAircraftExit = keys::toggle_aircraft_exit;
constexpr u32 kSelectDoor2 = keys::select_2;
constexpr u32 kSelectDoor3 = keys::select_3;
constexpr u32 kCrewStartEvent = keys::crew_start;

constexpr i32 kKeyBurstLength = 100;  // events after each start
constexpr i32 kPhaseStarted = 1, kPhaseLoadsheet = 3, kLastGroundPhaseForWelcome = 30;

// True once, on the first call on which `when` holds.
bool once(i32& done, bool when) {
  if (!when || done != 0) return false;
  done = 1;
  return true;
}

bool crew_on() { return owned.mode != 0; }
// The departure clock is below `minutes` and its last minute has not come.
bool clock_below(i32 minutes) { return st.deptime < minutes && st.deptime > 1; }

// --- Ground engineer: ten seconds into the running clock he calls from outside.
constexpr Timed<Act> kGroundEngineer[] = {
    at(0, open(9100)),
    at(20, say("sound\\talvorn\\767\\eng\\eng1.wav")),
};

void ground_engineer() {
  Timeline& t = st.timeline.engineer;
  start_once(t, crew_on() && st.clocksec == 10 && st.deptime > 1);
  tick(kGroundEngineer, t, Pace::EveryTick);
}

// Right after the first draw and after every START the simulator gets a burst of events.
void key_burst() {
  TimelineState& t = st.timeline;
  if (t.key_burst != 1) return;
  ++t.key_burst_ticks;
  if (t.key_burst_ticks >= 2) key_event(kKeyBurstEvent, 0);
  if (t.key_burst_ticks > kKeyBurstLength) {
    t.key_burst = 0;
    t.key_burst_ticks = 0;
  }
}

// --- Loadsheet: the crew phase becomes 3, and the loadsheet follows the load controller's call.
// Its counter runs while the crew is paused.
constexpr Timed<Act> kLoadsheet[] = {
    at(50, say("sound\\talvorn\\767\\loadcontrol\\loadsheetus.wav")),
    at(80, open(9200)),
};

void loadsheet_arrival() {
  Timeline& t = st.timeline.loadsheet;
  if (start_once(t, clock_below(21) && crew_on())) owned.mode = kPhaseLoadsheet;
  tick(kLoadsheet, t, Pace::EveryTick);
}

// --- Cabin item report: which item the cabin is short of depends on the clock second at which
// the crew started; most seconds bring no report.
struct CabinItem {
  i32 second, or_second;
  Phrase phrase;
};
constexpr CabinItem kCabinItems[] = {
    {2, 12, "sound\\talvorn\\767\\fa2\\crewmeals.wav"}, {4, 28, "sound\\talvorn\\767\\fa2\\cups.wav"},
    {14, 35, "sound\\talvorn\\767\\fa2\\seatbottom.wav"}, {17, 39, "sound\\talvorn\\767\\fa2\\meals.wav"},
    {20, 44, "sound\\talvorn\\767\\fa2\\pillows.wav"},   {22, 48, "sound\\talvorn\\767\\fa2\\seatback.wav"},
    {25, 51, "sound\\talvorn\\767\\fa2\\tape.wav"},      {27, 56, "sound\\talvorn\\767\\fa2\\blankets.wav"},
};
constexpr Timed<Act> kItemReportAnswer[] = {at(30, open(26000))};

const CabinItem* cabin_item(i32 second) {
  for (const CabinItem& item : kCabinItems)
    if (second == item.second || second == item.or_second) return &item;
  return nullptr;
}

void cabin_item_report() {
  TimelineState& t = st.timeline;
  t.clock_second = static_cast<i32>(tok_5.value());
  if (once(t.second_latched, owned.mode == kPhaseStarted && st.deptime > 1)) t.latched_second = t.clock_second;
  const CabinItem* item = cabin_item(t.latched_second);
  if (start_once(t.item_report, st.deptime < 15 && crew_on() && sound::silent() && item != nullptr))
    sound::play(item->phrase);
  tick(kItemReportAnswer, t.item_report, Pace::EveryTick);
}

// --- First officer's preflight report.
constexpr Timed<Act> kPreflightReport[] = {
    at(20, say("sound\\talvorn\\767\\fo\\pcsus.wav")),
    at(50, open(9300)),
};

// --- Visits to the flight deck: the engineer with the fuel, the dispatcher with the papers, the
// flight attendant. The dispatcher's counter runs only while the clock is above its last minute.
struct Visit {
  i32 below;
  bool counts_in_last_minute;
  Timed<Act> steps[2];
};
constexpr Visit kVisits[] = {
    {11, true, {at(0, say("sound\\talvorn\\767\\eng\\engfuel.wav")), at(20, open(9500))}},
    {5, false, {at(0, say("sound\\talvorn\\767\\dist\\dist1.wav")), at(20, open(9600))}},
    {4, true, {at(0, say("sound\\talvorn\\767\\fa\\fa1.wav")), at(20, open(17000))}},
};

// --- Doors: cargo door 2, cargo door 1, then the main exit with the last minute.
void toggle_door(u32 select) {
  key_event(kToggleAircraftExit, 0);
  key_event(select, 0);
}

void close_doors() {
  if (!crew_on()) return;
  i32* closed = st.timeline.door_closed;
  if (once(closed[0], clock_below(7))) {
    aircraft::command(cmd::door_item, 1);
    toggle_door(kSelectDoor3);
  }
  if (once(closed[1], clock_below(4))) toggle_door(kSelectDoor2);
  if (once(closed[2], st.deptime <= 1 && st.deptime > 0)) {
    key_event(kToggleAircraftExit, 0);
    key_event(kCrewStartEvent, 0);
  }
}

// --- Landing altitude: the first officer turns the selector (field 836) toward the destination
// elevation (field 748) in steps of 10, one step every five ticks, and sets the exact value last.
void set_landing_altitude() {
  TimelineState& t = st.timeline;
  const i32 selector = aircraft::read(field::landing_altitude);
  const i32 target = aircraft::read(field::field_elevation);
  if (crew_on() && once(t.selector_taken, st.deptime <= 15 && st.deptime > 1)) t.selector_value = selector;
  if (crew_on() && once(t.selector_started, st.deptime <= 14 && st.deptime > 1)) {
    t.selector_loop = 1;
    t.selector_ticks = 0;
    t.selector_direction = 0;
  }
  if (t.selector_loop != 1) return;
  ++t.selector_ticks;
  const bool reached = selector == target || (t.selector_direction == 1 && selector > target) ||
                       (t.selector_direction == 2 && selector < target);
  if (t.selector_ticks > 0 && reached) {
    aircraft::command(cmd::landing_altitude_knob, target);
    t.selector_loop = 0;
    t.selector_ticks = 0;
    return;
  }
  if (t.selector_ticks > 4) {
    if (target < selector) {
      t.selector_value -= 10;
      t.selector_direction = 2;
    } else if (target > selector) {
      t.selector_value += 10;
      t.selector_direction = 1;
    }
    t.selector_ticks = 0;
  }
  if (t.selector_ticks > 3) aircraft::command(cmd::landing_altitude_knob, t.selector_value);
}

// --- Two minutes out the first officer asks for the seat-belt sign, and reminds the captain of
// the before-start briefing if it has not begun.
void seatbelt_and_briefing_reminders() {
  if (st.deptime != 2 || !crew_on()) return;
  TimelineState& t = st.timeline;
  if (once(t.seatbelt_reminded, true)) sound::play("sound\\talvorn\\767\\misc\\foseatbelt.wav");
  if (once(t.missed_briefing_reminded, st.briefing.line_done[0] == 0))
    sound::play("sound\\talvorn\\767\\new\\missbs.wav");
}

void welcome_announcement() {
  const bool due = st.deptime == 1 && crew_on() && owned.mode <= kLastGroundPhaseForWelcome &&
                   aircraft::read(field::cabin_announcements) != 0 && on_ground();
  if (once(st.timeline.welcomed, due)) sound::play("sound\\talvorn\\767\\pa\\welcome.wav");
}

}  // namespace

void ground_engineer_and_key_burst() {
  ground_engineer();
  key_burst();
}

void loadsheet_and_item_report() {
  loadsheet_arrival();
  cabin_item_report();
}

void preflight_report() {
  Timeline& t = st.timeline.preflight;
  start_once(t, clock_below(16) && crew_on() && sound::silent());
  tick(kPreflightReport, t, Pace::EveryTick);
}

void doors_selector_reminders_welcome() {
  close_doors();
  set_landing_altitude();
  seatbelt_and_briefing_reminders();
  welcome_announcement();
}

void visits() {
  for (int i = 0; i < 3; ++i) {
    const Visit& visit = kVisits[i];
    Timeline& t = st.timeline.visits[i];
    start_once(t, clock_below(visit.below) && crew_on() && sound::silent());
    const Pace pace = visit.counts_in_last_minute ? Pace::EveryTick : Pace::WhileRunning;
    tick(visit.steps, t, pace, st.deptime > 1);
  }
}

}  // namespace talvorn::mivra13
