// The parking brake: its toggle event sets a released brake and releases a set one (token 323,
// 1.0 set, 0.0 released).
#include "host/aircraft_behaviours.h"
#include "host/host.h"

namespace talvorn::host {
namespace {

constexpr abi::u32 kToggle = 0x100D8;
constexpr abi::u32 kBrakeToken = 323;

class ParkingBrake final : public AircraftBehaviour {
 public:
  const char* name() const override { return "parking brake"; }
  void key_event(Host& host, abi::u32 event, abi::u32) override {
    if (event == kToggle) host.set_token(kBrakeToken, host.token(kBrakeToken) != 0.0 ? 0.0 : 1.0);
  }
};

}  // namespace

std::unique_ptr<AircraftBehaviour> parking_brake() { return std::make_unique<ParkingBrake>(); }

}  // namespace talvorn::host
