// The simulator's state as a scenario sets and reads it: token values and their ramps, the
// clock, the aircraft state record, the shared crew variables, the stand-in aircraft's
// behaviours and flight path, and the sound library's status.
#include <lua.hpp>

#include <algorithm>
#include <cctype>
#include <map>

#include "host/aircraft_clock.h"
#include "host/aircraft_flightpath.h"
#include "host/aircraft_terrain.h"
#include "host/simulator_tokens.h"
#include "sim/flight.h"
#include "sim/scenario_functions.h"

namespace talvorn::sim {
namespace {

int token(lua_State* L) {
  Flight& f = Flight::of(L);
  const auto id = static_cast<std::uint32_t>(luaL_checkinteger(L, 1));
  if (!lua_isnoneornil(L, 2)) {
    // A ramp still moving this token is ended before the write, or it would go on changing the
    // token after the scenario has set it.
    f.end_ramps([id](std::uint32_t t) { return t == id; });
    f.host().set_token(id, luaL_checknumber(L, 2));
  }
  // The value is read back from the host instead of echoing the argument, so reading and setting
  // share this return.
  lua_pushnumber(L, f.host().token(id));
  return 1;
}

int local_time(lua_State* L) {
  Flight& f = Flight::of(L);
  // Checks one part of the time and raises a Lua error naming the range when it does not fit. The
  // bound itself is refused: part(1, 24) takes 0 to 23, so midnight is hour 0 and not 24.
  const auto part = [L](int arg, int below) {
    const lua_Integer v = luaL_checkinteger(L, arg);
    if (v < 0 || v >= below) luaL_argerror(L, arg, ("from 0 to " + std::to_string(below - 1)).c_str());
    return static_cast<int>(v);
  };
  const int hour = part(1, 24), minute = part(2, 60), second = lua_isnoneornil(L, 3) ? 0 : part(3, 60);
  // The cast gives null when there is no such behaviour and also when it has another type.
  // Flight::fail must not return here, as the pointer is used below.
  auto* clock = dynamic_cast<host::Clock*>(f.host().behaviour("clock"));
  if (clock == nullptr) Flight::fail(L, "local_time: the stand-in simulator has no clock");
  // One range test covers hour, minute and second, which relies on their token numbers being
  // adjacent (3, 4 and 5). Ramps on other tokens go on.
  f.end_ramps([](std::uint32_t t) { return t >= host::token::local_hour && t <= host::token::local_second; });
  clock->set(f.host(), hour, minute, second);
  return 0;
}

int ramp(lua_State* L) {
  Flight& f = Flight::of(L);
  const auto id = static_cast<std::uint32_t>(luaL_checkinteger(L, 1));
  const double to = luaL_checknumber(L, 2);
  const double seconds = luaL_checknumber(L, 3);
  // The negated comparison refuses NaN as well as negative numbers, because NaN >= 0 is false; a
  // plain seconds < 0 would let NaN through. 0 is accepted.
  if (!(seconds >= 0)) luaL_argerror(L, 3, "seconds are 0 or more");
  f.ramp(id, to, seconds);
  return 0;
}

// Sets the field when a third argument is given, then reads it in either case, so the scenario
// gets back what the record now holds. T fixes the field's width and signedness, while `integer`
// chooses between Lua's integer and floating-point numbers. The caller has already checked that
// the field lies inside the record.
template <class T>
int field_access(lua_State* L, host::AircraftModel& aircraft, unsigned offset, bool integer) {
  const host::RecordField<T> field{offset};
  if (!lua_isnoneornil(L, 3)) {
    if (integer) {
      // The cast narrows without an error: 300 for a u8 becomes 44, and 200 for an i8 becomes -56.
      // An argument that is no integer raises a Lua error before the record is touched.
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
    // A text of exactly `size` characters is accepted: "ABCD" fits an s4 and fills it without a
    // terminator, while "ABCDE" is refused and leaves the record as it was.
    if (length > size) {
      // The message goes to Lua before the error is raised, so no C++ string is left behind.
      lua_pushstring(L, ("the text has " + std::to_string(length) + " characters, the field " + std::to_string(size)).c_str());
      luaL_argerror(L, 3, lua_tostring(L, -1));
    }
    aircraft.set_chars(offset, size, std::string_view(text, length));
  }
  // The scan stops at `size` because a full field has no zero to stop it, and the text is pushed
  // with its length for the same reason. Four characters in an s4 come back whole; two come back
  // without their padding.
  const auto& record = aircraft.record();
  std::size_t n = 0;
  while (n < size && record[offset + n] != 0) ++n;
  lua_pushlstring(L, reinterpret_cast<const char*>(record.data() + offset), n);
  return 1;
}

// Reads or sets one field of the record, choosing the C++ type from the type's name at run time.
// The whole field must lie inside the record before either helper is called, since the helpers do
// not check the offset themselves.
int field(lua_State* L) {
  Flight& f = Flight::of(L);
  const lua_Integer offset = luaL_checkinteger(L, 1);
  const std::string type = luaL_checkstring(L, 2);
  // Takes "s" followed by one to four digits, so "s12" is a text of 12 bytes. The length limit
  // keeps the number small enough for std::stoi; "s" alone or "s10000" falls through to the table
  // below and is refused there. The cast to unsigned char matters because std::isdigit is
  // undefined for negative values.
  if (type.size() > 1 && type[0] == 's' && std::all_of(type.begin() + 1, type.end(), [](unsigned char c) { return std::isdigit(c) != 0; }) && type.size() < 6) {
    const int size = std::stoi(type.substr(1));
    if (size < 1) luaL_argerror(L, 2, "a text field has 1 byte or more");
    if (offset < 0 || offset + size > static_cast<lua_Integer>(abi::kAircraftRecordSize))
      Flight::fail(L, "field: " + std::to_string(size) + " bytes at offset " + std::to_string(offset) +
                  " reach outside the aircraft's 1,728-byte record");
    return text_field_access(L, f.host().aircraft(), static_cast<unsigned>(offset), static_cast<unsigned>(size));
  }
  static const std::map<std::string, unsigned> kWidths = {{"i8", 1},  {"u8", 1},  {"i16", 2}, {"u16", 2},
                                                          {"i32", 4}, {"u32", 4}, {"f32", 4}, {"f64", 8}};
  auto width = kWidths.find(type);
  if (width == kWidths.end()) luaL_argerror(L, 2, "the type is one of i8 u8 i16 u16 i32 u32 f32 f64 or sN");
  // The end of the field counts, not just its start: an f64 at offset 1720 ends exactly at 1,728
  // and is accepted, one at 1721 is refused.
  if (offset < 0 || offset + static_cast<lua_Integer>(width->second) > static_cast<lua_Integer>(abi::kAircraftRecordSize))
    Flight::fail(L, "field: offset " + std::to_string(offset) + " is outside the aircraft's 1,728-byte record");
  auto& a = f.host().aircraft();
  const auto at = static_cast<unsigned>(offset);
  if (type == "i8") return field_access<std::int8_t>(L, a, at, true);
  if (type == "u8") return field_access<std::uint8_t>(L, a, at, true);
  if (type == "i16") return field_access<std::int16_t>(L, a, at, true);
  if (type == "u16") return field_access<std::uint16_t>(L, a, at, true);
  if (type == "i32") return field_access<std::int32_t>(L, a, at, true);
  if (type == "u32") return field_access<std::uint32_t>(L, a, at, true);
  if (type == "f32") return field_access<float>(L, a, at, false);
  // Only f64 can be left, as kWidths has refused unknown names. A type added to kWidths needs its
  // own line above too, or it would be accessed as a double whatever width was checked.
  return field_access<double>(L, a, at, false);
}

int var(lua_State* L) {
  Flight& f = Flight::of(L);
  const std::string name = luaL_checkstring(L, 1);
  if (!lua_isnoneornil(L, 2)) {
    const auto value = static_cast<abi::i32>(luaL_checkinteger(L, 2));
    // Setting a variable that no loaded gauge owns is an error, whereas reading one gives nil, so
    // a scenario can test whether the owner is there.
    if (!f.host().set_variable(name, value)) Flight::fail(L, "var: no loaded gauge owns the shared variable " + name);
  }
  auto value = f.host().variable(name);
  if (value) {
    lua_pushinteger(L, *value);
  } else {
    lua_pushnil(L);
  }
  return 1;
}

int aircraft(lua_State* L) {
  Flight& f = Flight::of(L);
  const std::string name = luaL_checkstring(L, 1);
  // An explicit nil counts as no argument and only reads the state. Otherwise Lua's truth rules
  // apply: only false switches the behaviour off, and the number 0 switches it on.
  if (!lua_isnoneornil(L, 2)) {
    if (!f.host().set_behaviour(name, lua_toboolean(L, 2) != 0)) {
      // The error lists the known behaviours, separated by commas, so a misspelt name can be
      // corrected from the message alone.
      std::string known;
      for (const auto& b : f.host().behaviours()) known += (known.empty() ? "" : ", ") + b;
      Flight::fail(L, "aircraft: the stand-in aircraft has no behaviour \"" + name + "\"" +
                  (known.empty() ? "" : " (it has " + known + ")"));
    }
  }
  lua_pushboolean(L, f.host().behaviour_on(name));
  return 1;
}

int sound_stuck(lua_State* L) {
  Flight& f = Flight::of(L);
  // An argument is required, though it may be nil: sound_stuck() raises an error instead of
  // passing for false and loosening the status.
  luaL_checkany(L, 1);
  const bool stuck = lua_toboolean(L, 1) != 0;
  f.host().sound().set_stuck(stuck);
  f.transcript().line(f.host().now(), "sim", stuck ? "the sound library's status sticks nonzero" : "the sound library's status comes loose");
  return 0;
}

// The stand-in aircraft's flight path, which must be switched on.
host::FlightPath& flight_path(lua_State* L) {
  host::Host& host = Flight::of(L).host();
  // Having the behaviour and having it switched on are checked apart, because they need different
  // remedies; only the second can be cured from the scenario. Callers use the reference without
  // further checks.
  auto* path = dynamic_cast<host::FlightPath*>(host.behaviour("flightpath"));
  if (path == nullptr) Flight::fail(L, "the stand-in aircraft has no flight path");
  if (!host.behaviour_on("flightpath")) Flight::fail(L, "the flight path is switched off: aircraft(\"flightpath\", true) first");
  return *path;
}

int fly_speed(lua_State* L) {
  const double knots = luaL_checknumber(L, 1);
  const double rate = luaL_checknumber(L, 2);
  // Refuses 0, negative numbers and NaN. The rate is a size without direction: slowing down also
  // takes a positive rate, and the target speed decides which way to go.
  if (!(rate > 0)) luaL_argerror(L, 2, "the rate is in knots a second, above 0");
  flight_path(L).fly_speed(knots, rate);
  return 0;
}

int fly_altitude(lua_State* L) {
  const double feet = luaL_checknumber(L, 1);
  const double rate = luaL_checknumber(L, 2);
  // As with the speed, a descent takes a positive rate too: from 3,000 feet, a target of 2,000 at
  // 500 feet a minute means going down for two minutes.
  if (!(rate > 0)) luaL_argerror(L, 2, "the rate is in feet a minute, above 0");
  flight_path(L).fly_altitude(feet, rate);
  return 0;
}

int ground_elevation(lua_State* L) {
  flight_path(L).set_elevation(luaL_checknumber(L, 1));
  return 0;
}

// The ground for an altitude the scenario moves itself: radio altitude and on ground follow it.
int terrain(lua_State* L) {
  Flight& f = Flight::of(L);
  const double feet = luaL_checknumber(L, 1);
  auto* terrain = dynamic_cast<host::Terrain*>(f.host().behaviour("terrain"));
  if (terrain == nullptr || !f.host().behaviour_on("terrain"))
    Flight::fail(L, "the stand-in aircraft's terrain is switched off: aircraft(\"terrain\", true) first");
  // The terrain and the flight path get the same elevation, so that the ground under the radio
  // altitude and the one that stops a descent do not differ.
  terrain->set_elevation(feet);
  flight_path(L).set_elevation(feet);
  return 0;
}

// A row's usage may hold line breaks, and the help indents what follows them, so the strings carry
// no indentation of their own. Square brackets mark arguments that may be left out.
constexpr ScenarioFunction kFunctions[] = {
    {"token", &token, "token(id[, value])", "read or set a simulator value by token number"},
    {"local_time", &local_time, "local_time(h, m[, s])",
     "set the simulator's local time: tokens 3, 4 and 5 then run\n"
     "with simulated time as whole numbers; token() still overrides"},
    {"ramp", &ramp, "ramp(id, to, seconds)",
     "move a token to a value in a straight line over that time,\nwhile the scenario goes on"},
    {"field", &field, "field(offset, type[, value])",
     "read or set a field of the aircraft state record; type is\n"
     "i8 u8 i16 u16 i32 u32 f32 f64, or sN for a text of N bytes\n"
     "(zero-padded; a text of N characters has no terminator)"},
    {"var", &var, "var(name[, value])", "read (nil when no gauge owns it) or set a shared crew variable"},
    {"aircraft", &aircraft, "aircraft(name[, on])",
     "whether a behaviour of the stand-in aircraft (\"tug\", \"engines\"...)\n"
     "acts; switched off, the scenario sets its tokens itself"},
    {"fly_speed", &fly_speed, "fly_speed(knots, per_second)",
     "the flight path (\"flightpath\") accelerates or slows down to\n"
     "that speed (token 61) at that rate, while the scenario goes on"},
    {"fly_altitude", &fly_altitude, "fly_altitude(feet, per_minute)",
     "it climbs or descends to that altitude (token 74) at that\n"
     "rate, no lower than the ground; radio altitude (614, metres)\n"
     "and on ground (60) follow"},
    {"terrain", &terrain, "terrain(feet)",
     "the ground's elevation: from now on radio altitude (614, metres,\n"
     "the height / 3.28) and on ground (60) follow the altitude (74) at\n"
     "every update, however it moves (a ramp flies an approach)"},
    {"ground_elevation", &ground_elevation, "ground_elevation(feet)",
     "the ground below; until given, the altitude at which the flight\n"
     "path first found the aircraft on the ground"},
    {"sound_stuck", &sound_stuck, "sound_stuck(on)",
     "the sound library's status sticks nonzero until a gauge sets\n"
     "it to 0 (the transcript says who does)"},
};

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const ScenarioFunction> simulator_functions() { return kFunctions; }

}  // namespace talvorn::sim
