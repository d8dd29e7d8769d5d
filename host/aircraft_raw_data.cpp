// The raw-data display: command 74 shows it, and token 46 reads 128 (the bit the display's
// switch sets) from then on.
#include "host/aircraft_behaviours.h"
#include "host/host.h"
#include "host/simulator_tokens.h"

namespace talvorn::host {
namespace {

constexpr abi::i32 kRawData = 74;

class RawData final : public AircraftBehaviour {
 public:
  const char* name() const override { return "raw data"; }
  void command(Host& host, abi::i32 code, abi::i32) override {
    if (code == kRawData) host.set_token(token::raw_data_display, 128.0);
  }
};

}  // namespace

std::unique_ptr<AircraftBehaviour> raw_data() { return std::make_unique<RawData>(); }

}  // namespace talvorn::host
