// The CABIN SECURE light on the main panel: lit while the crew reports the cabin secure.
#include "framework/module.h"

namespace talvorn {
namespace {

SharedVariable cstate{"cstate"};
SharedVariable* const kConnected[] = {&cstate};

// The light starts out with the cabin not reported secure.
void first_draw_reset() { cstate.set(0); }

double GAUGE_STDCALL cabin_secure_light(abi::ElementHeader*) { return cstate.get() == 1 ? 1 : 0; }

extern Icon light;
StaticPicture background{0x100, &light.h};
Icon light{0x1100, 0, 0, 2, &cabin_secure_light, nullptr};

}  // namespace

const GaugeModule kModule = {
    .owned = {},
    .connected = kConnected,
    .tokens = {},
    .aircraft = nullptr,
    .session_at_post_install = false,
    .post_install = nullptr,
    .pre_update = nullptr,
    .first_draw_reset = &first_draw_reset,
};

}  // namespace talvorn

TALVORN_GAUGE("mivra11", &talvorn::background.h, talvorn::kNoMouseAreas);
