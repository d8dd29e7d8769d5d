// Loading the crew: every gauge the panel configuration names, each into its window, as the
// simulator loads them with the aircraft; what could not be loaded is named in the transcript.
#include <lua.hpp>

#include "sim/flight.h"
#include "sim/scenario_functions.h"

namespace talvorn::sim {

bool Flight::load_crew() {
  const auto panel = options_.panel.empty() ? installed_panel(options_.sim_folder.empty() ? host::default_sim_folder() : options_.sim_folder)
                                            : options_.panel;
  for (const auto& [gauge, file] : options_.gauge_files) host_.use_gauge_file(gauge, file);
  panel_ = host_.load_panel(panel);
  if (!panel_.read) return false;
  for (const auto& w : panel_.config.windows) {
    if (w.main || w.id == 0) continue;
    std::string shown;
    for (const auto& g : w.gauges) {
      if (!shown.empty()) shown += ", ";
      shown += g.gauge + (host_.loaded(g.gauge) ? "" : " not built");
    }
    transcript_.set_window_contents(w.id, shown.empty() ? "no crew module" : shown);
  }

  std::string loaded;
  for (const auto& g : panel_.loaded) loaded += (loaded.empty() ? "" : " ") + g;
  transcript_.line(0, "sim", "panel " + panel.string() + ": " + std::to_string(panel_.loaded.size()) + " gauges loaded: " +
                     (loaded.empty() ? "none" : loaded));
  std::string not_built;
  int aircraft_own = 0;
  for (const auto& n : panel_.not_loaded) {
    if (n.aircraft_own) {
      ++aircraft_own;
    } else if (n.reason.find("is not installed") != std::string::npos) {
      not_built += (not_built.empty() ? "" : " ") + n.gauge;
    } else {
      transcript_.line(0, "sim", "not loaded: " + n.gauge + " in " + n.window + ": " + n.reason);
    }
  }
  if (!not_built.empty()) transcript_.line(0, "sim", "not built yet: " + not_built);
  if (aircraft_own > 0)
    transcript_.line(0, "sim", "the aircraft's own gauges are not in the stand-in simulator: " + std::to_string(aircraft_own) +
                                   " not loaded");
  for (const auto& p : panel_.config.problems) transcript_.line(0, "sim", panel.filename().string() + " " + p);
  return true;
}

namespace {

int loaded(lua_State* L) {
  lua_pushboolean(L, Flight::of(L).host().loaded(luaL_checkstring(L, 1)));
  return 1;
}

constexpr ScenarioFunction kFunctions[] = {
    {"loaded", &loaded, "loaded(gauge)", "true when the gauge was built and loaded"},
};

}  // namespace

std::span<const ScenarioFunction> crew_functions() { return kFunctions; }

}  // namespace talvorn::sim
