// The takeoff roll, the climb-out and the climb calls.
#pragma once

namespace talvorn::mivra17 {

// Tick elements, in update order.
void takeoff_and_climb_out();  // thrust set to the cabin release and the autopilot
void thousand_to_go();         // 1000 ft to the selected altitude
void ten_thousand_feet();      // lights and the window of the 10,000-ft items

}  // namespace talvorn::mivra17
