// Which code runs on the simulator's update thread: the one host whose services the gauges
// reach, whether module code runs now (what it allocates is counted), and whether this thread
// runs the host's updates. Read at every call between a gauge and the host, so kept where the
// calls' entries, inline, reach them without a call of their own (gauge_calls.cpp sets them).
#pragma once

namespace talvorn::host {
class Host;
namespace calls {

inline Host* current_host = nullptr;
inline bool in_module = false;
constinit inline thread_local bool update_thread = false;

}  // namespace calls
}  // namespace talvorn::host
