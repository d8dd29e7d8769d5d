// The engines: a start command (302 left, 303 right, value 0) spools the engine's speed reading
// (token 625 left, 644 right) up from 0 to the idle value both engines settle at.
#include <algorithm>

#include "host/aircraft_behaviours.h"
#include "host/host.h"
#include "host/simulator_tokens.h"

namespace talvorn::host {
namespace {

constexpr double kIdle = 62.0;
constexpr double kSpoolPerUpdate = 0.25;  // about 14 seconds from 0 to idle

struct Engine {
  abi::i32 start_command;
  abi::u32 token;
};
constexpr Engine kEngines[] = {{302, token::left_engine}, {303, token::right_engine}};

class Engines final : public AircraftBehaviour {
 public:
  const char* name() const override { return "engines"; }
  void command(Host& host, abi::i32 code, abi::i32 value) override {
    for (std::size_t i = 0; i < std::size(kEngines); ++i)
      if (code == kEngines[i].start_command && value == 0 && !spooling_[i]) {
        spooling_[i] = true;
        host.set_token(kEngines[i].token, 0.0);
      }
  }
  void step(Host& host) override {
    for (std::size_t i = 0; i < std::size(kEngines); ++i) {
      if (!spooling_[i]) continue;
      const double speed = std::min(host.token(kEngines[i].token) + kSpoolPerUpdate, kIdle);
      host.set_token(kEngines[i].token, speed);
      if (speed >= kIdle) spooling_[i] = false;
    }
  }

 private:
  bool spooling_[std::size(kEngines)] = {};
};

}  // namespace

std::unique_ptr<AircraftBehaviour> engines() { return std::make_unique<Engines>(); }

}  // namespace talvorn::host
