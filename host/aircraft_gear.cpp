// The landing gear lever: up and down key events move the gear (token 331: 0 up, 1 down) at once.
#include "host/aircraft_behaviours.h"
#include "host/host.h"
#include "host/simulator_tokens.h"

namespace talvorn::host {
namespace {

constexpr abi::u32 kGearUp = 0x1021F, kGearDown = 0x10220;

class Gear final : public AircraftBehaviour {
 public:
  const char* name() const override { return "gear"; }
  void key_event(Host& host, abi::u32 event, abi::u32) override {
    if (event == kGearUp) host.set_token(token::gear, 0);
    if (event == kGearDown) host.set_token(token::gear, 1);
  }
};

}  // namespace

std::unique_ptr<AircraftBehaviour> gear() { return std::make_unique<Gear>(); }

}  // namespace talvorn::host
