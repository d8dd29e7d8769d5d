// A gauge that does what the simulator, the sound library and the aircraft SDK do not allow, one
// thing per mouse area, so that a test can show each reported as the fault it is:
//   x 0..9    reads the aircraft state record      x 10..19  opens its aircraft SDK session
//   x 20..29  sends an aircraft command             x 30..39  registers a variable with type code 7
//   x 40..49  frees the sound library once          x 50..59  plays a phrase through the library it finds
//   x 60..69  opens a window and plays a phrase from a thread of its own
#include <thread>

#include "framework/library_loader.h"
#include "framework/module.h"

namespace talvorn {
namespace {

i32 misregistered;

i32 GAUGE_STDCALL read_aircraft(const abi::MousePosition*, u32) {
  aircraft::refresh();
  return 0;
}
i32 GAUGE_STDCALL open_session(const abi::MousePosition*, u32) {
  aircraft::open_session();
  return 0;
}
i32 GAUGE_STDCALL send_command(const abi::MousePosition*, u32) {
  aircraft::command(400, 0);
  return 0;
}
i32 GAUGE_STDCALL register_with_wrong_type(const abi::MousePosition*, u32) {
  auto reg = reinterpret_cast<abi::RegisterVariableFn>(ImportTable[0].table[abi::service_slot(abi::kRegisterVariable)]);
  reg(&misregistered, 7, "rogue_misregistered");
  return 0;
}
i32 GAUGE_STDCALL free_sound_library(const abi::MousePosition*, u32) {
  platform::free_library(platform::find_loaded_library("GaugeSound"));
  return 0;
}
i32 GAUGE_STDCALL play_found(const abi::MousePosition*, u32) {
  if (auto play = reinterpret_cast<abi::GaugePlaySoundFn>(
          platform::library_symbol(platform::find_loaded_library("GaugeSound"), "GaugePlaySound")))
    play("sound\\talvorn\\767\\misc\\ok.wav", "", 0);
  return 0;
}

i32 GAUGE_STDCALL call_from_own_thread(const abi::MousePosition*, u32) {
  void* library = platform::find_loaded_library("GaugeSound");
  auto play = reinterpret_cast<abi::GaugePlaySoundFn>(platform::library_symbol(library, "GaugePlaySound"));
  std::thread([play] {
    key_event(abi::kEventOpenWindow, 4242);
    if (play != nullptr) play("sound\\talvorn\\767\\misc\\ok.wav", "", 0);
  }).join();
  return 0;
}

double GAUGE_STDCALL tick(abi::ElementHeader* e) {
  hide_tick(e);
  return 0;
}
Text tick_text{tick_look(0, 0), &tick, nullptr};
StaticPicture background{0x100, &tick_text.h};

constexpr abi::MouseRect kMouse[] = {
    mouse_parent(),
    mouse_area(0, 0, 10, 10, &read_aircraft),
    mouse_area(10, 0, 10, 10, &open_session),
    mouse_area(20, 0, 10, 10, &send_command),
    mouse_area(30, 0, 10, 10, &register_with_wrong_type),
    mouse_area(40, 0, 10, 10, &free_sound_library),
    mouse_area(50, 0, 10, 10, &play_found),
    mouse_area(60, 0, 10, 10, &call_from_own_thread),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

// The aircraft is read and commanded only from the mouse areas.
const GaugeModule kModule = {};

}  // namespace talvorn

TALVORN_GAUGE("probe_rogue", &talvorn::background.h, talvorn::kMouse);
