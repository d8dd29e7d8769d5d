// Calls between the host and the gauges: which gauge runs, and the entry every service call of
// a gauge goes through. The simulator calls every gauge on its one thread, and gauge code calls
// back on that thread only; a service called from another thread is a fault, and not served.
#include <stdexcept>

#include "host/services.h"

namespace talvorn::host {
namespace {

Host* g_host = nullptr;     // the one host whose services the gauges reach
bool g_in_module = false;   // module code runs (on the update thread)
thread_local bool t_update_thread = false;  // this thread runs the host's updates

}  // namespace

bool in_module_code() { return g_in_module; }

void Host::Services::serve(Host* host) {
  if (host != nullptr && g_host != nullptr) throw std::logic_error("only one simulator host can run at a time");
  g_host = host;
  t_update_thread = host != nullptr;
}

Host& Host::Services::host() { return *g_host; }

Host::Services::Entry::Entry(const char* what, Served served)
    : host(*g_host), refused_(!t_update_thread), was_in_module_(g_in_module) {
  if (refused_) {
    host.fault("a gauge " + std::string(what) + " from another thread than the simulator's: not served");
    return;
  }
  g_in_module = false;
  if (served == kSoundLibrary) host.check_sound_hold(what);
}

bool Host::Services::Entry::on_update_thread() { return t_update_thread; }

Host::Services::Entry::~Entry() {
  if (!refused_) g_in_module = was_in_module_;
}

Host::Running::Running(Host& host, Module* gauge, Code code)
    : host_(host), saved_gauge_(host.current_), saved_in_module_(g_in_module) {
  host_.current_ = gauge;
  g_in_module = code == kModuleCode;
}

Host::Running::~Running() {
  host_.current_ = saved_gauge_;
  g_in_module = saved_in_module_;
}

}  // namespace talvorn::host
