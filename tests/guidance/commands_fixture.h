// A crew window of the first officer's commands in the stand-in simulator, with the owners of
// the crew variables it uses (the hub, the broadcast gauge, ground operations). The pilot clicks
// buttons by the labels on the window, where the panel's layout puts them.
#pragma once

#include <string>
#include <vector>

#include "tests/firstofficer/fo_fixture.h"

namespace talvorn::host {

class Commands : public FirstOfficer {
 protected:
  std::vector<const char*> gauges() const override { return {"mivra1", "mivra52", "mivra13", gauge()}; }

  bool tap(const char* label) {
    const auto area = sim::area_by_label(gauge(), label);
    EXPECT_TRUE(area.has_value()) << label;
    return area && host.click(gauge(), area->centre_x(), area->centre_y());
  }

  void in_the_air(double altitude = 30000.0) {
    host.set_token(60, 0.0);
    host.set_token(74, altitude);
    host.set_token(614, altitude);
  }

  // A command as the tests expect it: code, value, and the updates after the click it comes at.
  struct Expected {
    int code, value, after;
    bool operator==(const Expected&) const = default;
  };
  std::vector<Expected> commands_after(std::size_t from, std::uint64_t clicked) const {
    std::vector<Expected> found;
    for (const Sent& s : commands_since(from)) found.push_back({s.code, s.value, int(s.update - clicked)});
    return found;
  }
  // The updates after `clicked` at which the crew said `folder_file` (from `clicked` on).
  std::vector<int> said_at(std::size_t from, std::uint64_t clicked, const std::string& folder_file) const {
    std::vector<int> at;
    for (const Event& e : events_since(from, EventKind::Phrase))
      if (e.update >= clicked && short_name(e.text) == folder_file) at.push_back(int(e.update - clicked));
    return at;
  }
  // The updates after `clicked` at which window `window` was asked to open (from `clicked` on).
  std::vector<int> opened_at(std::size_t from, std::uint64_t clicked, abi::u32 window) const {
    std::vector<int> at;
    for (const Sent& k : key_events_since(from))
      if (k.update >= clicked && k.code == 66507 && abi::u32(k.value) == window) at.push_back(int(k.update - clicked));
    return at;
  }
};

// The first officer's command panel (window 12000).
class CommandPanel : public Commands {
 protected:
  const char* gauge() const override { return "mivra24"; }
};

}  // namespace talvorn::host
