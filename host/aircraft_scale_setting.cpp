// The left/right setting that the crew's scale (mivra53) keeps in step: key event 0x10502 sets it
// to its value, 0x10500 centres it. Token 615 reads it back in units of 1/300, so that
// trunc(token x 300) gives the value set again; token 951, the scale's knob, follows it from
// -1 (full left) to 1 (full right).
#include <algorithm>
#include <cmath>

#include "host/aircraft_behaviours.h"
#include "host/host.h"
#include "host/simulator_tokens.h"

namespace talvorn::host {
namespace {

constexpr abi::u32 kSetSetting = 0x10502;     // 66818, value: the setting
constexpr abi::u32 kCentreSetting = 0x10500;  // 66816
constexpr double kFullScale = 16383;  // the setting at either end of the scale

class ScaleSetting final : public AircraftBehaviour {
 public:
  const char* name() const override { return "scale"; }
  void key_event(Host& host, abi::u32 event, abi::u32 value) override {
    if (event == kSetSetting) set(host, static_cast<abi::i32>(value));
    if (event == kCentreSetting) set(host, 0);
  }

 private:
  static void set(Host& host, abi::i32 setting) {
    // Half a unit away from zero, so that truncating token x 300 lands on the setting itself.
    const double read_back = setting == 0 ? 0.0 : (setting + std::copysign(0.5, setting)) / 300.0;
    host.set_token(token::scale_read_back, read_back);
    host.set_token(token::scale_knob, std::clamp(setting / kFullScale, -1.0, 1.0));
  }
};

}  // namespace

std::unique_ptr<AircraftBehaviour> scale_setting() { return std::make_unique<ScaleSetting>(); }

}  // namespace talvorn::host
