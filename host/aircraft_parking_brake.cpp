// The parking brake: its toggle event sets a released brake and releases a set one (token 323,
// 1.0 set, 0.0 released).
#include "host/aircraft_behaviours.h"
#include "host/host.h"
#include "host/simulator_tokens.h"

namespace talvorn::host {
namespace {

constexpr abi::u32 kToggle = 0x100D8;

class ParkingBrake final : public AircraftBehaviour {
 public:
  const char* name() const override { return "parking brake"; }
  void key_event(Host& host, abi::u32 event, abi::u32) override {
    if (event == kToggle) host.set_token(token::parking_brake, host.token(token::parking_brake) != 0.0 ? 0.0 : 1.0);
  }
};

}  // namespace

std::unique_ptr<AircraftBehaviour> parking_brake() { return std::make_unique<ParkingBrake>(); }

}  // namespace talvorn::host
