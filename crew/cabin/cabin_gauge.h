// What the cabin crew's gauges share: their services (no variables of their own, no aircraft
// session) and the face lit for night over the day face.
#pragma once

#include <span>

#include "framework/module.h"

namespace talvorn::cabin {

// The face lit for night, over the day face: shown while the cabin lighting `Lit` is 1.
template <SharedVariable& Lit>
double GAUGE_STDCALL lit_face(abi::ElementHeader* e) {
  show_if(e, Lit.get() == 1);
  return e->source_value;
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

inline double GAUGE_STDCALL slider_stays(abi::ElementHeader* e) { return e->source_value; }

}  // namespace talvorn::cabin
