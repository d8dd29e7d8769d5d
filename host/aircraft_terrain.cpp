#include "host/aircraft_terrain.h"

#include <algorithm>

#include "host/aircraft_behaviours.h"
#include "host/host.h"

namespace talvorn::host {
namespace {

constexpr abi::u32 kOnGround = 60, kAltitude = 74, kRadioAltitude = 614;
constexpr double kFeetPerMetre = 3.28;

}  // namespace

void Terrain::set_elevation(double feet) {
  elevation_ = feet;
  set_ = true;
}

void Terrain::step(Host& host) {
  if (!set_) return;
  const double height = host.token(kAltitude) - elevation_;
  host.set_token(kRadioAltitude, std::max(height, 0.0) / kFeetPerMetre);
  host.set_token(kOnGround, height <= 0 ? 1 : 0);
}

std::unique_ptr<AircraftBehaviour> terrain() { return std::make_unique<Terrain>(); }

}  // namespace talvorn::host
