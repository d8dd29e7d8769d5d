/*
 * Derives the radio altitude and on-ground tokens from the altitude token at each step, once
 * set_elevation() has been called.
 */
#include "host/aircraft_terrain.h"

#include <algorithm>

#include "host/aircraft_behaviours.h"
#include "host/host.h"
#include "host/simulator_tokens.h"

namespace talvorn::host {
namespace {

constexpr double kFeetPerMetre = 3.28;

}  // namespace

void Terrain::set_elevation(double feet) {
  elevation_ = feet;
  set_ = true;
}

void Terrain::step(Host& host) {
  if (!set_) return;
  const double height = host.token(token::altitude) - elevation_;
  // Below the ground the height counts as 0; 328 feet above it gives 100 metres.
  host.set_token(token::radio_altitude, std::max(height, 0.0) / kFeetPerMetre);
  host.set_token(token::on_ground, height <= 0 ? 1 : 0);
}

std::unique_ptr<AircraftBehaviour> terrain() { return std::make_unique<Terrain>(); }

}  // namespace talvorn::host
