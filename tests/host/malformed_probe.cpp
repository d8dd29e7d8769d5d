// A gauge whose declaration the simulator would refuse, one fault per build of this file: the
// build names the gauge (PROBE_NAME) and the one wrong value, and everything else is as the
// crew's gauges declare it.
#include "framework/module.h"

#ifndef PROBE_MODULE_VERSION
#define PROBE_MODULE_VERSION 0x800
#endif
#ifndef PROBE_HEADER_VERSION
#define PROBE_HEADER_VERSION 0x320
#endif
#ifndef PROBE_TEXT_LAYOUT
#define PROBE_TEXT_LAYOUT 0x4240
#endif
#ifndef PROBE_DRAW_FLAGS
#define PROBE_DRAW_FLAGS 0x83
#endif

namespace talvorn {
namespace {

double GAUGE_STDCALL tick(abi::ElementHeader* e) {
  hide_tick(e);
  return 0;
}

i32 GAUGE_STDCALL nothing(const abi::MousePosition*, u32) { return 0; }

struct MalformedText : Text {
  constexpr MalformedText(TextLook look, abi::ElementCallback callback) : Text(look, callback, nullptr) {
    layout = PROBE_TEXT_LAYOUT;
    h.image_flags = PROBE_DRAW_FLAGS;
  }
};
MalformedText tick_text{tick_look(0, 0), &tick};
StaticPicture background{0x100, &tick_text.h};

constexpr abi::MouseRect kMouse[] = {
#if !defined(PROBE_CHILD_FIRST)
    mouse_parent(),
#endif
    mouse_area(0, 0, 10, 10, &nothing),
#if !defined(PROBE_NO_END_PARENT)
    mouse_end_parent(),
#endif
    mouse_end(),
};

}  // namespace

const GaugeModule kModule = {};

abi::ElementHeader* const gauge_elements[1] = {&background.h};
abi::GaugeHeader gauge_header = {PROBE_HEADER_VERSION, PROBE_NAME, gauge_elements, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, 0, 100, 0, kMouse,
                                 &gauge_service, 0, nullptr, 0};
}  // namespace talvorn

extern "C" {
TALVORN_EXPORT talvorn::abi::ImportEntry ImportTable[2] = {{talvorn::abi::kImportPanelTable, nullptr}, {0, nullptr}};
TALVORN_EXPORT talvorn::abi::ModuleLinkage Linkage = {
    talvorn::abi::kModuleId, &talvorn::module_routine_nothing, &talvorn::module_routine_nothing, 0, 0,
    PROBE_MODULE_VERSION, {&talvorn::gauge_header, nullptr}};
}
