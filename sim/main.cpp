// talvorn-sim: rehearses a flight with the crew in the stand-in simulator.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "sim/rehearsal.h"

namespace {

const char kHelp[] = R"(usage: talvorn-sim [options] SCENARIO.lua

Loads the crew from its panel configuration into the stand-in simulator, as the simulator
would load it with the 767, flies the Lua scenario against it and prints the transcript.

options:
  --panel FILE       the panel.cfg to load the crew from (default: the crew's panel.cfg
                     installed in the build's simulator folder where the installation
                     puts it, data/install_layout.txt)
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
                     pictures/ folder; windows of gauges not built draw nothing)
  --sim FOLDER       the stand-in simulator folder (default: sim/ beside the program's bin/):
                     its Gauges\talvorn\767, sound\talvorn\767 and the stand-in libraries
  --gauge NAME=FILE  load the gauge NAME from FILE under its own name, wherever the panel
                     configuration names it: another build of the same gauge (the reduced
                     arrival crew: --gauge mivra26=sim/Gauges/talvorn/767/reduced/mivra26.gau)
  --help             this text

exit codes: 0 the flight was flown; 1 an expectation failed, a wait timed out, the scenario
has an error or the crew made a fault (a phrase outside the phrase library); 2 a bad option,
a missing scenario file or panel configuration.

transcript: one line per thing the crew or the pilot did:
  mm:ss.t  module    what
  simulated time (18 updates a second), the gauge that did it (pilot for the scenario's
  presses and clicks, crew for phase changes, sim for the rehearsal itself), and: the phrase
  said (folder\file), a sentence with its phrases, a key event by number with its name
  (66507 open window, 66508 close window, ...), an aircraft command with its code and value,
  a window opened or closed with the crew module shown in it, a phase change with the name
  the briefing pages show for it. A key event that a gauge sends again at every update with
  the same value is shown once, until it changes or pauses.

scenario functions (Lua 5.4; times in simulated seconds; every wait fails the run when
the time-out, 3600 s unless given, passes first):
  wait(updates)                  run that many simulator updates (18 a second)
  wait_seconds(s)                run s seconds
  wait_until(fn[, timeout])      run until fn() returns true
  wait_phase(n[, timeout])       run until the crew phase (mode) is n
  wait_silence([timeout])        run until no phrase can be heard, whatever the sound
                                 library's status says
  wait_window(id[, timeout])     run until window id is open
  wait_phrase(p[, timeout])      run until a phrase p is said from now on; p is the full path
                                 or its end: "misc\\cough", "cough", "misc\\cough.wav"
  green(), red()                 press the answer buttons: with pelto0 loaded, its green or red
                                 key (from its parameter string) is held down on the stand-in
                                 keyboard for one update; without it the press is counted
                                 straight into the hub's green or red (the transcript says so)
  click(gauge, label)            click a window's area by its label, click("mivra13", "START")
  click(gauge, x, y)             click at (x, y) of the gauge's picture; true when an area took it
  click(..., "right")            the same with the right mouse button
  press(gauge, label | x, y)     press the left mouse button there and hold it
  release(gauge, label | x, y)   let it go there (areas that react to holding see both)
  token(id[, value])             read or set a simulator value by token number
  local_time(h, m[, s])          set the simulator's local time: tokens 3, 4 and 5 then run
                                 with simulated time as whole numbers; token() still overrides
  ramp(id, to, seconds)          move a token to a value in a straight line over that time,
                                 while the scenario goes on
  field(offset, type[, value])   read or set a field of the aircraft state record; type is
                                 i8 u8 i16 u16 i32 u32 f32 f64, or sN for a text of N bytes
                                 (zero-padded; a text of N characters has no terminator)
  var(name[, value])             read (nil when no gauge owns it) or set a shared crew variable
  expect(cond, message)          stop the run with file:line and the message when cond is false
  phase()                        the crew phase, nil without mivra13
  said(p)                        how many times phrase p was said so far
  commands(code[, value])        how many aircraft commands with that code (and value) were sent
  key_events(event[, value])     how many key events with that number (and value) were sent
  transcript()                   what happened so far: a list of {time, update, module, kind,
                                 text, parts, code, value}
  now()                          simulated seconds since the start
  open_window(id), close_window(id), window_open(id)
                                 the pilot's own window menu
  loaded(gauge)                  true when the gauge was built and loaded
  elements(gauge)                what the pilot sees of a gauge: a list of {kind, text,
                                 hidden, bright, result, x, y} in element order; texts also
                                 give font, weight, colour, width, height; sliders source
                                 (their x value) and drawn_x (x + scale * value)
  show(gauge)                    write the gauge's drawn texts into the transcript, row by row
  sound_stuck(on)                the sound library's status sticks nonzero until a gauge sets
                                 it to 0 (the transcript says who does)
  note(text)                     a line of the scenario's own in the transcript
  snapshot(gauge, file)          write the gauge's window as it is now as a PNG picture
  aircraft(name[, on])           whether a behaviour of the stand-in aircraft ("tug", "engines"...)
                                 acts; switched off, the scenario sets its tokens itself
  fly_speed(knots, per_second)   the flight path ("flightpath") accelerates or slows down to
                                 that speed (token 61) at that rate, while the scenario goes on
  fly_altitude(feet, per_minute) it climbs or descends to that altitude (token 74) at that
                                 rate, no lower than the ground; radio altitude (614, metres)
                                 and on ground (60) follow
  terrain(feet)                  the ground's elevation: from now on radio altitude (614, metres,
                                 the height / 3.28) and on ground (60) follow the altitude (74) at
                                 every update, however it moves (a ramp flies an approach)
  ground_elevation(feet)         the ground below; until given, the altitude at which the flight
                                 path first found the aircraft on the ground
  require("profiles")            the flight profiles beside the scenario (scenarios/profiles.lua):
                                 profiles.takeoff() flies the takeoff after TO/GA to lift-off
)";

