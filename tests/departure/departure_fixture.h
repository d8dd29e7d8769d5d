// The departure crew at the runway: the hub, the broadcast gauge, a stand-in owner of the
// ground module's crew variables and the departure module loaded, the departure briefing page
// (window 9400) open, the aircraft on the ground with the wind known, the takeoff speeds and a
// cruise altitude in the FMC, the first draw done. The crew phase, the answers and the takeoff
// data are set directly; the page's buttons are clicked at their places on the page.
#pragma once

#include <string>
#include <vector>

#include "host/aircraft_record.h"
#include "tests/crew_fixture.h"
#include "tests/box.h"

namespace talvorn::host {

// The page's buttons, in the order of its layout list, and their boxes on the page.
enum PageArea {
  kTitle, kFlapsValue, kSpeedsValue, kSurfaceValue, kPacksValue, kAntiIceValue, kWeightValue, kWindValue,
  kRtoButton, kPushbackValue, kDepartureValue, kFlapsLine, kSpeedsLine, kSurfaceLine, kPacksLine,
  kAntiIceLine, kWeightLine, kDepartureLine, kManualFlightValue,
};
inline constexpr Box kPageBoxes[] = {
    {0, 0, 192, 31},  {80, 42, 86, 19},  {82, 75, 86, 23},  {79, 108, 88, 22}, {81, 182, 87, 23},
    {77, 215, 91, 26}, {80, 252, 89, 22}, {81, 293, 88, 23}, {5, 290, 66, 24},  {81, 339, 87, 21},
    {81, 144, 87, 26}, {2, 39, 63, 25},   {4, 74, 65, 22},   {8, 110, 65, 22},  {8, 180, 60, 22},
    {7, 214, 67, 25},  {6, 250, 70, 25},  {5, 144, 67, 24},  {80, 371, 87, 26},
};

// The page's elements: 0 the page, 1 the lit overlay, 2 to 12 the values in page order.
enum PageText { kFlapsText = 2, kSpeedsText, kSurfaceText, kDepartureText, kPacksText, kAntiIceText,
                kWeightText, kWindText, kPushbackText, kManualText, kPhaseText };

inline constexpr abi::u32 kLeft = abi::kMouseLeftSingle, kRight = abi::kMouseRightSingle;

class Departure : public CrewFixture {
 protected:
  static constexpr abi::u32 kPageWindow = 9400;

  void SetUp() override {
    for (const char* gauge : {"mivra1", "mivra52", "probe_crew", "mivra17"}) ASSERT_TRUE(host.load(gauge)) << host.last_error();
    host.start();
    host.set_window_open(kPageWindow, true);
    host.set_token(60, 1.0);   // on the ground
    host.set_token(368, 1.0);  // the wind is known
    host.aircraft().set(record::v1, 152);
    host.aircraft().set(record::vr, 158);
    host.aircraft().set(record::selected_altitude, 35000.0);
    host.tick();  // the first draw: mivra17 clears `glass` after the hub wrote it
    host.tick();  // the hub's presence marker is back
  }

  // The pilot clicks the middle of a button of the page.
  bool click(PageArea area, abi::u32 flags = kLeft) {
    const Box& b = kPageBoxes[area];
    return host.click("mivra17", b.centre_x(), b.centre_y(), flags);
  }

  int var(const char* name) const { return host.variable(name).value_or(-999); }
  void set(const char* name, int value) { ASSERT_TRUE(host.set_variable(name, value)) << name; }
  // The pilot presses green (red) once; one update runs, the update of the press.
  void green() {
    set("green", var("green") + 1);
    host.tick();
  }
  void red() {
    set("red", var("red") + 1);
    host.tick();
  }
  std::uint64_t now() const { return host.now(); }

  const ElementView element(int index) const { return host.elements("mivra17").at(index); }
  std::string text(PageText t) const { return element(t).text; }

  // Aircraft commands (code, value, update) from `from` on.
  std::vector<Event> commands_since(std::size_t from) const { return events_since(from, EventKind::Command); }
  std::vector<Event> key_events_since(std::size_t from) const { return events_since(from, EventKind::KeyEvent); }
};

}  // namespace talvorn::host
