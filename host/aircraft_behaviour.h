// The stand-in aircraft's reactions, one concern per file (tug and heading, engines, flight
// path, flaps and gear, controls...): each reacts to the key events and commands the crew sends
// and moves its own tokens and record fields once per update, before the gauges' pre-update. A
// behaviour moves a value only while it acts, else it leaves what a test or scenario set; tests
// and scenarios switch a behaviour off by name to set its values themselves.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/gauge_abi.h"

namespace talvorn::host {

class Host;

class AircraftBehaviour {
 public:
  virtual ~AircraftBehaviour() = default;
  // A short lower-case name by which tests and scenarios switch it ("tug", "engines").
  virtual const char* name() const = 0;
  virtual void key_event(Host&, abi::u32 /*event*/, abi::u32 /*value*/) {}
  virtual void command(Host&, abi::i32 /*code*/, abi::i32 /*value*/) {}
  // Once per update, before the gauges' pre-update.
  virtual void step(Host&) {}
};

// Every behaviour of the stand-in aircraft, switched on; host/aircraft_behaviours.cpp lists them.
std::vector<std::unique_ptr<AircraftBehaviour>> aircraft_behaviours();

}  // namespace talvorn::host
