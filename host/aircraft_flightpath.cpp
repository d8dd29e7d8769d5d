/*
 * Moves speed and altitude by a fixed amount per update and derives the radio altitude and
 * on-ground tokens from the result. The fly calls only store a target and its step. step() then
 * starts from the tokens as it finds them, and writes nothing while no target is active and no new
 * elevation waits.
 */
#include "host/aircraft_flightpath.h"

#include <algorithm>
#include <cmath>

#include "host/aircraft_behaviours.h"
#include "host/host.h"
#include "host/simulator_tokens.h"

namespace talvorn::host {
namespace {

constexpr double kMetresPerFoot = 0.3048;

// One update's move from `now` towards the target; the target is reached exactly.
double move(double now, const double to, const double per_update) {
  // From 100 to 90 by 3 gives 97, 94, 91, then exactly 90, so the equality tests in step() can end
  // the move.
  return std::abs(to - now) <= per_update ? to : now + std::copysign(per_update, to - now);
}

}  // namespace

void FlightPath::fly_speed(double knots, double knots_per_second) {
  speed_ = Target{true, knots, std::abs(knots_per_second) / kUpdatesPerSecond};
}

void FlightPath::fly_altitude(double feet, double feet_per_minute) {
  altitude_ = Target{true, feet, std::abs(feet_per_minute) / 60.0 / kUpdatesPerSecond};
}

void FlightPath::set_elevation(double feet) {
  elevation_ = feet;
  elevation_known_ = true;
  // Makes step() write the tokens once even without an active target, so that they match the new
  // ground.
  elevation_changed_ = true;
}

void FlightPath::step(Host& host) {
  if (!speed_.active && !altitude_.active && !elevation_changed_) return;
  if (!elevation_known_) {
    elevation_ = host.token(token::on_ground) == 1 ? host.token(token::altitude) : 0;
    elevation_known_ = true;
  }
  elevation_changed_ = false;
  double speed = host.token(token::airspeed);
  if (speed_.active) {
    speed = move(speed, speed_.to, speed_.per_update);
    speed_.active = speed != speed_.to;
  }
  double altitude = std::max(host.token(token::altitude), elevation_);
  if (altitude_.active) {
    altitude = std::max(move(altitude, altitude_.to, altitude_.per_update), elevation_);
    // Reaching the ground ends a descent too, since a target below the elevation could not be met.
    altitude_.active = altitude != altitude_.to && altitude > elevation_;
  }
  host.set_token(token::airspeed, speed);
  host.set_token(token::altitude, altitude);
  host.set_token(token::radio_altitude, (altitude - elevation_) * kMetresPerFoot);
  host.set_token(token::on_ground, altitude <= elevation_ ? 1 : 0);
}

std::unique_ptr<AircraftBehaviour> flightpath() { return std::make_unique<FlightPath>(); }

}  // namespace talvorn::host
