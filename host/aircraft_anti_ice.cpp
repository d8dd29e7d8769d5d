// Anti-ice: command 254 sets the wing anti-ice switch (the record's field 496) to its value;
// commands 255 (left) and 256 (right) set each engine's switch, and the record's field 500 takes
// their value once both carry the same one (one side switched alone leaves it as it was).
#include "host/aircraft_behaviours.h"
#include "host/host.h"

namespace talvorn::host {
namespace {

constexpr abi::i32 kWing = 254, kEngineLeft = 255, kEngineRight = 256;

class AntiIce final : public AircraftBehaviour {
 public:
  const char* name() const override { return "anti-ice"; }
  void command(Host& host, abi::i32 code, abi::i32 value) override {
    if (code == kWing) host.aircraft().set(record::wing_anti_ice, value);
    if (code != kEngineLeft && code != kEngineRight) return;
    engine_[code - kEngineLeft] = value;
    if (engine_[0] == engine_[1]) host.aircraft().set(record::engine_anti_ice, value);
  }

 private:
  abi::i32 engine_[2] = {};
};

}  // namespace

std::unique_ptr<AircraftBehaviour> anti_ice() { return std::make_unique<AntiIce>(); }

}  // namespace talvorn::host
