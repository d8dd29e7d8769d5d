// A small gauge whose window the tests draw: a static picture, an icon showing its second
// picture, an icon that hides itself, a slider shown where it stands, a text and the same text
// drawn bright, both longer than their boxes.
#include "framework/module.h"

namespace talvorn {
namespace {

double GAUGE_STDCALL second_picture(abi::ElementHeader* e) {
  show(e);
  return 1;
}

double GAUGE_STDCALL hidden_picture(abi::ElementHeader* e) {
  hide(e);
  return 0;
}

double GAUGE_STDCALL slider_in_place(abi::ElementHeader* e) {
  show(e);
  return e->source_value;
}

double GAUGE_STDCALL plain_text(abi::ElementHeader* e) {
  print(e, "%s", "HHHHHHHHHHHH");
  return 0;
}

double GAUGE_STDCALL bright_text(abi::ElementHeader* e) {
  show(e);
  print(e, "%s", "HHHHHHHHHHHH");
  return 0;
}

// Windows RGB value 0x0080FF: red 255, green 128, blue 0.
constexpr TextLook kPlain{5, 40, 40, 16, 0x0080FF, "Arial", 400};
constexpr TextLook kBright{5, 60, 40, 16, 0x0080FF, "Arial", 400};

Text bright{kBright, &bright_text, nullptr};
Text plain{kPlain, &plain_text, &bright.h};
Slider slider{0x400, 70, 40, &slider_in_place, &slider_in_place, &plain.h};
Icon hidden_icon{0x300, 40, 10, 2, &hidden_picture, &slider.h};
Icon icon{0x200, 10, 10, 2, &second_picture, &hidden_icon.h};
StaticPicture background{0x100, &icon.h};

}  // namespace

const GaugeModule kModule = {
    .owned = {},
    .connected = {},
    .tokens = {},
    .aircraft = nullptr,
    .session_at_post_install = false,
    .post_install = nullptr,
    .pre_update = nullptr,
    .first_draw_reset = nullptr,
};

}  // namespace talvorn

TALVORN_GAUGE("probe_window", &talvorn::background.h, talvorn::kNoMouseAreas);
