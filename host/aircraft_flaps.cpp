// The flap lever: the detent key events move the lever to their detent, the step events one
// detent up or down; the aircraft record's lever field (308) follows.
#include <algorithm>
#include <cstdint>

#include "host/aircraft_behaviours.h"
#include "host/host.h"

namespace talvorn::host {
namespace {

// Lever positions as the record gives them: 0 up, 1, 2 = 5, 3 = 15, 4 = 20, 6 = 30.
struct Detent {
  abi::u32 event;
  std::int8_t lever;
};
constexpr Detent kDetents[] = {
    {0x1003B, 0}, {0x1003D, 1}, {0x1003F, 2}, {0x10041, 3}, {0x10043, 6},
};
constexpr abi::u32 kFlapsDown = 0x100DE;  // one detent down
constexpr abi::u32 kFlapsUp = 0x100DF;    // one detent up

class Flaps final : public AircraftBehaviour {
 public:
  const char* name() const override { return "flaps"; }
  void key_event(Host& host, abi::u32 event, abi::u32) override {
    const auto lever = record::flap_detent;
    for (const auto& d : kDetents)
      if (d.event == event) host.aircraft().set(lever, d.lever);
    const int now = host.aircraft().get(lever);
    if (event == kFlapsDown) host.aircraft().set(lever, static_cast<std::int8_t>(std::min(now + 1, 6)));
    if (event == kFlapsUp) host.aircraft().set(lever, static_cast<std::int8_t>(std::max(now - 1, 0)));
  }
};

}  // namespace

std::unique_ptr<AircraftBehaviour> flaps() { return std::make_unique<Flaps>(); }

}  // namespace talvorn::host
