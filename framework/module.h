// A crew gauge module: what it owns, connects and looks up, and the few hooks of its own that
// the shared service routine calls. Each module defines `talvorn::kModule` and declares its
// gauge with TALVORN_GAUGE; everything else about the services is the same in every module.
#pragma once

#include <span>

#include "framework/aircraft.h"
#include "framework/elements.h"
#include "framework/gauge_abi.h"
#include "framework/panel.h"
#include "framework/sound.h"

namespace talvorn {

struct GaugeModule {
  std::span<const OwnedVariable> owned;       // registered at pre-install in this order
  std::span<SharedVariable* const> connected;  // connected at pre-initialise
  std::span<Token* const> tokens;             // looked up at every pre-update in this order
  const aircraft::Binding* aircraft;          // modules that link the aircraft SDK
  bool session_at_post_install;               // else the module opens its session itself
  void (*post_install)();                     // after the session: the one-time command
  void (*pre_update)();                       // after sound, tokens and record
  void (*first_draw_reset)();                 // once per load, at the first pre-draw
};

extern const GaugeModule kModule;

void GAUGE_STDCALL gauge_service(abi::GaugeHeader* header, u32 service, u32 extra);
void GAUGE_STDCALL module_routine_nothing();

}  // namespace talvorn

#if defined(_WIN32)
#define TALVORN_EXPORT
#else
#define TALVORN_EXPORT __attribute__((visibility("default")))
#endif

// Declares the module's one gauge: the exports ImportTable and Linkage and the gauge header.
#define TALVORN_GAUGE(NAME, ROOT_ELEMENT, MOUSE_LIST)                                                   \
  extern "C" {                                                                                           \
  TALVORN_EXPORT talvorn::abi::ImportEntry ImportTable[2] = {{talvorn::abi::kImportPanelTable, nullptr},  \
                                                             {0, nullptr}};                              \
  }                                                                                                      \
  namespace talvorn {                                                                                    \
  abi::ElementHeader* const gauge_elements[1] = {ROOT_ELEMENT};                                          \
  abi::GaugeHeader gauge_header = {abi::kHeaderVersion, NAME, gauge_elements, nullptr, nullptr, nullptr, \
                                   nullptr, nullptr, nullptr, nullptr, 0, 100, 0, MOUSE_LIST,             \
                                   &gauge_service, 0, nullptr, 0};                                       \
  }                                                                                                      \
  extern "C" {                                                                                           \
  TALVORN_EXPORT talvorn::abi::ModuleLinkage Linkage = {                                                 \
      talvorn::abi::kModuleId, &talvorn::module_routine_nothing, &talvorn::module_routine_nothing, 0, 0, \
      talvorn::abi::kCrewModuleVersion, {&talvorn::gauge_header, nullptr}};                              \
  }                                                                                                      \
  static_assert(true)
