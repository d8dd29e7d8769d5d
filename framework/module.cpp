/*
 * Drives a gauge module through the simulator's service calls, taking what it owns, connects and
 * looks up from the module's kModule table. A pre-update handles sound first, then the tokens,
 * then the aircraft record, so the module's own hook runs last. Pre-kill mirrors the earlier
 * set-up.
 */
#include "framework/module.h"

namespace talvorn {
namespace {
bool g_first_draw_done = false;
}

void GAUGE_STDCALL module_routine_nothing() {}

void GAUGE_STDCALL gauge_service(abi::GaugeHeader*, u32 service, u32) {
  const GaugeModule& m = kModule;
  switch (service) {
    case abi::kPreInstall:
      for (const OwnedVariable& v : m.owned) register_variable(v);
      break;
    case abi::kPostInstall:
      if (m.aircraft != nullptr && m.session_at_post_install) m.aircraft->open_session();
      if (m.post_install != nullptr) m.post_install();
      break;
    case abi::kPreInitialize:
      sound::bind();
      for (SharedVariable* v : m.connected) v->connect();
      break;
    case abi::kPreUpdate:
      sound::rebind_and_poll();
      for (Token* t : m.tokens) t->look_up();
      if (m.aircraft != nullptr) m.aircraft->refresh();
      if (m.pre_update != nullptr) m.pre_update();
      break;
    case abi::kPreDraw:
      // The flag is set before the hook runs and is not cleared here, so later pre-draws skip the
      // hook.
      if (!g_first_draw_done) {
        g_first_draw_done = true;
        if (m.first_draw_reset != nullptr) m.first_draw_reset();
      }
      break;
    case abi::kPreKill:
      sound::release();
      for (const OwnedVariable& v : m.owned) unregister_variable(v);
      break;
    default:
      break;
  }
}

}  // namespace talvorn
