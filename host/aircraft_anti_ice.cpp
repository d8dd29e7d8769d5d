// Engine anti-ice: commands 255 (left) and 256 (right) switch each side; the record's field
// 500 reads 1 while either is on.
#include "host/aircraft_behaviours.h"
#include "host/host.h"

namespace talvorn::host {
namespace {

class AntiIce final : public AircraftBehaviour {
 public:
  const char* name() const override { return "anti-ice"; }
  void command(Host& host, abi::i32 code, abi::i32 value) override {
    if (code != 255 && code != 256) return;
    on_[code - 255] = value != 0;
    host.aircraft().set(record::engine_anti_ice, (on_[0] || on_[1]) ? 1 : 0);
  }

 private:
  bool on_[2] = {};
};

}  // namespace

std::unique_ptr<AircraftBehaviour> anti_ice() { return std::make_unique<AntiIce>(); }

}  // namespace talvorn::host
