// mivra36, the interphone page (window 28000): the pilot answers the cabin's call, asks about
// the turbulence, or tells the cabin it is only turbulence or a depressurisation.
#include "crew/cabin/dialogue_page.h"

namespace talvorn::cabin {
namespace {

SharedVariable lighton{"lighton"};
SharedVariable* const kConnected[] = {&lighton};

constexpr u32 kWindow = 28000;
constexpr PageButton kButtons[] = {
    {{51, 10, 117, 24}, "sound\\talvorn\\767\\facruise\\turb.wav", kStaysOpen},  // the display (ANSWER)
    {{53, 44, 38, 37}, "sound\\talvorn\\767\\facruise\\justturb.wav", kCloses},  // TURB
    {{123, 44, 41, 36}, "sound\\talvorn\\767\\facruise\\depres.wav", kCloses},   // DEP
};
constexpr auto kMouse = page_mouse_list<kWindow, kButtons>();

// Always drawn; bright while the cabin lighting is on.
double GAUGE_STDCALL answer(abi::ElementHeader* e) {
  show_lit_if(e, lighton.get() == 1);
  print(e, "ANSWER");
  return 0;
}

constexpr TextLook kAnswerLook{66, 14, 156, 19, 0xFFFFFF, "Arial", 400};
Text answer_text{kAnswerLook, &answer, nullptr};
Slider lit{0x1400, 0, 0, &overlay_shown_while<is_on<lighton>>, &overlay_shown_while<is_on<lighton>>, &answer_text.h};
StaticPicture face{0x1200, &lit.h};

}  // namespace
}  // namespace talvorn::cabin

namespace talvorn {
const GaugeModule kModule = cabin::cabin_module(cabin::kConnected);
}

TALVORN_GAUGE("mivra36", &talvorn::cabin::face.h, talvorn::cabin::kMouse.data());
