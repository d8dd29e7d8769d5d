// The simulator's local clock: once set, the hour, minute and second tokens (3, 4, 5) run with
// simulated time as whole numbers. A token set by a test or scenario after that is left to it.
#pragma once

#include <cstdint>

#include "host/aircraft_behaviour.h"

namespace talvorn::host {

class Clock final : public AircraftBehaviour {
 public:
  const char* name() const override { return "clock"; }
  // Sets the local time now; it runs from here.
  void set(Host& host, int hour, int minute, int second);
  void step(Host& host) override;

 private:
  void write(Host& host);

  bool running_ = false;
  std::uint64_t set_at_ = 0;    // update the time was set in
  std::int64_t set_to_ = 0;     // seconds of the day it was set to
  bool owned_[3] = {};          // the clock still keeps this token
  double written_[3] = {};      // what it wrote last
};

}  // namespace talvorn::host
