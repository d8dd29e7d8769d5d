/*
 * Flies a Lua scenario against the simulator host and turns the outcome into an exit code, a
 * transcript, pictures and, if asked for, a recording. fly checks the scenario file and builds a
 * Flight; run loads the crew, prepares the picture folder, makes the Lua state and executes the
 * script. The script moves time forward: its functions call tick, which applies ramps, runs one
 * host update and flushes new events to the transcript. Script failures travel as ScenarioError up
 * to guarded and from there as Lua errors to run. finish closes the flight and may lower the
 * result.
 */
#include "sim/rehearsal.h"

#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <sstream>

#include "host/host.h"
#include "host/whole_file.h"
#include "install_layout.h"
#include "paneltools/panelswitch.h"
#include "sim/flight.h"
#include "sim/mixdown.h"
#include "sim/scenario_functions.h"
#include "sim/transcript.h"

namespace talvorn::sim {
namespace {

using host::EventKind;

constexpr double kDefaultTimeout = 3600;  // simulated seconds a wait gives the crew by default
char kStopKey;  // its address marks the error that ends the flight at --until

}  // namespace

Flight::Flight(const RunOptions& options, std::ostream& out, std::ostream& err)
    : options_(options), out_(out), err_(err), transcript_(out, options.quiet),
      host_(host::Options{.sim_folder = options.sim_folder, .standin_input = true}),
      pictures_(options.snapshots_folder, options.scenario.filename().string(), transcript_) {}

Flight::~Flight() {
  // run can return before a Lua state is made, for instance when the crew cannot start, so the
  // pointer may still be null.
  if (L_ != nullptr) lua_close(L_);
}

// guarded calls the scenario function as a plain C call, not through Lua, so the upvalues seen
// here are still guarded's own and the first is the flight.
Flight& Flight::of(lua_State* L) { return *static_cast<Flight*>(lua_touserdata(L, lua_upvalueindex(1))); }

void Flight::watch_phase() {
  auto mode = host_.variable("mode");
  // A missing variable leaves last_mode_ alone, so a phase that vanishes and comes back unchanged
  // is not announced again.
  if (!mode || mode == last_mode_) return;
  last_mode_ = mode;
  transcript_.line(host_.now(), "crew", "phase " + phase_text(*mode));
}

void Flight::flush() {
  const auto& events = host_.transcript();
  // next_event_ persists between calls, so an event is described once however often flush runs.
  for (; next_event_ < events.size(); ++next_event_) {
    transcript_.describe(events[next_event_]);
    if (events[next_event_].kind == EventKind::WindowOpened)
      pictures_.window_opened(host_, static_cast<std::uint32_t>(events[next_event_].code));
  }
  // What the voice answers' own thread left for the record (why it does not listen).
  if (host_.microphone().note_count() > next_note_) {
    const auto notes = host_.microphone().notes();
    for (; next_note_ < notes.size(); ++next_note_) transcript_.line(host_.now(), "log", notes[next_note_]);
  }
  // Comes last, so a phase change is written below the events that were recorded with it.
  watch_phase();
}

void Flight::apply_ramps() {
  // Counting the coming update makes a ramp of 10 updates begin at share 0.1 and reach 1.0 on the
  // tenth. From 0 to 50, the first update sees 5.
  const std::uint64_t now = host_.now() + 1;  // the update about to run
  for (auto it = ramps_.begin(); it != ramps_.end();) {
    const double share = std::min(1.0, static_cast<double>(now - it->start) / static_cast<double>(it->end - it->start));
    host_.set_token(it->token, it->from + (it->to - it->from) * share);
    it = share >= 1.0 ? ramps_.erase(it) : it + 1;
  }
}

void Flight::ramp(std::uint32_t token, double to, double seconds) {
  // Leaves one ramp per token; the new one starts from the token's present value, even midway
  // through the old one.
  end_ramps([token](std::uint32_t t) { return t == token; });
  // At least one update, so end is later than start and apply_ramps never divides by zero. A ramp
  // of 0 seconds is complete at the next update.
  const auto ticks = std::max<long long>(1, std::llround(seconds * host::kUpdatesPerSecond));
  ramps_.push_back(Ramp{token, host_.token(token), to, host_.now(), host_.now() + static_cast<std::uint64_t>(ticks)});
}

void Flight::end_ramps(const std::function<bool(std::uint32_t token)>& which) {
  std::erase_if(ramps_, [&](const Ramp& r) { return which(r.token); });
}

void Flight::tick(lua_State* L) {
  // Tested before the update, so none runs once the limit is reached. lua_error does not return,
  // and the pushed address lets run tell this stop from a failure.
  if (options_.until_seconds && host_.seconds() >= *options_.until_seconds) {
    stopped_at_until_ = true;
    lua_pushlightuserdata(L, &kStopKey);
    lua_error(L);
  }
  apply_ramps();
  host_.tick();
  flush();
}

void Flight::fail(lua_State* L, const std::string& message) {
  // Level 1 is the code that called the scenario function, so the message begins with the script's
  // file and line. The text is copied before the pop, after which Lua may free it.
  luaL_where(L, 1);
  std::string where = lua_tostring(L, -1);
  lua_pop(L, 1);
  throw ScenarioError{where + message};
}

// Every scenario function is called through this guard, which finds the function in its second
// upvalue (the first is the flight).
int Flight::guarded(lua_State* L) {
  const lua_CFunction function = lua_tocfunction(L, lua_upvalueindex(2));
  try {
    return function(L);
  } catch (const ScenarioError& e) {
    lua_pushstring(L, e.message.c_str());
  }
  // Raised outside the catch block, so the exception object is already gone when lua_error leaves
  // this function; the message lives on as a Lua string.
  return lua_error(L);
}

double Flight::timeout_arg(lua_State* L, int index) const {
  const double timeout = luaL_optnumber(L, index, kDefaultTimeout);
  // Written as a negated comparison so that NaN is refused along with negative numbers.
  if (!(timeout >= 0)) luaL_argerror(L, index, "the timeout is in seconds, 0 or more");
  return timeout;
}

std::filesystem::path Flight::sim_folder() const {
  return options_.sim_folder.empty() ? host::default_sim_folder() : options_.sim_folder;
}

void Flight::register_functions() {
  for (const ScenarioFunctionGroup& group : scenario_functions())
    for (const ScenarioFunction& f : group.functions) {
      // The push order fixes the upvalue numbers: the flight is 1, as Flight::of expects, and the
      // function is 2, as guarded expects.
      lua_pushlightuserdata(L_, this);
      lua_pushcfunction(L_, f.function);
      lua_pushcclosure(L_, &guarded, 2);
      lua_setglobal(L_, f.name);
    }
}

int Flight::finish(int code, const std::string& error) {
  flush();
  transcript_.finish();
  for (const auto& fault : host_.faults()) {
    transcript_.line(host_.now(), "FAULT", fault);
    // Here and below, the code changes only from kFlown, so a failure found earlier keeps its own
    // code.
    if (code == kFlown) code = kFailed;
  }
  pictures_.flight_ended(host_);
  if (pictures_.failed() && code == kFlown) code = kFailed;
  if (!error.empty()) err_ << "talvorn-sim: " << error << '\n';
  if (!host_.faults().empty()) err_ << "talvorn-sim: the crew made " << host_.faults().size() << " fault(s), see the transcript\n";

  if (!options_.audio_file.empty()) {
    MixReport report;
    std::string mix_error;
    const auto sim_folder = this->sim_folder();
    if (!write_mix(host_.sound().history(), sim_folder, host_.now(), options_.audio_file, report, mix_error)) {
      err_ << "talvorn-sim: " << mix_error << '\n';
      if (code == kFlown) code = kFailed;
    } else if (!report.library_installed) {
      transcript_.line(host_.now(), "sim", "no phrase library in " + (sim_folder / "sound" / "talvorn" / "767").string() +
                                   ": " + options_.audio_file.string() + " holds " + flight_time(host_.now()) + " of silence");
    } else {
      transcript_.line(host_.now(), "sim", "recording " + options_.audio_file.string() + ": " + std::to_string(report.mixed) + " of " +
                                   std::to_string(report.phrases) + " phrases mixed in, " + flight_time(host_.now()));
      for (const auto& file : report.unreadable) transcript_.line(host_.now(), "sim", "phrase left out of the recording, " + file);
    }
  }

  // Written last, so the lines about faults and the recording are in the file too.
  if (!options_.transcript_file.empty()) {
    std::string text, write_error;
    for (const auto& l : transcript_.lines()) text += l + '\n';
    if (!host::write_whole_file(options_.transcript_file, text, write_error)) {
      err_ << "talvorn-sim: " << write_error << " (the transcript)\n";
      if (code == kFlown) code = kFailed;
    }
  }
  return code;
}

int Flight::run() {
  const CrewLoad crew = load_crew();
  if (crew == CrewLoad::kCannotStart) {
    err_ << "talvorn-sim: " << crew_error_ << " (give another one with --panel FILE)\n";
    return kCannotStart;
  }
  std::string folder_error;
  if (!pictures_.start(folder_error)) {
    err_ << "talvorn-sim: " << folder_error << '\n';
    return kCannotStart;
  }
  // The picture folder is started before this point because finish also ends the pictures. No Lua
  // state exists yet on this path.
  if (crew == CrewLoad::kIncomplete) return finish(kFailed, crew_error_);
  L_ = luaL_newstate();
  luaL_openlibs(L_);
  register_functions();
  // A scenario may require the flight profiles kept beside it ("profiles" -> profiles.lua).
  lua_getglobal(L_, "package");
  // Made absolute so that require does not depend on the working directory, and put in front so
  // the scenario's own folder is searched first: /a/b/x.lua gives "/a/b/?.lua;" followed by the
  // old path.
  const std::string folder = std::filesystem::absolute(options_.scenario).parent_path().string();
  lua_pushstring(L_, (folder + "/?.lua;").c_str());
  lua_getfield(L_, -2, "path");
  lua_concat(L_, 2);
  lua_setfield(L_, -2, "path");
  lua_pop(L_, 1);

  const auto wall_start = std::chrono::steady_clock::now();
  // Compiles without running, so a syntax error ends the flight before the host starts.
  if (luaL_loadfile(L_, options_.scenario.string().c_str()) != LUA_OK) {
    const std::string error = lua_tostring(L_, -1);
    return finish(kFailed, "cannot read the scenario: " + error);
  }
  host_.start();
  // Writes the events of the start before the script can add lines of its own.
  flush();
  int code = kFlown;
  std::string error;
  if (lua_pcall(L_, 0, 0, 0) != LUA_OK) {
    // Stopping at the limit leaves the code at kFlown. For an error that is a text, lua_touserdata
    // gives null, which cannot match.
    if (lua_touserdata(L_, -1) == &kStopKey) {
      transcript_.line(host_.now(), "sim", "stopped at " + flight_time(host_.now()) + " (--until)");
    } else {
      const char* message = lua_tostring(L_, -1);
      // lua_tostring gives null for an error value such as a table, and a std::string must not be
      // built from null.
      error = message != nullptr ? message : "the scenario raised an error that is not a text";
      code = kFailed;
      flush();
      transcript_.line(host_.now(), "sim", "scenario stopped: " + error);
    }
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
  // Taken before finish, so the time spent on the recording and the transcript file does not count
  // as flight time.
  times_ = FlightTimes{host_.seconds(), wall};
  code = finish(code, error);
  if (!options_.quiet) {
    std::ostringstream summary;
    // The speed is simulated over real seconds with the fraction cut off: 600 s flown in 4 s
    // prints 150. A wall time of zero prints 0 instead of dividing.
    summary << (code == kFlown ? "flown" : "failed") << ": " << flight_time(host_.now()) << " of flight in " << wall
            << " s (" << static_cast<long long>(wall > 0 ? host_.seconds() / wall : 0) << " times real time), "
            << expectations << " expectation(s) checked";
    if (pictures_.pictures() > 0)
      summary << "; " << pictures_.pictures() << " window picture(s) drawn and written in " << pictures_.seconds() << " s";
    out_ << summary.str() << '\n';
  }
  return code;
}

std::filesystem::path default_panel(const std::filesystem::path& sim_folder) {
  std::error_code ec;
  const auto aircraft = panelswitch::join(sim_folder, layout::kAircraftPanel);
  // The error code overload does not throw, so a folder that cannot be read simply leads to the
  // crew panel, whose existence is not checked here.
  if (std::filesystem::is_regular_file(aircraft, ec)) return aircraft;
  return panelswitch::join(sim_folder, layout::kCrewPanel);
}

int fly(const RunOptions& options, std::ostream& out, std::ostream& err, FlightTimes* times) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(options.scenario, ec)) {
    err << "talvorn-sim: no scenario file " << options.scenario.string() << '\n';
    return kCannotStart;
  }
  try {
    Flight flight(options, out, err);
    const int code = flight.run();
    // Reached when run returns, whatever its code; a missing scenario or an exception leaves the
    // caller's value untouched.
    if (times != nullptr) *times = flight.times();
    return code;
  } catch (const std::exception& e) {
    err << "talvorn-sim: the stand-in simulator cannot start: " << e.what() << '\n';
    return kCannotStart;
  }
}

}  // namespace talvorn::sim
