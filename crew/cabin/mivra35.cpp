// mivra35, the company page (window 27000): what the pilot asks the company's traffic and line
// desks for, each request said once and the page closed.
#include "crew/cabin/dialogue_page.h"

namespace talvorn::cabin {
namespace {

SharedVariable lighton{"lighton"};
SharedVariable* const kConnected[] = {&lighton};

constexpr u32 kWindow = 27000;
constexpr PageButton kButtons[] = {
    {{20, 24, 25, 24}, "sound\\talvorn\\767\\jetset\\crewmeals.wav", kCloses},  // CRW MLS
    {{54, 22, 30, 25}, "sound\\talvorn\\767\\jetset\\cups.wav", kCloses},       // CUPS
    {{92, 27, 28, 22}, "sound\\talvorn\\767\\jetset\\pillows.wav", kCloses},    // PILL
    {{19, 59, 27, 26}, "sound\\talvorn\\767\\jetset\\paxmeals.wav", kCloses},   // MLS
    {{57, 59, 29, 25}, "sound\\talvorn\\767\\jetset\\blan.wav", kCloses},       // BLKTS
    {{137, 26, 23, 19}, "sound\\talvorn\\767\\jetset\\seatbtm.wav", kCloses},   // SEAT BTM
    {{172, 26, 26, 19}, "sound\\talvorn\\767\\jetset\\seatback.wav", kCloses},  // SEAT BACK
    {{138, 60, 30, 28}, "sound\\talvorn\\767\\jetset\\ife.wav", kCloses},       // IFE
    {{2, 2, 216, 16}, kSilent, kCloses},                                        // title bar
};
constexpr auto kMouse = page_mouse_list<kWindow, kButtons>();

Slider lit{0x1300, 0, 0, &overlay_shown_while<is_on<lighton>>, &overlay_shown_while<is_on<lighton>>, nullptr};
StaticPicture face{0x1100, &lit.h};

}  // namespace
}  // namespace talvorn::cabin

namespace talvorn {
const GaugeModule kModule = cabin::cabin_module(cabin::kConnected);
}

TALVORN_GAUGE("mivra35", &talvorn::cabin::face.h, talvorn::cabin::kMouse.data());
