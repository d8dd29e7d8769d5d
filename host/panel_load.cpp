// Loading the crew from a panel configuration file, window by window, as the simulator does.
#include "host/host.h"
#include "host/panel_config.h"

namespace talvorn::host {

PanelLoad Host::load_panel(const std::filesystem::path& file) {
  PanelLoad result;
  auto config = read_panel_config(file, result.error);
  if (!config) return result;
  result.read = true;
  result.config = std::move(*config);
  for (const PanelWindow& w : result.config.windows) {
    const std::string where = w.main ? w.section + " (main panel)" : w.section + " (ident " + w.ident + ")";
    if (!w.main && w.id == 0) {
      for (const PanelGauge& g : w.gauges)
        result.not_loaded.push_back({g.gauge, where, "its window has no window number"});
      continue;
    }
    if (w.visible && !w.main) set_window_open(w.id, true);
    for (const PanelGauge& g : w.gauges) {
      // The simulator finds a gauge's module by the entry's file part below its Gauges folder.
      if (load(g.gauge, g.parameters, w.id, g.file)) {
        result.loaded.push_back(g.gauge);
      } else {
        result.not_loaded.push_back({g.gauge, where, last_error()});
      }
    }
  }
  return result;
}

}  // namespace talvorn::host
