// The panel window each crew gauge is shown in, as the crew's panel configuration declares it.
#pragma once

#include <string>

#include "framework/gauge_abi.h"

namespace talvorn::host {

// 0 for gauges of the main panel (the hub, the broadcast gauge, the input gauge).
abi::u32 crew_window(const std::string& gauge);

}  // namespace talvorn::host
