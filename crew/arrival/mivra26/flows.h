// The arrival's flows, one tick element each, in the order module.cpp chains them.
#pragma once

namespace talvorn::mivra26 {

// descent.cpp
void count_steps();         // `green` x 10, and the clear the flows asked for
void descend();             // top of descent, 10,000 ft, cabin secure, arrival announcement
void take_numbers();        // the numbers the briefing reads
void brief_approach();      // the approach briefing on green, the missed-briefing reminder
void thousand_to_go();      // 1000 ft to the selected altitude
// landing.cpp
void configure_for_landing();  // flaps, gear and the landing checklist on green
void cycle_seatbelts();        // the seat-belt signs from flaps 1
void check_fix();              // the altitude at the final approach fix
// minimums.cpp
void watch_minimums();      // captures, radio altitude, 100 above, the decision
void call_deviations();     // localizer and glideslope deviations
// go_around.cpp
void go_around();           // detection, the missed approach, the rearm
// rollout.cpp
void on_the_ground();       // touchdown, rollout, after landing, APU, shutdown, secure checklist
void retract_flaps();       // the flaps after landing
// shutdown.cpp (called by on_the_ground)
void shut_down();
void secure_checklist();

}  // namespace talvorn::mivra26
