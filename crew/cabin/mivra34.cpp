// mivra34, the cabin-report dialogue (window 26000): the pilot takes the flight attendant's
// report of what the cabin is short of, or asks her to stand by.
#include "crew/cabin/dialogue_page.h"

namespace talvorn::cabin {
namespace {

SharedVariable lighton{"lighton"};
SharedVariable* const kConnected[] = {&lighton};

constexpr u32 kWindow = 26000;
constexpr PageButton kButtons[] = {
    {{53, 31, 39, 36}, "sound\\talvorn\\767\\fa2\\ok.wav", kCloses},           // OKAY
    {{123, 33, 38, 32}, "sound\\talvorn\\767\\misc\\standby.wav", kStaysOpen},  // STANDBY
};
constexpr auto kMouse = page_mouse_list<kWindow, kButtons>();

Slider lit{0x1300, 0, 0, &overlay_shown_while<is_on<lighton>>, &overlay_shown_while<is_on<lighton>>, nullptr};
StaticPicture face{0x1200, &lit.h};

}  // namespace
}  // namespace talvorn::cabin

namespace talvorn {
const GaugeModule kModule = cabin::cabin_module(cabin::kConnected);
}

TALVORN_GAUGE("mivra34", &talvorn::cabin::face.h, talvorn::cabin::kMouse.data());
