// The cabin crew's windows in the stand-in simulator, beside the hub and the ground operations
// module that owns `lighton` and `specl` and opens most of these windows. The cabin gauges are
// loaded before the ground module, so that within an update they see a value a test set for
// `lighton` before the ground module writes it again from the panel lighting.
#pragma once

#include <string>
#include <vector>

#include "host/aircraft_record.h"
#include "tests/ground/ground_fixture.h"
#include "tests/box.h"

namespace talvorn::host {

// Aircraft record fields the cabin reads, from the host's own table of the record.
inline constexpr RecordField<abi::i32> kPanelLighting = record::panel_lighting;
inline constexpr RecordField<abi::i32> kInterphone = record::state_1176;
inline constexpr RecordField<abi::i32> kAudioPanel = record::state_936;

inline constexpr abi::u32 kLeftClick = 0x20000000, kRightClick = 0x80000000, kLeftRelease = 0x00020000;

class Cabin : public Ground {
 protected:
  std::vector<const char*> gauges() const override {
    return {"mivra1", "mivra22", "mivra23", "mivra29", "mivra30", "mivra34", "mivra35", "mivra36", "mivra13"};
  }

  void open(abi::u32 window) { host.set_window_open(window, true); }
  bool click(const std::string& gauge, const Box& b, abi::u32 flags = kLeftClick) {
    return host.click(gauge, b.centre_x(), b.centre_y(), flags);
  }
  ElementView element(const std::string& gauge, int index) const { return host.elements(gauge).at(index); }
};

}  // namespace talvorn::host
