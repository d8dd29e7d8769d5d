// Calls between the host and the gauges: which gauge runs, and the entry every service call of
// a gauge goes through. The simulator calls every gauge on its one thread, and gauge code calls
// back on that thread only; a service called from another thread is a fault, and not served.
#include <stdexcept>

#include "host/services.h"

namespace talvorn::host {

void Host::Services::serve(Host* host) {
  if (host != nullptr && calls::current_host != nullptr) throw std::logic_error("only one simulator host can run at a time");
  calls::current_host = host;
  calls::update_thread = host != nullptr;
}

Host& Host::Services::host() { return *calls::current_host; }

void Host::Services::Entry::refuse(const char* what) {
  host.fault("a gauge " + std::string(what) + " from another thread than the simulator's: not served");
}

}  // namespace talvorn::host
