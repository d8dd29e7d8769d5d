// The autopilot: its engage command (2) engages it (record field 0 reads 2) while it is off (0).
// Disconnects and the other states are set by the test or scenario.
#include "host/aircraft_behaviours.h"
#include "host/host.h"

namespace talvorn::host {
namespace {

constexpr abi::i32 kEngage = 2;
constexpr abi::i32 kOff = 0, kEngaged = 2;

class Autopilot final : public AircraftBehaviour {
 public:
  const char* name() const override { return "autopilot"; }
  void command(Host& host, abi::i32 code, abi::i32) override {
    if (code == kEngage && host.aircraft().get(record::autopilot_state) == kOff)
      host.aircraft().set(record::autopilot_state, kEngaged);
  }
};

}  // namespace

std::unique_ptr<AircraftBehaviour> autopilot() { return std::make_unique<Autopilot>(); }

}  // namespace talvorn::host
