// The pilot's radio work on the ground and in flight: the COM frequency, the load controller's
// figures and the two ground calls answered with red, the company time report above 15,000 feet,
// and two calls the cabin and the audio panel make in flight.
#pragma once

#include "framework/gauge_abi.h"
#include "framework/schedule.h"

namespace talvorn::mivra13 {

using abi::i32;

struct RadioState {
  i32 frequency;  // COM frequency in hundredths of a megahertz (130.64 MHz = 13064)

  i32 load_part_done[11];           // the parts of the load controller's sentence
  i32 load_control_answered, ground_call_answered;

  // Time of day as spoken: hour tens and units, minute tens and units, and the minute value
  // of the previous tick (the minute digits follow it one tick late).
  i32 hour_tens, hour_units, minute_tens, minute_units, minutes;

  schedule::Timeline time_report;  // company time report: sentence built, then played

  i32 interphone_armed, interphone_ticks, interphone_played;
  i32 audio_panel_armed;
};

// Update step 5: the load controller's sentence, the two ground calls, the time digits.
void load_control_and_radio_calls();
// Update step 9: the COM frequency from the element's source value (token 870); returns what
// the element callback returns.
double com_frequency(abi::ElementHeader* e);
// Update step 22: the flight attendant's interphone call and the captain's audio-panel call.
void inflight_cabin_and_audio_calls();
// Update step 23: the company time report.
void company_time_call();

}  // namespace talvorn::mivra13
