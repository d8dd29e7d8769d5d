// The seat-belt sign selector: command 512 turns it to its value (0 off, 1 auto, 2 on), which the
// record's field 324 reads.
#include "host/aircraft_behaviours.h"
#include "host/host.h"

namespace talvorn::host {
namespace {

constexpr abi::i32 kSelector = 512;

class SeatbeltSign final : public AircraftBehaviour {
 public:
  const char* name() const override { return "seat-belt sign"; }
  void command(Host& host, abi::i32 code, abi::i32 value) override {
    if (code == kSelector) host.aircraft().set(record::seatbelt_sign, value);
  }
};

}  // namespace

std::unique_ptr<AircraftBehaviour> seatbelt_sign() { return std::make_unique<SeatbeltSign>(); }

}  // namespace talvorn::host
