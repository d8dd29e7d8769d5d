// The labels a pilot reads on the crew's windows and where each one's button lies on the
// window, written from the crew's panel layouts and kept apart from the gauges' own mouse lists,
// so that a scenario clicks "START" at the place a pilot would, and a gauge whose area is in the
// wrong place does not take the click.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace talvorn::sim {

// A labelled button: its box in the window's pixels.
struct LabelledArea {
  std::string label;
  int x, y, width, height;
  int centre_x() const { return x + width / 2; }
  int centre_y() const { return y + height / 2; }
};

// The labelled buttons of a gauge's window, from the top of its layout; empty when not known.
const std::vector<LabelledArea>& area_labels(const std::string& gauge);
// The button with this label (letter case ignored), nullopt when there is none.
std::optional<LabelledArea> area_by_label(const std::string& gauge, const std::string& label);

}  // namespace talvorn::sim
