// The stand-in aircraft's behaviours: switched by name, and what each moves.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "host/host.h"

namespace talvorn::host {
namespace {

// The flap lever field of the aircraft record: offset 308, 8 bits.
int flap_lever(Host& host) {
  std::int8_t v;
  std::memcpy(&v, host.aircraft().record().data() + 308, 1);
  return v;
}

TEST(Aircraft, BehavioursAreSwitchedByName) {
  Host host;
  EXPECT_TRUE(host.behaviour_on("flaps"));
  EXPECT_TRUE(host.set_behaviour("flaps", false));
  EXPECT_FALSE(host.behaviour_on("flaps"));
  EXPECT_FALSE(host.set_behaviour("no such thing", false));
  host.key_event(0x1003F);
  EXPECT_EQ(flap_lever(host), 0) << "switched off, the lever stays";
}

TEST(Aircraft, FlapEventsMoveTheLever) {
  struct Case {
    unsigned event;
    int lever;
  };
  // Detents, then steps from 30 up to the stop and down again.
  const Case cases[] = {{0x1003F, 2}, {0x1003D, 1}, {0x10041, 3}, {0x10043, 6}, {0x1003B, 0}, {0x100DF, 0},
                        {0x100DE, 1}, {0x100DE, 2}, {0x10043, 6}, {0x100DE, 6}, {0x100DF, 5}};
  Host host;
  for (const auto& c : cases) {
    host.key_event(c.event);
    EXPECT_EQ(flap_lever(host), c.lever) << std::hex << c.event;
  }
  EXPECT_EQ(host.events(EventKind::KeyEvent).size(), std::size(cases)) << "each recorded";
}

}  // namespace
}  // namespace talvorn::host
