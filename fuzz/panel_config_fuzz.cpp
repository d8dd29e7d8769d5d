// libFuzzer target: the panel.cfg reader, any bytes at all. Whatever it reads must hold together:
// a window's gauges are on lines after its own, every problem names its line, and reading is a
// function of the text alone.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/panel_config.h"

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto config = talvorn::host::parse_panel_config(text);
  for (const auto& window : config.windows) {
    check(window.line >= 1);
    check(!window.main || window.id == 0);
    for (const auto& gauge : window.gauges) {
      check(gauge.line > window.line);
      check(!gauge.gauge.empty());
      check(gauge.value.size() <= size);
    }
  }
  for (const auto& problem : config.problems) check(problem.rfind("line ", 0) == 0);
  const auto again = talvorn::host::parse_panel_config(text);
  check(again.windows.size() == config.windows.size() && again.problems == config.problems);
  return 0;
}
