// The ground under the aircraft, for a scenario that moves the altitude itself (a ramp of
// token 74): once an elevation is set, the radio altitude (token 614, metres: the height above
// the ground / 3.28) and the on-ground token (60: 1 at or below the ground) follow the altitude
// at every update, so that ramping the altitude flies an approach, a touchdown and a
// touch-and-go. Until an elevation is set it moves nothing.
#pragma once

#include "host/aircraft_behaviour.h"

namespace talvorn::host {

class Terrain final : public AircraftBehaviour {
 public:
  const char* name() const override { return "terrain"; }
  // The ground's elevation, feet.
  void set_elevation(double feet);
  void step(Host& host) override;

 private:
  bool set_ = false;
  double elevation_ = 0;
};

}  // namespace talvorn::host
