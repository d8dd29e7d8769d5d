#include "sim/rehearsal.h"

#include <lua.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>

#include "host/aircraft_clock.h"
#include "host/aircraft_flightpath.h"
#include "host/aircraft_terrain.h"
#include "host/host.h"
#include "host/whole_file.h"
#include "install_layout.h"
#include "paneltools/panelswitch.h"
#include "sim/area_labels.h"
#include "sim/mixdown.h"
#include "sim/names.h"
#include "sim/transcript.h"
#include "sim/window_pictures.h"

namespace talvorn::sim {
namespace {

using host::Event;
using host::EventKind;

constexpr double kDefaultTimeout = 3600;  // simulated seconds a wait gives the crew by default
char kStopKey;  // its address marks the error that ends the flight at --until

// A phrase matches a wanted path when it is that path or ends with it ("cough", "misc\cough",
// "misc\cough.wav", the full path).
bool phrase_matches(const std::string& path, const std::string& wanted) {
  if (wanted.empty()) return false;
  const std::string name = phrase_name(path);
  std::string want = wanted;
  std::replace(want.begin(), want.end(), '/', '\\');
  if (path == want || name == want) return true;
  auto ends_with_part = [](const std::string& s, const std::string& tail) {
    return s.size() > tail.size() && s.ends_with(tail) && s[s.size() - tail.size() - 1] == '\\';
  };
  return ends_with_part(name, phrase_name(want)) || ends_with_part(path, want);
}

// Fields of the Lua table on top of the stack.
void set_field(lua_State* L, const char* name, const std::string& value) {
  lua_pushstring(L, value.c_str());
  lua_setfield(L, -2, name);
}
void set_field(lua_State* L, const char* name, lua_Number value) {
  lua_pushnumber(L, value);
  lua_setfield(L, -2, name);
}
void set_field(lua_State* L, const char* name, lua_Integer value) {
  lua_pushinteger(L, value);
  lua_setfield(L, -2, name);
}
void set_flag(lua_State* L, const char* name, bool value) {
  lua_pushboolean(L, value);
  lua_setfield(L, -2, name);
}

class Flight {
 public:
  Flight(const RunOptions& options, std::ostream& out, std::ostream& err)
      : options_(options), out_(out), err_(err), transcript_(out, options.quiet), host_(host::Options{options.sim_folder}),
        pictures_(options.snapshots_folder, options.scenario.filename().string(), transcript_) {}
  ~Flight() {
    if (L_ != nullptr) lua_close(L_);
  }

  int run();

 private:
  static Flight& self(lua_State* L) { return *static_cast<Flight*>(lua_touserdata(L, lua_upvalueindex(1))); }

  // Transcript.
  void flush();
  void watch_phase();

  // The flight's clock.
  void tick(lua_State* L);
  void apply_ramps();
  [[noreturn]] static void fail(lua_State* L, const std::string& message);
  static int guarded(lua_State* L);
  template <class Done>
  void wait_for(lua_State* L, double timeout_seconds, Done done, const std::string& what);
  double timeout_arg(lua_State* L, int index) const;

  void press(lua_State* L, const char* colour);
  void register_api();
  bool load_crew();
  int finish(int code, const std::string& error);

  // The scenario's functions.
  static int l_wait(lua_State* L);
  static int l_wait_seconds(lua_State* L);
  static int l_wait_until(lua_State* L);
  static int l_wait_phase(lua_State* L);
  static int l_wait_silence(lua_State* L);
  static int l_wait_window(lua_State* L);
  static int l_wait_phrase(lua_State* L);
  static int l_green(lua_State* L);
  static int l_red(lua_State* L);
  static int mouse(lua_State* L, const char* function, abi::u32 flags, const std::string& verb);
  static int l_click(lua_State* L);
  static int l_snapshot(lua_State* L);
  static int l_press(lua_State* L);
  static int l_release(lua_State* L);
  static int l_local_time(lua_State* L);
  static int l_token(lua_State* L);
  static int l_ramp(lua_State* L);
  static int l_field(lua_State* L);
  static int l_var(lua_State* L);
  static int l_expect(lua_State* L);
  static int l_transcript(lua_State* L);
  static int l_said(lua_State* L);
  static int l_now(lua_State* L);
  static int l_phase(lua_State* L);
  static int l_open_window(lua_State* L);
  static int l_close_window(lua_State* L);
  static int l_window_open(lua_State* L);
  static int l_loaded(lua_State* L);
  static int l_aircraft(lua_State* L);
  static int l_elements(lua_State* L);
  static int l_note(lua_State* L);
  static int l_commands(lua_State* L);
  static int l_key_events(lua_State* L);
  static int l_fly_speed(lua_State* L);
  static int l_fly_altitude(lua_State* L);
  static int l_ground_elevation(lua_State* L);
  static int l_terrain(lua_State* L);
  host::FlightPath& flight_path(lua_State* L);
  int count(lua_State* L, EventKind kind);
  static int l_show(lua_State* L);
  static int l_sound_stuck(lua_State* L);

