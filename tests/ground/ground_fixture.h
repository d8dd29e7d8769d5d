// A crew at the gate: the hub and the ground operations module loaded in the stand-in simulator,
// the ground operations panel (window 9000) open, the aircraft on the ground, the first draw done.
// Helpers click the panel's buttons, press green and red, run the departure clock and read back
// what the crew said.
#pragma once

#include <string>
#include <vector>

#include "sim/area_labels.h"
#include "tests/crew_fixture.h"

namespace talvorn::host {

class Ground : public CrewFixture {
 protected:
  // The panel's buttons; the pilot clicks the middle of each, where the panel's layout puts it.
  enum Area { kClockStrip, kStart, kPause, kFastForward, kExit, kCargo1, kCargo2, kLoadsheet, kStartPushback, kCallFuel };
  static constexpr const char* kLabels[] = {"CLOSE", "START",  "PAUSE",     "FAST FWD",  "EXIT",
                                            "CARGO1", "CARGO2", "LOADSHEET", "START P/B", "CALL FUEL"};
  static constexpr abi::u32 kPanelWindow = 9000;
  // Elements of the panel: 0 the background, 1 the lit overlay, 2 the clock, 24 the pause text.
  static constexpr int kLitOverlay = 1, kClockText = 2, kPauseText = 24;

  void SetUp() override {
    for (const char* gauge : gauges()) ASSERT_TRUE(host.load(gauge)) << host.last_error();
    host.start();
    host.set_window_open(kPanelWindow, true);
    host.set_token(60, 1.0);  // on the ground
    host.tick();              // the first draw: mivra13 clears `glass` after the hub wrote it
    host.tick();              // the hub's presence marker is back
  }
  virtual std::vector<const char*> gauges() const { return {"mivra1", "mivra13"}; }

  bool press(Area area) {
    const auto button = sim::area_by_label("mivra13", kLabels[area]);
    EXPECT_TRUE(button.has_value()) << kLabels[area];
    return button && host.click("mivra13", button->centre_x(), button->centre_y());
  }
  // START, then one update so that the crew's first tick has run.
  void start() {
    ASSERT_TRUE(press(kStart));
    host.tick();
  }
  void fast_forward(int minutes) {
    for (int i = 0; i < minutes; ++i) press(kFastForward);
  }

  int var(const char* name) const { return host.variable(name).value_or(-999); }
  // The pilot presses green (red): the input module adds 1 to the hub's counter; one update runs.
  void green() {
    host.set_variable("green", var("green") + 1);
    host.tick();
  }
  void red() {
    host.set_variable("red", var("red") + 1);
    host.tick();
  }

  std::string clock_text() const { return host.elements("mivra13")[kClockText].text; }
  std::string pause_text() const { return host.elements("mivra13")[kPauseText].text; }
  // The departure clock's minutes, as the panel shows them.
  int deptime() const { return std::stoi(clock_text().substr(1)); }

  // Runs updates until the clock shows `minutes` (FAST FWD whenever the pilot may use it).
  bool run_clock_to(int minutes, int limit = 40000) {
    return host.tick_until(
        [&] {
          if (deptime() > minutes) press(kFastForward);
          return deptime() <= minutes;
        },
        limit);
  }

  // The parts of the last time group `group` was played, by short name.
  std::vector<std::string> sentence(const std::string& group) const {
    std::vector<std::string> parts;
    for (const Event& e : host.events(EventKind::Sentence))
      if (e.text == group) {
        parts.clear();
        for (const std::string& p : e.parts) parts.push_back(short_name(p));
      }
    return parts;
  }
  // Runs updates until the crew says `folder_file`; true if it did within `limit` updates.
  bool run_until_said(const std::string& folder_file, int limit) {
    const std::size_t from = mark();
    return host.tick_until(
        [&] {
          for (const std::string& s : said_since(from))
            if (s == folder_file) return true;
          return false;
        },
        limit);
  }
};

}  // namespace talvorn::host
