// The flight path the scenario flies, without physics: a speed and an altitude, each moved in a
// straight line towards its target at its rate, above a ground elevation. While it moves, the
// host's indicated airspeed (token 61, knots), altitude (74, feet), radio altitude (614, metres
// above the elevation) and on-ground token (60, 1 while at the elevation) are written together,
// once per update; a scenario or test may still set any of them itself, and the flight path
// moves on from what it finds.
#pragma once

#include "host/aircraft_behaviour.h"

namespace talvorn::host {

class FlightPath final : public AircraftBehaviour {
 public:
  const char* name() const override { return "flightpath"; }
  // Accelerates or slows down to `knots` at `knots_per_second`.
  void fly_speed(double knots, double knots_per_second);
  // Climbs or descends to `feet` at `feet_per_minute`; it goes no lower than the elevation.
  void fly_altitude(double feet, double feet_per_minute);
  // The ground below, feet. Until it is given, it is the altitude at which the flight path first
  // finds the aircraft on the ground (or 0 in the air).
  void set_elevation(double feet);
  void step(Host& host) override;

 private:
  struct Target {
    bool active = false;
    double to = 0;
    double per_update = 0;
  };
  Target speed_, altitude_;
  double elevation_ = 0;
  bool elevation_known_ = false;
  bool elevation_changed_ = false;
};

}  // namespace talvorn::host
