// The thrust levers: each advance key event moves them 1,000 of their 16,384 forward; TO/GA
// (aircraft command 177 with value 1) sets full thrust, and the flight management computer
// reports takeoff thrust set (record field 796) two seconds later.
#include <algorithm>

#include "framework/aircraft_commands.h"
#include "framework/aircraft_fields.h"
#include "host/aircraft_behaviours.h"
#include "host/host.h"
#include "host/simulator_tokens.h"

namespace talvorn::host {
namespace {

constexpr abi::u32 kThrustAdvance = 0x10040;
constexpr double kStep = 1000, kFull = 16384;
constexpr int kThrustSetAfter = 2 * kUpdatesPerSecond;

class Thrust final : public AircraftBehaviour {
 public:
  const char* name() const override { return "thrust"; }
  void key_event(Host& host, abi::u32 event, abi::u32) override {
    if (event == kThrustAdvance) host.set_token(token::thrust_levers, std::min(host.token(token::thrust_levers) + kStep, kFull));
  }
  void command(Host& host, abi::i32 code, abi::i32 value) override {
    if (code != aircraft::cmd::toga || value != 1) return;
    host.set_token(token::thrust_levers, kFull);
    until_set_ = kThrustSetAfter;
  }
  void step(Host& host) override {
    if (until_set_ > 0 && --until_set_ == 0) host.aircraft().set(record::takeoff_thrust_set, 1);
  }

 private:
  int until_set_ = 0;  // updates until the thrust-set report, 0: none due
};

}  // namespace

std::unique_ptr<AircraftBehaviour> thrust() { return std::make_unique<Thrust>(); }

}  // namespace talvorn::host
