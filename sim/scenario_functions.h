// The functions a scenario calls, each file's by concern in one table that both the Lua
// registration and talvorn-sim --help walk: a new function is one row (and the README).
#pragma once

#include <lua.hpp>

#include <span>
#include <string>

namespace talvorn::sim {

struct ScenarioFunction {
  const char* name;
  lua_CFunction function;
  const char* call;   // how a scenario calls it: "wait(updates)"
  const char* usage;  // what it does, for --help (lines broken with \n)
};

struct ScenarioFunctionGroup {
  const char* concern;
  std::span<const ScenarioFunction> functions;
};

std::span<const ScenarioFunction> clock_functions();      // the flight's clock and waits
std::span<const ScenarioFunction> crew_functions();       // loading the crew
std::span<const ScenarioFunction> pilot_functions();      // the pilot's actions
std::span<const ScenarioFunction> voice_functions();      // the pilot's voice (native only)
std::span<const ScenarioFunction> simulator_functions();  // the simulator's state
std::span<const ScenarioFunction> reading_functions();    // reading what happened

// Every group, in the order --help lists them.
std::span<const ScenarioFunctionGroup> scenario_functions();

// The functions' part of --help: each group's title, then each function's call and usage.
std::string scenario_function_help();

// Fields of the Lua table on top of the stack.
void set_field(lua_State* L, const char* name, const std::string& value);
void set_field(lua_State* L, const char* name, lua_Number value);
void set_field(lua_State* L, const char* name, lua_Integer value);
void set_flag(lua_State* L, const char* name, bool value);

}  // namespace talvorn::sim