int usage(const std::string& message) {
  std::cerr << "talvorn-sim: " << message << "\n(talvorn-sim --help tells the options)\n";
  return talvorn::sim::kCannotStart;
}

}  // namespace

int main(int argc, char** argv) {
  talvorn::sim::RunOptions options;
  bool have_scenario = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--help" || arg == "-h") {
      std::cout << kHelp;
      return 0;
    } else if (arg == "--quiet") {
      options.quiet = true;
    } else if (arg == "--panel" || arg == "--transcript" || arg == "--audio" || arg == "--until" || arg == "--sim" ||
               arg == "--snapshots") {
      if (!value(v) || v.empty()) return usage(arg + " needs a value");
      if (arg == "--panel") options.panel = v;
      if (arg == "--sim") options.sim_folder = v;
      if (arg == "--transcript") options.transcript_file = v;
      if (arg == "--audio") options.audio_file = v;
      if (arg == "--snapshots") options.snapshots_folder = v;
      if (arg == "--until") {
        char* end = nullptr;
        const double s = std::strtod(v.c_str(), &end);
        if (end == v.c_str() || *end != '\0' || !(s >= 0)) return usage("--until takes seconds (0 or more), not \"" + v + "\"");
        options.until_seconds = s;
      }
    } else if (arg == "--gauge") {
      if (!value(v) || v.empty()) return usage(arg + " needs NAME=FILE");
      const auto equals = v.find('=');
      if (equals == std::string::npos || equals == 0 || equals + 1 == v.size())
        return usage("--gauge takes NAME=FILE, not \"" + v + "\"");
      const std::filesystem::path file = v.substr(equals + 1);
      std::error_code ec;
      if (!std::filesystem::is_regular_file(file, ec)) return usage("--gauge " + v + ": no such file " + file.string());
      options.gauge_files.emplace_back(v.substr(0, equals), file);
    } else if (arg.starts_with("-") && arg != "-") {
      return usage("unknown option " + arg);
    } else if (have_scenario) {
      return usage("one scenario at a time (" + options.scenario.string() + " and " + arg + ")");
    } else {
      options.scenario = arg;
      have_scenario = true;
    }
  }
  if (!have_scenario) return usage("no scenario given");
  return talvorn::sim::fly(options, std::cout, std::cerr);
}
