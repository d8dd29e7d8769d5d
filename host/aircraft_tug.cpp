// The pushback tug: its toggle event starts a push (always straight) or stops it. While it
// pushes, the aircraft moves back at a walking pace (token 832), and the select events swing
// the tail: 1 to the left (the heading, token 81, rises), 2 to the right (it falls). Without a
// push the select events are the door selects they always are.
#include <cmath>

#include "host/aircraft_behaviours.h"
#include "host/host.h"
#include "host/simulator_tokens.h"

namespace talvorn::host {
namespace {

constexpr abi::u32 kTogglePushback = 0x103B3;
constexpr abi::u32 kTailLeft = 0x10002, kTailRight = 0x10003;
constexpr double kWalkingPace = 1.5;           // token 832 while pushing
constexpr double kDegreesPerUpdate = 0.25;     // a swing of the tail, below a degree per update

class Tug final : public AircraftBehaviour {
 public:
  const char* name() const override { return "tug"; }
  void key_event(Host& host, abi::u32 event, abi::u32) override {
    if (event == kTogglePushback) {
      pushing_ = !pushing_;
      swing_ = 0;
      if (!pushing_) host.set_token(token::ground_speed, 0.0);
    }
    if (pushing_ && event == kTailLeft) swing_ = 1;
    if (pushing_ && event == kTailRight) swing_ = -1;
  }
  void step(Host& host) override {
    if (!pushing_) return;
    host.set_token(token::ground_speed, kWalkingPace);
    if (swing_ == 0) return;
    double heading = std::fmod(host.token(token::heading) + swing_ * kDegreesPerUpdate, 360.0);
    if (heading < 0.0) heading += 360.0;
    host.set_token(token::heading, heading);
  }

 private:
  bool pushing_ = false;
  int swing_ = 0;  // 1 tail left, -1 tail right
};

}  // namespace

std::unique_ptr<AircraftBehaviour> tug() { return std::make_unique<Tug>(); }

}  // namespace talvorn::host
