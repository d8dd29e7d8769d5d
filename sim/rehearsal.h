// The rehearsal: loads the crew from a panel configuration into the stand-in simulator, flies
// a Lua scenario against it and writes the transcript a pilot reads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace talvorn::sim {

// Exit codes of talvorn-sim.
inline constexpr int kFlown = 0;        // the scenario ran to its end (or to --until)
inline constexpr int kFailed = 1;       // an expectation failed, a wait timed out, a script error, a crew fault
inline constexpr int kCannotStart = 2;  // a bad option, a missing scenario or panel configuration

struct RunOptions {
  std::filesystem::path scenario;
  std::filesystem::path panel;            // empty: default_panel(sim_folder)
  std::filesystem::path sim_folder;       // empty: the stand-in simulator folder beside the program
  std::filesystem::path transcript_file;  // empty: none
  std::filesystem::path audio_file;       // empty: none
  std::filesystem::path snapshots_folder; // empty: no pictures of the crew's windows
  bool quiet = false;                     // no transcript on the standard output
  std::optional<double> until_seconds;    // stop the flight at this simulated time
  // Gauges loaded from another file under their own name (another build of the same gauge).
  std::vector<std::pair<std::string, std::filesystem::path>> gauge_files;
};

// The panel.cfg the crew is loaded from below a simulator folder, as the simulator loads it: the
// aircraft's, where the aircraft is installed (setaside adds the crew to it); else the crew's own,
// where the installation puts it (the build's stand-in folder has no aircraft).
std::filesystem::path default_panel(const std::filesystem::path& sim_folder);

// What the scenario took from its start to its end: simulated and wall-clock seconds.
struct FlightTimes {
  double simulated = 0;
  double wall = 0;
};

// Flies the scenario; the transcript goes to `out`, errors to `err`, and its times to `times`
// when given. Returns an exit code.
int fly(const RunOptions& options, std::ostream& out, std::ostream& err, FlightTimes* times = nullptr);

}  // namespace talvorn::sim
