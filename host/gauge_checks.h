// What the simulator rejects in a gauge module's declaration, checked once when the module is
// loaded: the module declaration (Linkage), the gauge header, each element of the chain and the
// mouse rectangle list. Each fault names the gauge, the entry and the value it holds.
#pragma once

#include <string>
#include <vector>

#include "framework/gauge_abi.h"

namespace talvorn::host {

// The declaration faults of `gauge`; empty when its declaration is as the simulator expects.
std::vector<std::string> declaration_faults(const std::string& gauge, const abi::ModuleLinkage& linkage);

}  // namespace talvorn::host
