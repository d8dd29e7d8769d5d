// A first-officer window in the stand-in simulator: the hub and the ground operations module
// (the owners of the crew variables) and one first-officer gauge, its window open, the first
// draw done. Crew variables are set through their owners, the altimeter setting through the
// hectopascal token and the panel lighting through the aircraft record. Boxes are the pilot's
// view of each window, written here apart from the gauges' own mouse lists.
#pragma once

#include <string>
#include <vector>

#include "tests/ground/ground_fixture.h"
#include "tests/box.h"

namespace talvorn::host {

class FirstOfficer : public Ground {
 protected:
  virtual const char* gauge() const = 0;
  std::vector<const char*> gauges() const override { return {"mivra1", "mivra13", gauge()}; }

  void SetUp() override {
    Ground::SetUp();
    host.set_window_open(Ground::kPanelWindow, false);
    host.set_window_open(host.window_of(gauge()), true);
  }

  // The pilot clicks in the middle of a box of the gauge's window.
  bool click(Box b, abi::u32 flags = abi::kMouseLeftSingle) {
    return host.click(gauge(), b.centre_x(), b.centre_y(), flags);
  }
  bool window_open() const { return host.window_open(host.window_of(gauge())); }
  void set_lighting(bool on) { host.aircraft().set(record::panel_lighting, on ? 1 : 0); }

  // Aircraft commands sent from transcript position `from` on, as (code, value, update).
  struct Sent {
    int code, value;
    std::uint64_t update;
    bool operator==(const Sent&) const = default;
  };
  std::vector<Sent> commands_since(std::size_t from) const {
    std::vector<Sent> sent;
    for (const Event& e : events_since(from, EventKind::Command)) sent.push_back({e.code, e.value, e.update});
    return sent;
  }
  std::vector<Sent> key_events_since(std::size_t from) const {
    std::vector<Sent> sent;
    for (const Event& e : events_since(from, EventKind::KeyEvent)) sent.push_back({e.code, e.value, e.update});
    return sent;
  }
};

}  // namespace talvorn::host
