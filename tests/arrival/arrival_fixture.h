// The arrival crew in cruise: the hub, the ground module (owner of the crew phase, the approach
// type and the altimeter setting it reads from the simulator's altimeter tokens) and the
// arrival module loaded, the approach briefing page (window 14000) open, the aircraft at
// 35,000 ft with a destination in the FMC, the first draw done, the crew phase set to 9000.
// No departure module: the flight begins in cruise. The page's buttons are clicked at their
// places on the page; the aircraft is set through the host's own table of the record.
//
// The test program is built twice: once for the full crew and once, with
// TALVORN_TEST_REDUCED_ARRIVAL, for the reduced one in the gauge folder's reduced\ subfolder.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "host/aircraft_record.h"
#include "host/aircraft_terrain.h"
#include "tests/crew_fixture.h"
#include "tests/box.h"

namespace talvorn::host {

#if defined(TALVORN_TEST_REDUCED_ARRIVAL)
inline constexpr bool kReduced = true;
inline const char* const kArrivalFile = "talvorn\\767\\reduced\\mivra26";
#else
inline constexpr bool kReduced = false;
inline const char* const kArrivalFile = "";
#endif

// The page's buttons, in the order of its mouse list, and their boxes.
enum PageArea {
  kTitle, kArrivalValue, kTypeValue, kApproachValue, kRunwayValue, kAutobrakeValue, kArrivalLine,
  kApproachLine, kRunwayLine, kAutobrakeLine, kOffsetValue, kRepair,
};
inline constexpr Box kPageBoxes[] = {
    {1, 1, 191, 32},   {71, 43, 88, 25},  {70, 220, 91, 25}, {70, 79, 90, 26},  {70, 118, 90, 26}, {71, 157, 88, 27},
    {0, 44, 64, 21},   {2, 80, 62, 22},   {0, 123, 65, 18},  {2, 159, 66, 21},  {70, 253, 90, 18}, {40, 309, 124, 20},
};

// The page's elements: 0 the page, 1 the lit overlay, then the texts in chain order.
enum PageText { kArrivalText = 2, kApproachText, kRunwayText, kAutobrakeText, kTypeText, kOffsetText,
                kMonitoredText, kPhaseText, kRepairText };

inline constexpr abi::u32 kLeft = abi::kMouseLeftSingle, kRight = abi::kMouseRightSingle;

// Key events the crew sends.
inline constexpr abi::u32 kFlaps1 = 0x1003D, kFlaps5 = 0x1003F, kFlaps15 = 0x10041, kFlaps30 = 0x10043,
                          kFlapsUpOne = 0x100DF, kFlapsDownOne = 0x100DE, kGearUp = 0x1021F, kGearDown = 0x10220,
                          kTrimDown = 0x10047, kOpenWindow = 0x103CB;

class Arrival : public CrewFixture {
 protected:
  static constexpr abi::u32 kPageWindow = 14000;
  static constexpr int kElevation = 432;

  void SetUp() override {
    ASSERT_TRUE(host.load("mivra1")) << host.last_error();
    ASSERT_TRUE(host.load("mivra13")) << host.last_error();
    ASSERT_TRUE(host.load("mivra26", {}, 0, kArrivalFile)) << host.last_error();
    host.start();
    host.set_window_open(kPageWindow, true);
    host.set_token(60, 0);
    host.set_token(74, 35000);
    host.set_token(614, 35000 / 3.28);
    host.set_token(61, 280);
    host.set_token(75, 1013.2);  // the altimeter, hectopascals
    host.set_token(854, 95);     // the approach course
    host.set_token(783, 0);
    host.aircraft().set(record::cruise_altitude, 35000);
    host.aircraft().set(record::field_elevation, kElevation);
    host.aircraft().set(record::selected_altitude, 35000.0);
    host.aircraft().set(record::vref, 142);
    host.aircraft().set(record::fms_height, 650);
    host.aircraft().set(record::panel_lighting, 1);
    host.aircraft().set(record::state_644, 1);  // the engines run
    host.tick();  // the first draw
    set("mode", 9000);
    host.tick();
  }

  bool click(PageArea area, abi::u32 flags = kLeft) {
    const Box& b = kPageBoxes[area];
    return host.click("mivra26", b.centre_x(), b.centre_y(), flags);
  }

  int var(const char* name) const { return host.variable(name).value_or(-999); }
  void set(const char* name, int value) { ASSERT_TRUE(host.set_variable(name, value)) << name; }
  // The pilot presses green once; the update of the press runs.
  void green() {
    set("green", var("green") + 1);
    host.tick();
  }
  // Green presses until the count is `count`, one update each.
  void green_to(int count) {
    while (var("green") < count) green();
  }
  // The step of the missed approach: the green count for the full crew, token 615 for the
  // reduced one.
  void go_around_step(int step) {
    if (kReduced) {
      host.set_token(615, step);
      host.tick();
    } else {
      set("green", step / 10);
      host.tick();
    }
  }
  // The arrival line, then the flight down to `feet`, one update each 100 ft.
  void start_arrival() {
    ASSERT_TRUE(click(kArrivalLine));
    host.tick(2);
  }
  void descend_to(double feet, double per_update = 100) {
    double alt = host.token(74);
    while (alt > feet) {
      alt = std::max(feet, alt - per_update);
      host.set_token(74, alt);
      host.tick();
    }
  }
  // The ground under the aircraft: radio altitude and on ground follow the altitude.
  void terrain(double feet) {
    auto* t = dynamic_cast<Terrain*>(host.behaviour("terrain"));
    ASSERT_NE(t, nullptr);
    t->set_elevation(feet);
  }
  // Cleared to 11,000 ft, from cruise to below the top of descent.
  void into_descent() {
    host.aircraft().set(record::selected_altitude, 11000.0);
    start_arrival();
    host.set_token(74, 33000);
    host.tick();
  }
  // The whole approach briefing (green 1 to 8), each line heard out.
  void brief() {
    for (int i = 1; i <= 8; ++i) {
      green();
      host.tick(120);
    }
  }

  // The phrases of the sentence played last under `group`, by short name.
  std::vector<std::string> sentence(const std::string& group) const {
    const auto& t = host.transcript();
    for (std::size_t i = t.size(); i-- > 0;)
      if (t[i].kind == EventKind::Sentence && t[i].text == group) {
        std::vector<std::string> parts;
        for (const std::string& p : t[i].parts) parts.push_back(short_name(p));
        return parts;
      }
    return {"(not played)"};
  }
  std::string text(PageText t) const { return host.elements("mivra26").at(t).text; }
  bool hidden(PageText t) const { return host.elements("mivra26").at(t).hidden; }
};

}  // namespace talvorn::host
