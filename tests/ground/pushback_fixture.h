// A crew at the gate with its pushback windows: the hub, the broadcast gauge (it owns
// `pbshare`), ground operations, the first officer's dialogue and the two ground crews. Helpers
// join the flight at START P/B, run the clock to the scheduled departure, answer the dialogue
// and read back the key events and commands since a mark, with the update each came in.
#pragma once

#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/ground/ground_fixture.h"
#include "tests/box.h"

namespace talvorn::host {

// Boxes of the dialogue's and the ground crews' buttons in their windows: x, y, width, height.
inline constexpr Box kYes{54, 29, 38, 36}, kStandbyFo{124, 32, 38, 33};                      // mivra42
inline constexpr Box kGoAhead{34, 54, 42, 37}, kDist{84, 124, 92, 25}, kTail{85, 161, 90, 27},  // mivra20
    kAngle{87, 199, 89, 26}, kStandbyCrew{115, 53, 42, 35};
inline constexpr Box kGoAheadNoPush{26, 35, 43, 34}, kStandbyNoPush{156, 33, 37, 36},  // mivra21
    kDisconnect{90, 35, 43, 34};

inline constexpr abi::u32 kLeftClick = 0x20000000, kRightClick = 0x80000000;
inline constexpr abi::u32 kOpenWindowEvent = 66507, kCloseWindowEvent = 66508;

// Fields of the aircraft record, by their offsets.
inline constexpr RecordField<std::int32_t> kSignalA{632}, kSignalB{636}, kEngineAntiIce{500},
    kCabinAnnouncements{948};

class Pushback : public Ground {
 protected:
  std::vector<const char*> gauges() const override {
    return {"mivra1", "mivra52", "mivra13", "mivra42", "mivra20", "mivra21"};
  }

  // Clicks the middle of a button, opening its window first as the crew would have.
  bool click(const char* gauge, Box b, abi::u32 flags = kLeftClick) {
    host.set_window_open(host.window_of(gauge), true);
    return host.click(gauge, b.centre_x(), b.centre_y(), flags);
  }

  // START P/B at the gate, then the clock's last minute down to the ready call.
  void join_at_pushback() {
    ASSERT_TRUE(press(kStartPushback));
    ASSERT_TRUE(host.tick_until([&] { return deptime() == 0; }, 1200));
  }
  void yes() { ASSERT_TRUE(click("mivra42", kYes)); }

  // (code, value, update) of each key event or command from `from` on.
  std::vector<std::tuple<int, int, std::uint64_t>> since(std::size_t from, EventKind kind) const {
    std::vector<std::tuple<int, int, std::uint64_t>> found;
    for (const Event& e : events_since(from, kind)) found.emplace_back(e.code, e.value, e.update);
    return found;
  }
};

}  // namespace talvorn::host
