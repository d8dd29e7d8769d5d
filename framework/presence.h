// The hub's presence marker: the hub writes it into `glass` at every update; modules that must
// not start without the hub compare `glass` with it.
#pragma once

#include "framework/gauge_abi.h"

namespace talvorn {
inline constexpr abi::i32 kHubPresenceMarker = 0x7A1C0767;
}
