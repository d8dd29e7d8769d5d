// Makers of the stand-in aircraft's behaviours, one per file of host/aircraft_*.cpp.
#pragma once

#include <memory>

#include "host/aircraft_behaviour.h"

namespace talvorn::host {

std::unique_ptr<AircraftBehaviour> flaps();  // aircraft_flaps.cpp

}  // namespace talvorn::host
