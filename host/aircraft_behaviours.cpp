// The stand-in aircraft's behaviours, one line each.
#include "host/aircraft_behaviour.h"

namespace talvorn::host {

std::vector<std::unique_ptr<AircraftBehaviour>> aircraft_behaviours() {
  std::vector<std::unique_ptr<AircraftBehaviour>> all;
  return all;
}

}  // namespace talvorn::host
