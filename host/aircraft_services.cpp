// The aircraft SDK stand-in's calls into the host: the session, the state record and the
// commands, each the calling gauge's. A read or command before the gauge opened its session is
// a fault.
#include <cstring>

#include "host/services.h"

namespace talvorn::host {
namespace {

// The ground operations gauge opens its aircraft session when the pilot presses START, not at
// post-install: it reads the aircraft at every update from the start, and a crew started at
// pushback opens no session at all and still works the aircraft. The SDK serves it regardless.
bool opens_session_when_started(const std::string& gauge) { return gauge == "mivra13"; }
constexpr const char* kBeforeSession = " before it opened its aircraft SDK session";

}  // namespace

bool Host::session_missing() const {
  return current_ != nullptr && !current_->session && !opens_session_when_started(current_->name);
}

TalvornAircraftHooks Host::Services::aircraft_hooks(Host& host) {
  TalvornAircraftHooks hooks{};
  hooks.host = &host;
  hooks.session = [](void*, int a, int b) {
    Entry e("opens the aircraft SDK session");
    if (e.refused()) return 0;
    Host& h = e.host;
    if (h.current_ != nullptr) h.current_->session = true;
    h.record(Event{h.now_, h.current_module(), EventKind::Session, {}, {}, a, b});
    return 1;
  };
  hooks.read = [](void*, void* record) {
    Entry e("reads the aircraft state record");
    if (e.refused()) return;
    Host& h = e.host;
    if (h.session_missing()) h.fault(h.current_module() + " reads the aircraft state record" + kBeforeSession);
    std::memcpy(record, h.aircraft_.record().data(), abi::kAircraftRecordSize);
  };
  hooks.command = [](void*, int code, int value) {
    Entry e("sends an aircraft command");
    if (e.refused()) return;
    Host& h = e.host;
    if (h.session_missing()) h.fault(h.current_module() + " sends aircraft command " + std::to_string(code) + kBeforeSession);
    h.record(Event{h.now_, h.current_module(), EventKind::Command, {}, {}, code, value});
    for (auto& reaction : h.command_reactions_) reaction(code, value);
    for (auto& b : h.behaviours_)
      if (b.on) b.behaviour->command(h, code, value);
  };
  return hooks;
}

}  // namespace talvorn::host
