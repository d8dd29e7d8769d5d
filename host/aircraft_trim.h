// The stabiliser trim (token 783): each trim-down key event moves it one step toward 0, and it
// stops at 0. The step is a setting of the stand-in aircraft.
#pragma once

#include "host/aircraft_behaviour.h"

namespace talvorn::host {

class Trim final : public AircraftBehaviour {
 public:
  static constexpr double kDefaultStep = 0.001;
  const char* name() const override { return "trim"; }
  void set_step(double step) { step_ = step; }
  void key_event(Host& host, abi::u32 event, abi::u32 value) override;

 private:
  double step_ = kDefaultStep;
};

}  // namespace talvorn::host
