// mivra29, the taxi dialog (window 17000): the pilot answers the flight attendant's visit before
// taxi, normal or short taxi, or asks her to stand by.
#include "crew/cabin/dialogue_page.h"

namespace talvorn::cabin {
namespace {

SharedVariable lighton{"lighton"};
SharedVariable* const kConnected[] = {&lighton};

constexpr u32 kWindow = 17000;
constexpr PageButton kButtons[] = {
    {{11, 34, 58, 32}, "sound\\talvorn\\767\\fa\\okayclose.wav", kCloses},       // TAXI NRM
    {{77, 37, 60, 28}, "sound\\talvorn\\767\\fa\\okaycloseshort.wav", kCloses},  // TAXI SHRT
    {{150, 38, 54, 25}, "sound\\talvorn\\767\\fa\\standby.wav", kStaysOpen},     // STANDBY
};
constexpr auto kMouse = page_mouse_list<kWindow, kButtons>();

Slider lit{0x1300, 0, 0, &overlay_shown_while<is_on<lighton>>, &overlay_shown_while<is_on<lighton>>, nullptr};
StaticPicture face{0x1200, &lit.h};

}  // namespace
}  // namespace talvorn::cabin

namespace talvorn {
const GaugeModule kModule = cabin::cabin_module(cabin::kConnected);
}

TALVORN_GAUGE("mivra29", &talvorn::cabin::face.h, talvorn::cabin::kMouse.data());
