// What the cabin crew's gauges share: their services (no variables of their own, no aircraft
// session) and the condition of the face lit for night over the day face.
#pragma once

#include <span>

#include "framework/module.h"

namespace talvorn::cabin {

// True while the crew variable `V` is 1: the condition of the faces lit for night.
template <SharedVariable& V>
bool is_on() {
  return V.get() == 1;
}

// The services of a cabin gauge without the aircraft: no variables of its own.
constexpr GaugeModule cabin_module(std::span<SharedVariable* const> connected, std::span<Token* const> tokens = {},
                                   void (*first_draw_reset)() = nullptr, void (*pre_update)() = nullptr) {
  return GaugeModule{.owned = {},
                     .connected = connected,
                     .tokens = tokens,
                     .aircraft = nullptr,
                     .session_at_post_install = false,
                     .post_install = nullptr,
                     .pre_update = pre_update,
                     .first_draw_reset = first_draw_reset};
}

}  // namespace talvorn::cabin
