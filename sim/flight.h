// One rehearsed flight: the crew loaded into the stand-in simulator, the Lua scenario flying it,
// and the transcript. The scenario's functions (clock_functions.cpp, crew_loading.cpp,
// pilot_functions.cpp, simulator_functions.cpp, reading_functions.cpp) act on it.
#pragma once

#include <lua.hpp>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "host/host.h"
#include "sim/event_tally.h"
#include "sim/rehearsal.h"
#include "sim/transcript.h"
#include "sim/window_pictures.h"

namespace talvorn::sim {

// A failing scenario function throws this; its guard hands the message to Lua once the C++
// values the function held are gone (Lua raises its errors with longjmp).
struct ScenarioError {
  std::string message;
};

class Flight {
 public:
  Flight(const RunOptions& options, std::ostream& out, std::ostream& err);
  ~Flight();
  Flight(const Flight&) = delete;
  Flight& operator=(const Flight&) = delete;

  int run();
  // The scenario's times, once flown.
  FlightTimes times() const { return times_; }

  // The flight a scenario function was registered for.
  static Flight& of(lua_State* L);
  // Fails the scenario at the line that called the function now running.
  [[noreturn]] static void fail(lua_State* L, const std::string& message);

  host::Host& host() { return host_; }
  Transcript& transcript() { return transcript_; }
  WindowPictures& pictures() { return pictures_; }
  const host::PanelLoad& panel() const { return panel_; }

  // One simulator update, with the token ramps and the transcript brought up to date; at the
  // --until time it ends the flight.
  void tick(lua_State* L);
  // The transcript up to now.
  void flush();
  // Runs updates until `done` holds; past the timeout the scenario fails with `what`.
  template <class Done>
  void wait_for(lua_State* L, double timeout_seconds, Done done, const std::string& what);
  // The optional timeout argument at `index`, in simulated seconds.
  double timeout_arg(lua_State* L, int index) const;

  // A token moved in a straight line to `to` over `seconds`, while the scenario goes on; a ramp
  // ends when the scenario sets the token itself.
  void ramp(std::uint32_t token, double to, double seconds);
  void end_ramps(const std::function<bool(std::uint32_t token)>& which);

  EventTally tally;             // how often what the scenario asks about happened so far
  int expectations = 0;         // expect() calls so far
  bool press_note_given = false;  // the transcript said once that presses go straight to the hub

 private:
  struct Ramp {
    std::uint32_t token;
    double from, to;
    std::uint64_t start, end;
  };

  enum class CrewLoad { kComplete, kIncomplete, kCannotStart };

  static int guarded(lua_State* L);
  void register_functions();
  // Loads the crew from the panel configuration; why it is not complete in crew_error_.
  CrewLoad load_crew();
  std::filesystem::path sim_folder() const;
  void watch_phase();
  void apply_ramps();
  int finish(int code, const std::string& error);

  RunOptions options_;
  std::ostream& out_;
  std::ostream& err_;
  Transcript transcript_;
  host::Host host_;
  WindowPictures pictures_;
  lua_State* L_ = nullptr;
  host::PanelLoad panel_;
  std::string crew_error_;
  std::size_t next_event_ = 0;
  std::size_t next_note_ = 0;
  std::optional<std::int32_t> last_mode_;
  std::vector<Ramp> ramps_;
  bool stopped_at_until_ = false;
  FlightTimes times_;
};

template <class Done>
void Flight::wait_for(lua_State* L, double timeout_seconds, Done done, const std::string& what) {
  const auto limit = host_.now() + static_cast<std::uint64_t>(std::llround(timeout_seconds * host::kUpdatesPerSecond));
  while (!done()) {
    if (host_.now() >= limit) {
      std::ostringstream message;
      message << what << ": not within " << timeout_seconds << " s (at " << flight_time(host_.now());
      if (auto mode = host_.variable("mode")) message << ", phase " << phase_text(*mode);
      message << ")";
      fail(L, message.str());
    }
    tick(L);
  }
}

}  // namespace talvorn::sim
