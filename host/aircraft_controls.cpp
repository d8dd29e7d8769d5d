// The yoke: the aileron and elevator events step their positions (token 784 aileron, 782
// elevator) within full travel either way, and the centre events bring each back to 0. The
// yoke stays where it was put: nothing centres it by itself.
#include <algorithm>

#include "host/aircraft_behaviours.h"
#include "host/host.h"
#include "host/simulator_tokens.h"

namespace talvorn::host {
namespace {

constexpr abi::u32 kAileron = token::aileron, kElevator = token::elevator;
constexpr double kStep = 0.02;  // of full travel, per event

struct Move {
  abi::u32 event;
  abi::u32 token;
  double step;  // 0: centre
};
constexpr Move kMoves[] = {
    {0x1004D, kAileron, kStep},   {0x1004B, kAileron, -kStep},  {0x10096, kAileron, 0.0},
    {0x10094, kElevator, kStep},  {0x10093, kElevator, -kStep}, {0x1009E, kElevator, 0.0},
};

class Controls final : public AircraftBehaviour {
 public:
  const char* name() const override { return "controls"; }
  void key_event(Host& host, abi::u32 event, abi::u32) override {
    for (const Move& m : kMoves)
      if (m.event == event)
        host.set_token(m.token, m.step == 0.0 ? 0.0 : std::clamp(host.token(m.token) + m.step, -1.0, 1.0));
  }
};

}  // namespace

std::unique_ptr<AircraftBehaviour> controls() { return std::make_unique<Controls>(); }

}  // namespace talvorn::host
