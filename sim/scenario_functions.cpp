/*
 * Gathers the tables of Lua functions, kept by concern, into one list of groups and renders that
 * list as help text, so the help follows the order of the rows. The list is a static built on the
 * first call, which keeps the returned span valid afterwards. The setters at the end fill the Lua
 * table on top of the stack: pushing the value moves the table to index -2, and storing the value
 * pops it again.
 */
#include "sim/scenario_functions.h"

#include <sstream>

namespace talvorn::sim {

std::span<const ScenarioFunctionGroup> scenario_functions() {
  static const ScenarioFunctionGroup kGroups[] = {
      {"the flight's clock and waits", clock_functions()},
      {"the pilot's actions", pilot_functions()},
#if !defined(_WIN32)
      {"the pilot's voice", voice_functions()},
#endif
      {"the simulator's state", simulator_functions()},
      {"reading what happened", reading_functions()},
      {"the crew", crew_functions()},
  };
  return kGroups;
}

std::string scenario_function_help() {
  constexpr std::size_t kCallWidth = 31;
  const std::string indent(2 + kCallWidth, ' ');
  std::ostringstream help;
  for (const ScenarioFunctionGroup& group : scenario_functions()) {
    help << " " << group.concern << ":\n";
    for (const ScenarioFunction& f : group.functions) {
      const std::string call = f.call;
      help << "  " << call;
      // A call of 31 characters or more takes a line of its own, with its usage below after 33
      // blanks; "wait(updates)" has 13 and gets 18 blanks instead.
      if (call.size() < kCallWidth) {
        help << std::string(kCallWidth - call.size(), ' ');
      } else {
        help << '\n' << indent;
      }
      for (const char* c = f.usage; *c != '\0'; ++c) {
        help << *c;
        if (*c == '\n') help << indent;
      }
      help << '\n';
    }
  }
  return help.str();
}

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

}  // namespace talvorn::sim
