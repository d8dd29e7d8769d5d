/*
 * Steps the trim token towards 0 from either side on one key event, by the amount set_step() last
 * stored.
 */
#include "host/aircraft_trim.h"

#include <algorithm>

#include "host/aircraft_behaviours.h"
#include "host/host.h"
#include "host/simulator_tokens.h"

namespace talvorn::host {
namespace {

constexpr abi::u32 kTrimTowardZero = 0x10047;

}  // namespace

void Trim::key_event(Host& host, abi::u32 event, abi::u32) {
  if (event != kTrimTowardZero) return;
  const double now = host.token(token::trim);
  // The clamp keeps a step from crossing 0: 0.0004 less 0.001 gives 0.
  host.set_token(token::trim, now > 0 ? std::max(now - step_, 0.0) : std::min(now + step_, 0.0));
}

std::unique_ptr<AircraftBehaviour> trim() { return std::make_unique<Trim>(); }

}  // namespace talvorn::host
