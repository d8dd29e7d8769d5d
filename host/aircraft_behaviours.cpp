// The stand-in aircraft's behaviours, one line each.
#include "host/aircraft_behaviours.h"

namespace talvorn::host {

std::vector<std::unique_ptr<AircraftBehaviour>> aircraft_behaviours() {
  std::vector<std::unique_ptr<AircraftBehaviour>> all;
  all.push_back(flaps());
  return all;
}

}  // namespace talvorn::host