  struct Ramp {
    std::uint32_t token;
    double from, to;
    std::uint64_t start, end;
  };

  RunOptions options_;
  std::ostream& out_;
  std::ostream& err_;
  Transcript transcript_;
  host::Host host_;
  WindowPictures pictures_;
  lua_State* L_ = nullptr;
  host::PanelLoad panel_;
  std::size_t next_event_ = 0;
  std::optional<std::int32_t> last_mode_;
  std::vector<Ramp> ramps_;
  int expectations_ = 0;
  bool press_note_given_ = false;
  bool stopped_at_until_ = false;
};

void Flight::watch_phase() {
  auto mode = host_.variable("mode");
  if (!mode || mode == last_mode_) return;
  last_mode_ = mode;
  transcript_.line(host_.now(), "crew", "phase " + phase_text(*mode));
}

void Flight::flush() {
  const auto& events = host_.transcript();
  for (; next_event_ < events.size(); ++next_event_) {
    transcript_.describe(events[next_event_]);
    if (events[next_event_].kind == EventKind::WindowOpened)
      pictures_.window_opened(host_, static_cast<std::uint32_t>(events[next_event_].code));
  }
  watch_phase();
}

void Flight::apply_ramps() {
  const std::uint64_t now = host_.now() + 1;  // the update about to run
  for (auto it = ramps_.begin(); it != ramps_.end();) {
    const double share = std::min(1.0, static_cast<double>(now - it->start) / static_cast<double>(it->end - it->start));
    host_.set_token(it->token, it->from + (it->to - it->from) * share);
    it = share >= 1.0 ? ramps_.erase(it) : it + 1;
  }
}

void Flight::tick(lua_State* L) {
  if (options_.until_seconds && host_.seconds() >= *options_.until_seconds) {
    stopped_at_until_ = true;
    lua_pushlightuserdata(L, &kStopKey);
    lua_error(L);
  }
  apply_ramps();
  host_.tick();
  flush();
}

// Lua raises its errors with longjmp, which would skip the destructors of the C++ values a
// scenario function holds; so a failing function throws, and its guard, once those values are
// gone, hands the message to Lua.
namespace {
struct ScenarioError {
  std::string message;
};
}  // namespace

void Flight::fail(lua_State* L, const std::string& message) {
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
  return lua_error(L);
}
double Flight::timeout_arg(lua_State* L, int index) const {
  const double timeout = luaL_optnumber(L, index, kDefaultTimeout);
  if (!(timeout >= 0)) luaL_argerror(L, index, "the timeout is in seconds, 0 or more");
  return timeout;
}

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

// The key the answer-button gauge counts for a colour: from its parameter string ("Gx4A",
// "Rx4E"), else its built-in keys, as the gauge reads it.
std::uint8_t answer_key(const host::PanelLoad& panel, bool green) {
  const std::string tag = green ? "Gx" : "Rx";
  std::uint8_t key = green ? 0x4A : 0x4E;
  for (const auto& w : panel.config.windows)
    for (const auto& g : w.gauges) {
      if (g.gauge != "pelto0") continue;
      const auto at = g.parameters.find(tag);
      if (at == std::string::npos) continue;
      std::size_t i = at + tag.size();
      while (i < g.parameters.size() && g.parameters[i] == ' ') ++i;
      unsigned value = 0;
      int digits = 0;
      for (; i < g.parameters.size() && std::isxdigit(static_cast<unsigned char>(g.parameters[i])); ++i, ++digits)
        value = value * 16 + static_cast<unsigned>(std::stoi(std::string(1, g.parameters[i]), nullptr, 16));
      if (digits > 0) key = static_cast<std::uint8_t>(value);
    }
  return key;
}

// The pilot's answer buttons. With the answer-button gauge loaded the pilot presses its key on
// the stand-in keyboard for one update; without it a press is counted straight into the hub's
// counter, and the transcript says so.
void Flight::press(lua_State* L, const char* colour) {
  const std::string name = colour;
  std::string label = name;
  std::transform(label.begin(), label.end(), label.begin(), ::toupper);
  auto count = host_.variable(name);
  if (!count) {
    transcript_.line(host_.now(), "pilot", label + " pressed, but nothing counts it: no hub (mivra1) is loaded");
    return;
  }
  if (host_.loaded("pelto0")) {
    const std::uint8_t key = answer_key(panel_, name == "green");
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", key);
    transcript_.line(host_.now(), "pilot", label + " (key " + hex + ")");
    host_.input().press_key(key);
    tick(L);
    host_.input().release_key(key);
    const auto after = host_.variable(name).value_or(0);
    if (after != *count + 1)
      transcript_.line(host_.now(), "sim", "pelto0 counted the " + label + " key as " + name + " " + std::to_string(*count) +
                                   " -> " + std::to_string(after));
    return;
  }
  host_.set_variable(name, *count + 1);
  std::string what = label + " (" + name + " now " + std::to_string(*count + 1) + ")";
  if (!press_note_given_) {
    what += ": pelto0 is not loaded, so the press is counted straight into the hub's " + name;
    press_note_given_ = true;
  } else {
    what += ", counted straight into the hub";
  }
  transcript_.line(host_.now(), "pilot", what);
}

int Flight::l_wait(lua_State* L) {
  Flight& f = self(L);
  const lua_Integer n = luaL_checkinteger(L, 1);
  if (n < 0) luaL_argerror(L, 1, "the number of updates is 0 or more");
  for (lua_Integer i = 0; i < n; ++i) f.tick(L);
  return 0;
}

int Flight::l_wait_seconds(lua_State* L) {
  Flight& f = self(L);
  const double s = luaL_checknumber(L, 1);
  if (!(s >= 0)) luaL_argerror(L, 1, "seconds are 0 or more");
  const auto n = std::llround(s * host::kUpdatesPerSecond);
  for (long long i = 0; i < n; ++i) f.tick(L);
  return 0;
}

int Flight::l_wait_until(lua_State* L) {
  Flight& f = self(L);
  luaL_checktype(L, 1, LUA_TFUNCTION);
  const double timeout = f.timeout_arg(L, 2);
  auto holds = [L] {
    lua_pushvalue(L, 1);
    if (lua_pcall(L, 0, 1, 0) != LUA_OK) {  // the condition's own error, raised by the guard
      ScenarioError error{lua_tostring(L, -1) ? lua_tostring(L, -1) : "wait_until: the condition failed"};
      lua_pop(L, 1);
      throw error;
    }
    const bool yes = lua_toboolean(L, -1);
    lua_pop(L, 1);
    return yes;
  };
  f.wait_for(L, timeout, holds, "wait_until: the condition did not hold");
  return 0;
}

int Flight::l_wait_phase(lua_State* L) {
  Flight& f = self(L);
  const auto phase = static_cast<std::int32_t>(luaL_checkinteger(L, 1));
  const double timeout = f.timeout_arg(L, 2);
  f.wait_for(L, timeout, [&] { return f.host_.variable("mode") == phase; },
             "wait_phase: the crew did not reach phase " + phase_text(phase) +
                 (f.host_.variable("mode") ? "" : " (no module owns the crew phase: mivra13 is not loaded)"));
  return 0;
}

int Flight::l_wait_silence(lua_State* L) {
  Flight& f = self(L);
  const double timeout = f.timeout_arg(L, 1);
  f.wait_for(L, timeout, [&] { return !f.host_.sound().heard(f.host_.now()); }, "wait_silence: the crew kept talking");
  return 0;
}

int Flight::l_wait_window(lua_State* L) {
  Flight& f = self(L);
  const auto window = static_cast<std::uint32_t>(luaL_checkinteger(L, 1));
  const double timeout = f.timeout_arg(L, 2);
  f.wait_for(L, timeout, [&] { return f.host_.window_open(window); },
             "wait_window: " + f.transcript_.window_text(window) + " did not open");
  return 0;
}

int Flight::l_wait_phrase(lua_State* L) {
  Flight& f = self(L);
  const std::string wanted = luaL_checkstring(L, 1);
  const double timeout = f.timeout_arg(L, 2);
  std::size_t seen = f.host_.transcript().size();
  auto said = [&] {
    const auto& events = f.host_.transcript();
    for (; seen < events.size(); ++seen) {
      const Event& e = events[seen];
      if (e.kind == EventKind::Phrase && phrase_matches(e.text, wanted)) return true;
      if (e.kind == EventKind::Sentence)
        for (const auto& part : e.parts)
          if (phrase_matches(part, wanted)) return true;
    }
    return false;
  };
  f.wait_for(L, timeout, said, "wait_phrase: nobody said " + wanted);
  return 0;
}

int Flight::l_green(lua_State* L) {
  self(L).press(L, "green");
  return 0;
}

int Flight::l_red(lua_State* L) {
  self(L).press(L, "red");
  return 0;
}

// The pilot's mouse on a gauge's window, by label or at x, y: `function` names the scenario
// function in errors, `verb` the pilot's act in the transcript.
int Flight::mouse(lua_State* L, const char* function, abi::u32 flags, const std::string& verb) {
  Flight& f = self(L);
  const std::string gauge = luaL_checkstring(L, 1);
  const std::string name = function;
  if (!f.host_.loaded(gauge)) fail(L, name + ": " + gauge + " is not loaded");
  bool took = false;
  std::string where;
  if (lua_type(L, 2) == LUA_TSTRING) {
    const std::string label = lua_tostring(L, 2);
    auto area = area_by_label(gauge, label);
    if (!area) {
      std::string known;
      for (const auto& l : area_labels(gauge)) known += (known.empty() ? "" : ", ") + l.label;
      fail(L, name + ": " + gauge + " has no area labelled \"" + label + "\"" +
                  (known.empty() ? " (its labels are not known here: give x and y)" : " (it has " + known + ")"));
    }
    where = label;
    took = f.host_.click(gauge, area->centre_x(), area->centre_y(), flags);
  } else {
    const int x = static_cast<int>(luaL_checkinteger(L, 2));
    const int y = static_cast<int>(luaL_checkinteger(L, 3));
    where = "(" + std::to_string(x) + "," + std::to_string(y) + ")";
    took = f.host_.click(gauge, x, y, flags);
  }
  std::string what = verb + " " + where + " on " + gauge;
  if (!took) {
    const auto window = f.host_.window_of(gauge);
    what += window != 0 && !f.host_.window_open(window) ? ": nothing happens, its window " + std::to_string(window) + " is closed"
                                                           : ": no area there takes the " + name;
  }
  f.transcript_.line(f.host_.now(), "pilot", what);
  f.flush();
  lua_pushboolean(L, took);
  return 1;
}

int Flight::l_snapshot(lua_State* L) {
  Flight& f = self(L);
  const std::string gauge = luaL_checkstring(L, 1);
  const std::string file = luaL_checkstring(L, 2);
  if (!f.host_.loaded(gauge)) fail(L, "snapshot: " + gauge + " is not loaded");
  std::string error;
  if (!f.pictures_.write(f.host_, gauge, file, error)) fail(L, "snapshot: " + error);
  return 0;
}

int Flight::l_click(lua_State* L) {
  // A last argument "right" makes it a right click.
  const int last = lua_gettop(L);
  const bool right = last >= 3 && lua_type(L, last) == LUA_TSTRING && std::string(lua_tostring(L, last)) == "right";
  return mouse(L, "click", right ? abi::kMouseRightSingle : abi::kMouseLeftSingle, right ? "right-clicks" : "clicks");
}

int Flight::l_press(lua_State* L) { return mouse(L, "press", abi::kMouseLeftSingle, "presses"); }
int Flight::l_release(lua_State* L) { return mouse(L, "release", abi::kMouseLeftRelease, "releases"); }

int Flight::l_token(lua_State* L) {
  Flight& f = self(L);
  const auto token = static_cast<std::uint32_t>(luaL_checkinteger(L, 1));
  if (!lua_isnoneornil(L, 2)) {
    f.ramps_.erase(std::remove_if(f.ramps_.begin(), f.ramps_.end(), [&](const Ramp& r) { return r.token == token; }),
                   f.ramps_.end());
    f.host_.set_token(token, luaL_checknumber(L, 2));
  }
  lua_pushnumber(L, f.host_.token(token));
  return 1;
}

int Flight::l_local_time(lua_State* L) {
  Flight& f = self(L);
  const auto part = [L](int arg, int below) {
    const lua_Integer v = luaL_checkinteger(L, arg);
    if (v < 0 || v >= below) luaL_argerror(L, arg, ("from 0 to " + std::to_string(below - 1)).c_str());
    return static_cast<int>(v);
  };
  const int hour = part(1, 24), minute = part(2, 60), second = lua_isnoneornil(L, 3) ? 0 : part(3, 60);
  auto* clock = dynamic_cast<host::Clock*>(f.host_.behaviour("clock"));
  if (clock == nullptr) fail(L, "local_time: the stand-in simulator has no clock");
  f.ramps_.erase(std::remove_if(f.ramps_.begin(), f.ramps_.end(), [](const Ramp& r) { return r.token >= 3 && r.token <= 5; }),
                 f.ramps_.end());
  clock->set(f.host_, hour, minute, second);
  return 0;
}

int Flight::l_ramp(lua_State* L) {
  Flight& f = self(L);
  const auto token = static_cast<std::uint32_t>(luaL_checkinteger(L, 1));
  const double to = luaL_checknumber(L, 2);
  const double seconds = luaL_checknumber(L, 3);
  if (!(seconds >= 0)) luaL_argerror(L, 3, "seconds are 0 or more");
  f.ramps_.erase(std::remove_if(f.ramps_.begin(), f.ramps_.end(), [&](const Ramp& r) { return r.token == token; }),
                 f.ramps_.end());
  const auto ticks = std::max<long long>(1, std::llround(seconds * host::kUpdatesPerSecond));
  f.ramps_.push_back(Ramp{token, f.host_.token(token), to, f.host_.now(), f.host_.now() + static_cast<std::uint64_t>(ticks)});
  return 0;
}

template <class T>
int field_access(lua_State* L, host::AircraftModel& aircraft, unsigned offset, bool integer) {
  const host::RecordField<T> field{offset};
  if (!lua_isnoneornil(L, 3)) {
    if (integer) {
      aircraft.set(field, static_cast<T>(luaL_checkinteger(L, 3)));
    } else {
      aircraft.set(field, static_cast<T>(luaL_checknumber(L, 3)));
    }
  }
  if (integer) {
    lua_pushinteger(L, static_cast<lua_Integer>(aircraft.get(field)));
  } else {
    lua_pushnumber(L, static_cast<lua_Number>(aircraft.get(field)));
  }
  return 1;
}

// A text field of `size` bytes: written zero-padded (a text of `size` characters keeps no
// terminator, as an aircraft may leave it), read up to its first zero.
int text_field_access(lua_State* L, host::AircraftModel& aircraft, unsigned offset, unsigned size) {
  if (!lua_isnoneornil(L, 3)) {
    std::size_t length = 0;
    const char* text = luaL_checklstring(L, 3, &length);
    if (length > size) {
      // The message goes to Lua before the error is raised, so no C++ string is left behind.
      lua_pushstring(L, ("the text has " + std::to_string(length) + " characters, the field " + std::to_string(size)).c_str());
      luaL_argerror(L, 3, lua_tostring(L, -1));
    }
    aircraft.set_chars(offset, size, std::string_view(text, length));
  }
  const auto& record = aircraft.record();
  std::size_t n = 0;
  while (n < size && record[offset + n] != 0) ++n;
  lua_pushlstring(L, reinterpret_cast<const char*>(record.data() + offset), n);
  return 1;
}

int Flight::l_field(lua_State* L) {
  Flight& f = self(L);
  const lua_Integer offset = luaL_checkinteger(L, 1);
  const std::string type = luaL_checkstring(L, 2);
  if (type.size() > 1 && type[0] == 's' && std::all_of(type.begin() + 1, type.end(), [](unsigned char c) { return std::isdigit(c) != 0; }) && type.size() < 6) {
    const int size = std::stoi(type.substr(1));
    if (size < 1) luaL_argerror(L, 2, "a text field has 1 byte or more");
    if (offset < 0 || offset + size > static_cast<lua_Integer>(abi::kAircraftRecordSize))
      fail(L, "field: " + std::to_string(size) + " bytes at offset " + std::to_string(offset) +
                  " reach outside the aircraft's 1,728-byte record");
    return text_field_access(L, f.host_.aircraft(), static_cast<unsigned>(offset), static_cast<unsigned>(size));
  }
  static const std::map<std::string, unsigned> kWidths = {{"i8", 1},  {"u8", 1},  {"i16", 2}, {"u16", 2},
                                                          {"i32", 4}, {"u32", 4}, {"f32", 4}, {"f64", 8}};
  auto width = kWidths.find(type);
  if (width == kWidths.end()) luaL_argerror(L, 2, "the type is one of i8 u8 i16 u16 i32 u32 f32 f64 or sN");
  if (offset < 0 || offset + static_cast<lua_Integer>(width->second) > static_cast<lua_Integer>(abi::kAircraftRecordSize))
    fail(L, "field: offset " + std::to_string(offset) + " is outside the aircraft's 1,728-byte record");
  auto& a = f.host_.aircraft();
  const auto at = static_cast<unsigned>(offset);
  if (type == "i8") return field_access<std::int8_t>(L, a, at, true);
  if (type == "u8") return field_access<std::uint8_t>(L, a, at, true);
  if (type == "i16") return field_access<std::int16_t>(L, a, at, true);
  if (type == "u16") return field_access<std::uint16_t>(L, a, at, true);
  if (type == "i32") return field_access<std::int32_t>(L, a, at, true);
  if (type == "u32") return field_access<std::uint32_t>(L, a, at, true);
  if (type == "f32") return field_access<float>(L, a, at, false);
  return field_access<double>(L, a, at, false);
}

int Flight::l_var(lua_State* L) {
  Flight& f = self(L);
  const std::string name = luaL_checkstring(L, 1);
  if (!lua_isnoneornil(L, 2)) {
    const auto value = static_cast<abi::i32>(luaL_checkinteger(L, 2));
    if (!f.host_.set_variable(name, value)) fail(L, "var: no loaded gauge owns the shared variable " + name);
  }
  auto value = f.host_.variable(name);
  if (value) {
    lua_pushinteger(L, *value);
  } else {
    lua_pushnil(L);
  }
  return 1;
}

int Flight::l_expect(lua_State* L) {
  Flight& f = self(L);
  luaL_checkany(L, 1);
  ++f.expectations_;
  if (lua_toboolean(L, 1)) return 0;
  const char* message = luaL_optstring(L, 2, "(no message)");
  fail(L, std::string("expectation failed: ") + message);
}

int Flight::l_transcript(lua_State* L) {
  Flight& f = self(L);
  const auto& events = f.host_.transcript();
  lua_createtable(L, static_cast<int>(events.size()), 0);
  for (std::size_t i = 0; i < events.size(); ++i) {
    const Event& e = events[i];
    lua_createtable(L, 0, 8);
    set_field(L, "time", static_cast<lua_Number>(e.update) / host::kUpdatesPerSecond);
    set_field(L, "update", static_cast<lua_Integer>(e.update));
    set_field(L, "module", e.module);
    set_field(L, "kind", std::string(host::to_string(e.kind)));
    set_field(L, "text", e.text);
    lua_createtable(L, static_cast<int>(e.parts.size()), 0);
    for (std::size_t k = 0; k < e.parts.size(); ++k) {
      lua_pushstring(L, e.parts[k].c_str());
      lua_rawseti(L, -2, static_cast<lua_Integer>(k + 1));
    }
    lua_setfield(L, -2, "parts");
    set_field(L, "code", static_cast<lua_Integer>(e.code));
    set_field(L, "value", static_cast<lua_Integer>(e.value));
    lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
  }
  return 1;
}

int Flight::l_said(lua_State* L) {
  Flight& f = self(L);
  const std::string wanted = luaL_checkstring(L, 1);
  int count = 0;
  for (const Event& e : f.host_.transcript()) {
    if (e.kind == EventKind::Phrase && phrase_matches(e.text, wanted)) ++count;
    if (e.kind == EventKind::Sentence)
      for (const auto& part : e.parts) count += phrase_matches(part, wanted) ? 1 : 0;
  }
  lua_pushinteger(L, count);
  return 1;
}

int Flight::l_now(lua_State* L) {
  lua_pushnumber(L, self(L).host_.seconds());
  return 1;
}

int Flight::l_phase(lua_State* L) {
  auto mode = self(L).host_.variable("mode");
  if (mode) {
    lua_pushinteger(L, *mode);
  } else {
    lua_pushnil(L);
  }
  return 1;
}

int Flight::l_open_window(lua_State* L) {
  Flight& f = self(L);
  const auto window = static_cast<std::uint32_t>(luaL_checkinteger(L, 1));
  const bool was_open = f.host_.window_open(window);
  f.host_.set_window_open(window, true);
  f.transcript_.line(f.host_.now(), "pilot", "opens " + f.transcript_.window_text(window) + " from the simulator's menu");
  if (!was_open) f.pictures_.window_opened(f.host_, window);
  return 0;
}

int Flight::l_close_window(lua_State* L) {
  Flight& f = self(L);
  const auto window = static_cast<std::uint32_t>(luaL_checkinteger(L, 1));
  f.host_.set_window_open(window, false);
  f.transcript_.line(f.host_.now(), "pilot", "closes " + f.transcript_.window_text(window));
  return 0;
}

int Flight::l_window_open(lua_State* L) {
  lua_pushboolean(L, self(L).host_.window_open(static_cast<std::uint32_t>(luaL_checkinteger(L, 1))));
  return 1;
}

int Flight::l_loaded(lua_State* L) {
  lua_pushboolean(L, self(L).host_.loaded(luaL_checkstring(L, 1)));
  return 1;
}

int Flight::l_elements(lua_State* L) {
  Flight& f = self(L);
  const std::string gauge = luaL_checkstring(L, 1);
  if (!f.host_.loaded(gauge)) fail(L, "elements: " + gauge + " is not loaded");
  const auto views = f.host_.elements(gauge);
  lua_createtable(L, static_cast<int>(views.size()), 0);
  for (std::size_t i = 0; i < views.size(); ++i) {
    const host::ElementView& v = views[i];
    static const char* const kKinds[] = {"picture", "?", "text", "slider", "icon"};
    lua_createtable(L, 0, 14);
    set_field(L, "kind", std::string(v.kind < 5 ? kKinds[v.kind] : "?"));
    set_field(L, "text", v.text);
    set_flag(L, "hidden", v.hidden);
    set_flag(L, "bright", v.bright);
    set_field(L, "result", static_cast<lua_Number>(v.result));
    set_field(L, "x", static_cast<lua_Integer>(v.x));
    set_field(L, "y", static_cast<lua_Integer>(v.y));
    if (v.kind == abi::kText) {
      set_field(L, "font", v.font);
      set_field(L, "weight", static_cast<lua_Integer>(v.weight));
      set_field(L, "colour", static_cast<lua_Integer>(v.colour));
      set_field(L, "width", static_cast<lua_Integer>(v.width));
      set_field(L, "height", static_cast<lua_Integer>(v.height));
    } else if (v.kind == abi::kSlider) {
      set_field(L, "source", static_cast<lua_Number>(v.source));
      set_field(L, "drawn_x", static_cast<lua_Number>(v.drawn_x));
    }
    lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
  }
  return 1;
}

// The drawn texts of a gauge in reading order: rows from the top (texts less than a row's
// height apart in y share a row), each row from the left.
int Flight::l_show(lua_State* L) {
  Flight& f = self(L);
  const std::string gauge = luaL_checkstring(L, 1);
  if (!f.host_.loaded(gauge)) fail(L, "show: " + gauge + " is not loaded");
  std::vector<host::ElementView> texts;
  for (auto& v : f.host_.elements(gauge))
    if (v.kind == abi::kText && !v.hidden && !v.text.empty()) texts.push_back(std::move(v));
  std::stable_sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
  constexpr int kRowHeight = 8;
  std::vector<std::vector<const host::ElementView*>> rows;
  for (const auto& v : texts) {
    if (rows.empty() || v.y - rows.back().front()->y >= kRowHeight) rows.emplace_back();
    rows.back().push_back(&v);
  }
  const auto window = f.host_.window_of(gauge);
  f.transcript_.line(f.host_.now(), "pilot", "reads " + gauge + (window != 0 && !f.host_.window_open(window) ? " (its window is closed)" : "") +
                                               (rows.empty() ? ": nothing written on it" : ":"));
  for (auto& row : rows) {
    std::stable_sort(row.begin(), row.end(), [](const auto* a, const auto* b) { return a->x < b->x; });
    std::string line = "  ";
    for (const auto* v : row) line += (line.size() > 2 ? "  " : "") + v->text;
    f.transcript_.line(f.host_.now(), gauge, line);
  }
  return 0;
}

int Flight::l_sound_stuck(lua_State* L) {
  Flight& f = self(L);
  luaL_checkany(L, 1);
  const bool stuck = lua_toboolean(L, 1) != 0;
  f.host_.sound().set_stuck(stuck);
  f.transcript_.line(f.host_.now(), "sim", stuck ? "the sound library's status sticks nonzero" : "the sound library's status comes loose");
  return 0;
}

int Flight::l_aircraft(lua_State* L) {
  Flight& f = self(L);
  const std::string name = luaL_checkstring(L, 1);
  if (!lua_isnoneornil(L, 2)) {
    if (!f.host_.set_behaviour(name, lua_toboolean(L, 2) != 0)) {
      std::string known;
      for (const auto& b : f.host_.behaviours()) known += (known.empty() ? "" : ", ") + b;
      fail(L, "aircraft: the stand-in aircraft has no behaviour \"" + name + "\"" +
                  (known.empty() ? "" : " (it has " + known + ")"));
    }
  }
  lua_pushboolean(L, f.host_.behaviour_on(name));
  return 1;
}

int Flight::l_note(lua_State* L) {
  Flight& f = self(L);
  f.transcript_.line(f.host_.now(), "scenario", luaL_checkstring(L, 1));
  return 0;
}

// How many events of `kind` had the code given first (and the value given second, if any).
int Flight::count(lua_State* L, EventKind kind) {
  const auto code = static_cast<std::int32_t>(luaL_checkinteger(L, 1));
  const bool any_value = lua_isnoneornil(L, 2);
  const auto value = any_value ? 0 : static_cast<std::int32_t>(luaL_checkinteger(L, 2));
  lua_Integer n = 0;
  for (const Event& e : host_.transcript())
    if (e.kind == kind && e.code == code && (any_value || e.value == value)) ++n;
  lua_pushinteger(L, n);
  return 1;
}

int Flight::l_commands(lua_State* L) { return self(L).count(L, EventKind::Command); }

int Flight::l_key_events(lua_State* L) { return self(L).count(L, EventKind::KeyEvent); }

host::FlightPath& Flight::flight_path(lua_State* L) {
  auto* path = dynamic_cast<host::FlightPath*>(host_.behaviour("flightpath"));
  if (path == nullptr) fail(L, "the stand-in aircraft has no flight path");
  if (!host_.behaviour_on("flightpath")) fail(L, "the flight path is switched off: aircraft(\"flightpath\", true) first");
  return *path;
}

int Flight::l_fly_speed(lua_State* L) {
  Flight& f = self(L);
  const double knots = luaL_checknumber(L, 1);
  const double rate = luaL_checknumber(L, 2);
  if (!(rate > 0)) luaL_argerror(L, 2, "the rate is in knots a second, above 0");
  f.flight_path(L).fly_speed(knots, rate);
  return 0;
}

int Flight::l_fly_altitude(lua_State* L) {
  Flight& f = self(L);
  const double feet = luaL_checknumber(L, 1);
  const double rate = luaL_checknumber(L, 2);
  if (!(rate > 0)) luaL_argerror(L, 2, "the rate is in feet a minute, above 0");
  f.flight_path(L).fly_altitude(feet, rate);
  return 0;
}

int Flight::l_ground_elevation(lua_State* L) {
  Flight& f = self(L);
  f.flight_path(L).set_elevation(luaL_checknumber(L, 1));
  return 0;
}

// The ground for an altitude the scenario moves itself: radio altitude and on ground follow it.
int Flight::l_terrain(lua_State* L) {
  Flight& f = self(L);
  const double feet = luaL_checknumber(L, 1);
  auto* terrain = dynamic_cast<host::Terrain*>(f.host_.behaviour("terrain"));
  if (terrain == nullptr || !f.host_.behaviour_on("terrain"))
    fail(L, "the stand-in aircraft's terrain is switched off: aircraft(\"terrain\", true) first");
  terrain->set_elevation(feet);
  f.flight_path(L).set_elevation(feet);
  return 0;
}

void Flight::register_api() {
  const luaL_Reg functions[] = {
      {"wait", &l_wait},
      {"wait_seconds", &l_wait_seconds},
      {"wait_until", &l_wait_until},
      {"wait_phase", &l_wait_phase},
      {"wait_silence", &l_wait_silence},
      {"wait_window", &l_wait_window},
      {"wait_phrase", &l_wait_phrase},
      {"green", &l_green},
      {"red", &l_red},
      {"click", &l_click},
      {"snapshot", &l_snapshot},
      {"press", &l_press},
      {"release", &l_release},
      {"local_time", &l_local_time},
      {"token", &l_token},
      {"ramp", &l_ramp},
      {"field", &l_field},
      {"var", &l_var},
      {"expect", &l_expect},
      {"transcript", &l_transcript},
      {"said", &l_said},
      {"now", &l_now},
      {"phase", &l_phase},
      {"open_window", &l_open_window},
      {"close_window", &l_close_window},
      {"window_open", &l_window_open},
      {"loaded", &l_loaded},
      {"elements", &l_elements},
      {"note", &l_note},
      {"aircraft", &l_aircraft},
      {"commands", &l_commands},
      {"key_events", &l_key_events},
      {"fly_speed", &l_fly_speed},
      {"fly_altitude", &l_fly_altitude},
      {"ground_elevation", &l_ground_elevation},
      {"terrain", &l_terrain},
      {"show", &l_show},
      {"sound_stuck", &l_sound_stuck},
      {nullptr, nullptr},
  };
  for (const luaL_Reg* f = functions; f->name != nullptr; ++f) {
    lua_pushlightuserdata(L_, this);
    lua_pushcfunction(L_, f->func);
    lua_pushcclosure(L_, &guarded, 2);
    lua_setglobal(L_, f->name);
  }
}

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

int Flight::finish(int code, const std::string& error) {
  flush();
  transcript_.finish();
  for (const auto& fault : host_.faults()) {
    transcript_.line(host_.now(), "FAULT", fault);
    if (code == kFlown) code = kFailed;
  }
  pictures_.flight_ended(host_);
  if (pictures_.failed() && code == kFlown) code = kFailed;
  if (!error.empty()) err_ << "talvorn-sim: " << error << '\n';
  if (!host_.faults().empty()) err_ << "talvorn-sim: the crew made " << host_.faults().size() << " fault(s), see the transcript\n";

  if (!options_.audio_file.empty()) {
    MixReport report;
    std::string mix_error;
    const auto sim_folder = options_.sim_folder.empty() ? host::default_sim_folder() : options_.sim_folder;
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
  if (!load_crew()) {
    err_ << "talvorn-sim: " << panel_.error << " (give another one with --panel FILE)\n";
    return kCannotStart;
  }
  std::string folder_error;
  if (!pictures_.start(folder_error)) {
    err_ << "talvorn-sim: " << folder_error << '\n';
    return kCannotStart;
  }
  L_ = luaL_newstate();
  luaL_openlibs(L_);
  register_api();
  // A scenario may require the flight profiles kept beside it ("profiles" -> profiles.lua).
  lua_getglobal(L_, "package");
  const std::string folder = std::filesystem::absolute(options_.scenario).parent_path().string();
  lua_pushstring(L_, (folder + "/?.lua;").c_str());
  lua_getfield(L_, -2, "path");
  lua_concat(L_, 2);
  lua_setfield(L_, -2, "path");
  lua_pop(L_, 1);

  const auto wall_start = std::chrono::steady_clock::now();
  if (luaL_loadfile(L_, options_.scenario.string().c_str()) != LUA_OK) {
    const std::string error = lua_tostring(L_, -1);
    return finish(kFailed, "cannot read the scenario: " + error);
  }
  host_.start();
  flush();
  int code = kFlown;
  std::string error;
  if (lua_pcall(L_, 0, 0, 0) != LUA_OK) {
    if (lua_touserdata(L_, -1) == &kStopKey) {
      transcript_.line(host_.now(), "sim", "stopped at " + flight_time(host_.now()) + " (--until)");
    } else {
      const char* message = lua_tostring(L_, -1);
      error = message != nullptr ? message : "the scenario raised an error that is not a text";
      code = kFailed;
      flush();
      transcript_.line(host_.now(), "sim", "scenario stopped: " + error);
    }
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
  code = finish(code, error);
  if (!options_.quiet) {
    std::ostringstream summary;
    summary << (code == kFlown ? "flown" : "failed") << ": " << flight_time(host_.now()) << " of flight in " << wall
            << " s (" << static_cast<long long>(wall > 0 ? host_.seconds() / wall : 0) << " times real time), "
            << expectations_ << " expectation(s) checked";
    if (pictures_.pictures() > 0)
      summary << "; " << pictures_.pictures() << " window picture(s) drawn and written in " << pictures_.seconds() << " s";
    out_ << summary.str() << '\n';
  }
  return code;
}

}  // namespace

std::filesystem::path installed_panel(const std::filesystem::path& sim_folder) {
  return panelswitch::join(sim_folder, layout::kCrewPanel);
}

int fly(const RunOptions& options, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(options.scenario, ec)) {
    err << "talvorn-sim: no scenario file " << options.scenario.string() << '\n';
    return kCannotStart;
  }
  try {
    Flight flight(options, out, err);
    return flight.run();
  } catch (const std::exception& e) {
    err << "talvorn-sim: the stand-in simulator cannot start: " << e.what() << '\n';
    return kCannotStart;
  }
}

}  // namespace talvorn::sim
