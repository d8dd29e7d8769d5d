// The turnaround before pushback, on the departure clock: the key burst after START, the ground
// engineer, the first officer's cockpit setup, the loadsheet, the cabin item report, the
// preflight report, the three visits, the doors, the reminders, the landing-altitude setting
// and the welcome announcement. Each event happens at most once per load.
#pragma once

#include "framework/gauge_abi.h"
#include "framework/schedule.h"

namespace talvorn::mivra13 {

using abi::i32;

struct TimelineState {
  // Key burst: armed by the first draw and by every START click.
  i32 key_burst, key_burst_ticks;

  schedule::Timeline engineer;       // ground engineer: window, then his first report
  schedule::Timeline cockpit_setup;  // the first officer's cockpit setup
  schedule::Timeline loadsheet;      // loadsheet: phrase, then the loadsheet window
  schedule::Timeline item_report;    // cabin item report: phrase, then the attendant's window
  schedule::Timeline preflight;      // first officer's preflight report
  schedule::Timeline visits[3];      // engineer's fuel, dispatcher, flight attendant

  // Cabin item report: the clock second of this tick, and the one latched when the crew started.
  i32 clock_second, latched_second, second_latched;

  i32 door_closed[3];  // cargo door 2, cargo door 1, main exit
  i32 seatbelt_reminded, missed_briefing_reminded;

  // Landing-altitude setting: value taken, loop started, the value stepped toward the target,
  // the direction (0 none yet, 1 up, 2 down), the loop counter and flag.
  i32 selector_taken, selector_started, selector_value, selector_direction, selector_ticks, selector_loop;

  i32 welcomed;
};

// Update step 4.
void ground_engineer_and_key_burst();
// Update step 6.
void cockpit_setup();
// FAST FWD is refused while this holds.
bool cockpit_setup_running();
// Update step 7.
void loadsheet_and_item_report();
// Update step 8.
void preflight_report();
// Update step 14.
void doors_selector_reminders_welcome();
// Update step 20.
void visits();

}  // namespace talvorn::mivra13
