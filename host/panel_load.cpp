// Loading the crew from a panel configuration file, window by window, as the simulator does.
#include "host/host.h"
#include "host/panel_config.h"

#include <algorithm>
#include <cctype>

namespace talvorn::host {
namespace {

bool starts_with_nocase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), s.begin(), [](unsigned char a, unsigned char b) {
           return std::tolower(a) == std::tolower(b);
         });
}

}  // namespace

PanelLoad Host::load_panel(const std::filesystem::path& file) {
  PanelLoad result;
  auto config = read_panel_config(file, result.error);
  if (!config) return result;
  result.read = true;
  result.config = std::move(*config);
  for (const PanelWindow& w : result.config.windows) {
    const std::string where = w.main ? w.section + " (main panel)" : w.section + " (ident " + w.ident + ")";
    const bool numbered = w.main || w.id != 0;
    if (w.visible && numbered && !w.main) set_window_open(w.id, true);
    for (const PanelGauge& g : w.gauges) {
      // The crew's gauges live in Gauges\talvorn\767; the others are the aircraft's own, which
      // the stand-in does not have.
      const bool aircraft_own = !starts_with_nocase(g.file, "talvorn\\767\\");
      if (!numbered) {
        result.not_loaded.push_back({g.gauge, where, "its window has no window number", aircraft_own});
      } else if (load(g.gauge, g.parameters, w.id, g.file)) {
        // The simulator finds a gauge's module by the entry's file part below its Gauges folder.
        result.loaded.push_back(g.gauge);
      } else {
        result.not_loaded.push_back({g.gauge, where, last_error(), aircraft_own});
      }
    }
  }
  return result;
}

}  // namespace talvorn::host
