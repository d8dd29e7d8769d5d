// A button's box on a gauge's window, in the pixels of its background picture, as the tests
// click it (the middle) from tables kept apart from the gauges' own mouse lists.
#pragma once

namespace talvorn::host {

struct Box {
  int x, y, width, height;
  constexpr int centre_x() const { return x + width / 2; }
  constexpr int centre_y() const { return y + height / 2; }
};

}  // namespace talvorn::host
