// The stand-in aircraft's behaviours, one line each.
#include "host/aircraft_behaviours.h"

namespace talvorn::host {

// The caller owns the behaviours. anti_ice() makes a new object per call, so the engine switches
// it remembers start at 0 in each list and are not shared between two lists.
std::vector<std::unique_ptr<AircraftBehaviour>> aircraft_behaviours() {
  std::vector<std::unique_ptr<AircraftBehaviour>> all;
  all.push_back(flaps());
  all.push_back(parking_brake());
  all.push_back(tug());
  all.push_back(engines());
  all.push_back(anti_ice());
  all.push_back(controls());
  all.push_back(thrust());
  all.push_back(flightpath());
  all.push_back(scale_setting());
  all.push_back(clock());
  all.push_back(seatbelt_sign());
  all.push_back(raw_data());
  all.push_back(autopilot());
  return all;
}

}  // namespace talvorn::host
