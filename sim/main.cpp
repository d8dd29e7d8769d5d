// talvorn-sim: rehearses a flight with the crew in the stand-in simulator.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "sim/rehearsal.h"
#include "sim/scenario_functions.h"

namespace {

// A raw string, so line breaks and backslashes print as typed. The option list is plain text apart
// from the parsing in main, so an option added or renamed has to be changed in both places.
const char kHelp[] = R"(usage: talvorn-sim [options] SCENARIO.lua

Loads the crew from its panel configuration into the stand-in simulator, as the simulator
would load it with the 767, flies the Lua scenario against it and prints the transcript.

options:
  --panel FILE       the panel.cfg to load the crew from (default: as the simulator loads
                     it, the aircraft's panel.cfg in the simulator folder with the crew added
                     by setaside; without the aircraft, the crew's own panel.cfg where the
                     installation puts it, data/install_layout.txt)
  --transcript FILE  also write the transcript to FILE
  --quiet            print no transcript (errors still go to the standard error)
  --until SECONDS    stop the flight at this simulated time; what ran until then counts
  --audio FILE       mix the phrases of the flight into one WAV file (22050 Hz, 16-bit mono)
                     from the phrase library in sim/sound/talvorn/767; without the library
                     the file holds silence of the flight's length, and the transcript says so
  --snapshots DIR    draw the crew's windows as PNG pictures into DIR: one each time a window
                     opens and one of every window open at the end of the flight, named
                     mm-ss.t-<gauge>.png, with index.html listing them in order with their
                     time and window (the pictures are the gauges' bitmaps from the build's
                     pictures/ folder; windows without a gauge draw nothing)
  --sim FOLDER       the simulator folder (default: the stand-in one, sim/ beside the
                     program's bin/): its Gauges\talvorn\767, sound\talvorn\767 and the
                     stand-in libraries; an installed simulator folder flies the crew as
                     installed there (with the stand-in GaugeSound and LVLDSDK put in it)
  --gauge NAME=FILE  load the gauge NAME from FILE under its own name, wherever the panel
                     configuration names it: another build of the same gauge (the reduced
                     arrival crew: --gauge mivra26=sim/Gauges/talvorn/767/reduced/mivra26.gau)
  --help             this text

exit codes: 0 the flight was flown; 1 a crew gauge of the panel configuration did not load (the
flight is not flown), an expectation failed, a wait timed out, the scenario has an error or the
crew made a fault (a phrase outside the phrase library); 2 a bad option, a missing scenario
file or panel configuration, or one that names no gauge.

transcript: one line per thing the crew or the pilot did:
  mm:ss.t  module    what
  simulated time (18 updates a second), the gauge that did it (pilot for the scenario's
  presses and clicks, crew for phase changes, sim for the rehearsal itself), and: the phrase
  said (folder\file), a sentence with its phrases, a key event by number with its name
  (66507 open window, 66508 close window, ...), an aircraft command with its code and value,
  a window opened or closed with the crew module shown in it, a phase change with the name
  the briefing pages show for it. A key event that a gauge sends again at every update with
  the same value is shown once, until it changes or pauses.

)";

// Heads the function list that scenario_function_help() supplies, which main prints right after
// it; the closing line break keeps that list off the heading.
const char kHelpFunctions[] = R"(scenario functions (Lua 5.4; times in simulated seconds; every wait fails the run when
the time-out, 3600 s unless given, passes first):
)";

const char kHelpModules[] = R"(scenario modules:
  require("profiles")            the flight profiles beside the scenario (scenarios/profiles.lua):
                                 profiles.takeoff() flies the takeoff after TO/GA to lift-off
)";

// Returns the exit code as well as printing, so main can leave with one return statement. The
// message goes to the standard error, which keeps it out of a transcript sent to the standard
// output.
int usage(const std::string& message) {
  std::cerr << "talvorn-sim: " << message << "\n(talvorn-sim --help tells the options)\n";
  return talvorn::sim::kCannotStart;
}

}  // namespace

// Arguments are handled from left to right, and the first bad one ends the program before a flight
// starts. --help acts where it stands, so a bad option ahead of it is reported instead. Of a
// repeated option the last value counts, except that --gauge adds one file each time.
int main(int argc, char** argv) {
  talvorn::sim::RunOptions options;
  bool have_scenario = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument as the option's value and moves i past it, so the loop does not read
    // the value again as an option or scenario. False means the command line ended.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--help" || arg == "-h") {
      std::cout << kHelp << kHelpFunctions << talvorn::sim::scenario_function_help() << kHelpModules;
      return 0;
    } else if (arg == "--quiet") {
      options.quiet = true;
    } else if (arg == "--panel" || arg == "--transcript" || arg == "--audio" || arg == "--until" || arg == "--sim" ||
               arg == "--snapshots") {
      // An empty value is refused here, since for the panel an empty path already means the
      // default.
      if (!value(v) || v.empty()) return usage(arg + " needs a value");
      if (arg == "--panel") options.panel = v;
      if (arg == "--sim") options.sim_folder = v;
      if (arg == "--transcript") options.transcript_file = v;
      if (arg == "--audio") options.audio_file = v;
      if (arg == "--snapshots") options.snapshots_folder = v;
      if (arg == "--until") {
        char* end = nullptr;
        const double s = std::strtod(v.c_str(), &end);
        // Refuses text that does not start as a number ("abc"), text left over after the number
        // ("90s"), and a negative number or NaN, for which s >= 0 is false.
        if (end == v.c_str() || *end != '\0' || !(s >= 0)) return usage("--until takes seconds (0 or more), not \"" + v + "\"");
        options.until_seconds = s;
      }
    } else if (arg == "--gauge") {
      if (!value(v) || v.empty()) return usage(arg + " needs NAME=FILE");
      // The first equals sign divides the two, so the file's path may contain others:
      // "mivra26=a=b.gau" gives the name mivra26 and the file a=b.gau.
      const auto equals = v.find('=');
      if (equals == std::string::npos || equals == 0 || equals + 1 == v.size())
        return usage("--gauge takes NAME=FILE, not \"" + v + "\"");
      const std::filesystem::path file = v.substr(equals + 1);
      std::error_code ec;
      // With the error_code argument, a path that cannot be examined counts as no regular file
      // instead of throwing; a folder is refused as well.
      if (!std::filesystem::is_regular_file(file, ec)) return usage("--gauge " + v + ": no such file " + file.string());
      options.gauge_files.emplace_back(v.substr(0, equals), file);
    } else if (arg.starts_with("-") && arg != "-") {
      // A lone "-" does not come here: it is taken as the scenario's name.
      return usage("unknown option " + arg);
    } else if (have_scenario) {
      return usage("one scenario at a time (" + options.scenario.string() + " and " + arg + ")");
    } else {
      options.scenario = arg;
      have_scenario = true;
    }
  }
  // Checked after the loop because the scenario may stand before, between or after the options.
  if (!have_scenario) return usage("no scenario given");
  // The flight's result becomes the program's exit code.
  return talvorn::sim::fly(options, std::cout, std::cerr);
}
