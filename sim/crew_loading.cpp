// Loading the crew: every gauge the panel configuration names, each into its window, as the
// simulator loads them with the aircraft. The crew is complete: a crew gauge that does not load
// fails the flight, named in the transcript; a panel configuration that names no gauge is no
// crew's at all, nor is an aircraft's that names none of the crew's.
#include <lua.hpp>

#include <algorithm>
#include <filesystem>

#include "sim/flight.h"
#include "sim/scenario_functions.h"

namespace talvorn::sim {

namespace {

// True when the folder holds a recorded phrase anywhere below it.
bool has_phrases(const std::filesystem::path& folder) {
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->path().extension() == ".wav") return true;
  return false;
}

}  // namespace

Flight::CrewLoad Flight::load_crew() {
  const auto panel = options_.panel.empty() ? default_panel(sim_folder()) : options_.panel;
  for (const auto& [gauge, file] : options_.gauge_files) host_.use_gauge_file(gauge, file);
  panel_ = host_.load_panel(panel);
  if (!panel_.read) {
    crew_error_ = panel_.error;
    return CrewLoad::kCannotStart;
  }
  const bool names_a_gauge = std::any_of(panel_.config.windows.begin(), panel_.config.windows.end(),
                                         [](const host::PanelWindow& w) { return !w.gauges.empty(); });
  if (!names_a_gauge) {
    crew_error_ = panel.string() + " names no gauge: it is not the crew's panel configuration";
    return CrewLoad::kCannotStart;
  }
  const bool names_the_crew = !panel_.loaded.empty() || std::any_of(panel_.not_loaded.begin(), panel_.not_loaded.end(),
                                                                     [](const auto& n) { return !n.aircraft_own; });
  if (!names_the_crew) {
    crew_error_ = panel.string() + " names none of the crew's gauges: the crew has not been added to it (setaside)";
    return CrewLoad::kCannotStart;
  }
  for (const auto& w : panel_.config.windows) {
    if (w.main || w.id == 0) continue;
    std::string shown;
    for (const auto& g : w.gauges) {
      if (!shown.empty()) shown += ", ";
      shown += g.gauge + (host_.loaded(g.gauge) ? "" : " not loaded");
    }
    transcript_.set_window_contents(w.id, shown.empty() ? "no crew module" : shown);
  }

  std::string loaded;
  for (const auto& g : panel_.loaded) loaded += (loaded.empty() ? "" : " ") + g;
  transcript_.line(0, "sim", "panel " + panel.string() + ": " + std::to_string(panel_.loaded.size()) + " gauges loaded: " +
                     (loaded.empty() ? "none" : loaded));
  // The crew is complete: a crew gauge the panel names and the simulator cannot load fails the
  // flight. The aircraft's own gauges are not in the stand-in simulator.
  std::string missing;
  int aircraft_own = 0;
  for (const auto& n : panel_.not_loaded) {
    if (n.aircraft_own) {
      ++aircraft_own;
      continue;
    }
    transcript_.line(0, "sim", "not loaded: " + n.gauge + " in " + n.window + ": " + n.reason);
    missing += (missing.empty() ? "" : ", ") + n.gauge;
  }
  if (aircraft_own > 0)
    transcript_.line(0, "sim", "the aircraft's own gauges are not in the stand-in simulator: " + std::to_string(aircraft_own) +
                                   " not loaded");
  for (const auto& p : panel_.config.problems) transcript_.line(0, "sim", panel.filename().string() + " " + p);
  const auto phrases = sim_folder() / "sound" / "talvorn" / "767";
  if (!has_phrases(phrases))
    transcript_.line(0, "sim", "no phrase library in " + phrases.string() + ": the crew is silent");
  if (!missing.empty()) {
    crew_error_ = "the crew is not complete, the flight is not flown: " + missing + " not loaded (see the transcript)";
    return CrewLoad::kIncomplete;
  }
  return CrewLoad::kComplete;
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
