// Makers of the stand-in aircraft's behaviours, one per file of host/aircraft_*.cpp.
#pragma once

#include <memory>

#include "host/aircraft_behaviour.h"

namespace talvorn::host {

std::unique_ptr<AircraftBehaviour> flaps();  // aircraft_flaps.cpp
std::unique_ptr<AircraftBehaviour> parking_brake();  // aircraft_parking_brake.cpp
std::unique_ptr<AircraftBehaviour> tug();            // aircraft_tug.cpp
std::unique_ptr<AircraftBehaviour> engines();        // aircraft_engines.cpp
std::unique_ptr<AircraftBehaviour> anti_ice();       // aircraft_anti_ice.cpp
std::unique_ptr<AircraftBehaviour> controls();       // aircraft_controls.cpp
std::unique_ptr<AircraftBehaviour> thrust();  // aircraft_thrust.cpp
std::unique_ptr<AircraftBehaviour> flightpath();  // aircraft_flightpath.cpp
std::unique_ptr<AircraftBehaviour> scale_setting();  // aircraft_scale_setting.cpp
std::unique_ptr<AircraftBehaviour> clock();          // aircraft_clock.cpp
std::unique_ptr<AircraftBehaviour> seatbelt_sign();  // aircraft_seatbelt_sign.cpp
std::unique_ptr<AircraftBehaviour> raw_data();       // aircraft_raw_data.cpp
std::unique_ptr<AircraftBehaviour> autopilot();      // aircraft_autopilot.cpp

}  // namespace talvorn::host
