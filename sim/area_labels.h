// The labels a pilot reads on the crew's windows, for each gauge's mouse areas in list order,
// so that a scenario clicks "START" rather than a coordinate.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace talvorn::sim {

// The labels of a gauge's mouse areas in the order of its mouse list; empty when not known.
const std::vector<std::string>& area_labels(const std::string& gauge);
// The index of the area with this label (letter case ignored), nullopt when there is none.
std::optional<int> area_by_label(const std::string& gauge, const std::string& label);

}  // namespace talvorn::sim
