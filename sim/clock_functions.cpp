// The flight's clock and the scenario's waits: time passes only while a scenario waits, and
// every wait has a timeout after which the run fails at that line.
#include <lua.hpp>

#include "sim/flight.h"
#include "sim/scenario_functions.h"

namespace talvorn::sim {
namespace {

using host::Event;
using host::EventKind;

int wait(lua_State* L) {
  Flight& f = Flight::of(L);
  const lua_Integer n = luaL_checkinteger(L, 1);
  if (n < 0) luaL_argerror(L, 1, "the number of updates is 0 or more");
  for (lua_Integer i = 0; i < n; ++i) f.tick(L);
  return 0;
}

int wait_seconds(lua_State* L) {
  Flight& f = Flight::of(L);
  const double s = luaL_checknumber(L, 1);
  // Written as a negated comparison so that NaN, for which s >= 0 is false, is refused along with
  // negative numbers.
  if (!(s >= 0)) luaL_argerror(L, 1, "seconds are 0 or more");
  // Rounds to the nearest whole update: at 18 a second, 0.5 s is 9 updates, 0.05 s (0.9) is 1 and
  // 0.02 s (0.36) is none.
  const auto n = std::llround(s * host::kUpdatesPerSecond);
  for (long long i = 0; i < n; ++i) f.tick(L);
  return 0;
}

// The condition is tested before the first update and again after each one, so one that holds
// already lets no time pass.
int wait_until(lua_State* L) {
  Flight& f = Flight::of(L);
  luaL_checktype(L, 1, LUA_TFUNCTION);
  const double timeout = f.timeout_arg(L, 2);
  auto holds = [L] {
    // lua_pcall consumes the function it calls, so a copy is pushed and the original stays at
    // index 1 for the next test.
    lua_pushvalue(L, 1);
    if (lua_pcall(L, 0, 1, 0) != LUA_OK) {  // the condition's own error, raised by the guard
      // The message is copied into the error before the pop, after which Lua may free the string;
      // an error value that is neither string nor number gets the fixed text.
      ScenarioError error{lua_tostring(L, -1) ? lua_tostring(L, -1) : "wait_until: the condition failed"};
      lua_pop(L, 1);
      throw error;
    }
    // Lua's truth rule applies: nil and false keep the wait going, while anything else, 0
    // included, ends it.
    const bool yes = lua_toboolean(L, -1);
    lua_pop(L, 1);
    return yes;
  };
  f.wait_for(L, timeout, holds, "wait_until: the condition did not hold");
  return 0;
}

int wait_phase(lua_State* L) {
  Flight& f = Flight::of(L);
  const auto phase = static_cast<std::int32_t>(luaL_checkinteger(L, 1));
  const double timeout = f.timeout_arg(L, 2);
  // mode has no value while no module owns it, and an empty optional equals no number, so the wait
  // then goes on. The message is put together before the wait starts, so its note about a missing
  // owner tells of that moment.
  f.wait_for(L, timeout, [&] { return f.host().variable("mode") == phase; },
             "wait_phase: the crew did not reach phase " + phase_text(phase) +
                 (f.host().variable("mode") ? "" : " (no module owns the crew phase: mivra13 is not loaded)"));
  return 0;
}

int wait_silence(lua_State* L) {
  Flight& f = Flight::of(L);
  const double timeout = f.timeout_arg(L, 1);
  f.wait_for(L, timeout, [&] { return !f.host().sound().heard(f.host().now()); }, "wait_silence: the crew kept talking");
  return 0;
}

int wait_window(lua_State* L) {
  Flight& f = Flight::of(L);
  const auto window = static_cast<std::uint32_t>(luaL_checkinteger(L, 1));
  const double timeout = f.timeout_arg(L, 2);
  f.wait_for(L, timeout, [&] { return f.host().window_open(window); },
             "wait_window: " + f.transcript().window_text(window) + " did not open");
  return 0;
}

int wait_phrase(lua_State* L) {
  Flight& f = Flight::of(L);
  const std::string wanted = luaL_checkstring(L, 1);
  const double timeout = f.timeout_arg(L, 2);
  // Starts at the end of the transcript, so phrases said before this call do not count.
  std::size_t seen = f.host().transcript().size();
  auto said = [&] {
    const auto& events = f.host().transcript();
    // seen keeps its place between tests, so an event is read once however long the wait lasts.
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

int now(lua_State* L) {
  lua_pushnumber(L, Flight::of(L).host().seconds());
  return 1;
}

constexpr ScenarioFunction kFunctions[] = {
    {"wait", &wait, "wait(updates)", "run that many simulator updates (18 a second)"},
    {"wait_seconds", &wait_seconds, "wait_seconds(s)", "run s seconds"},
    {"wait_until", &wait_until, "wait_until(fn[, timeout])", "run until fn() returns true"},
    {"wait_phase", &wait_phase, "wait_phase(n[, timeout])", "run until the crew phase (mode) is n"},
    {"wait_silence", &wait_silence, "wait_silence([timeout])",
     "run until no phrase can be heard, whatever the sound\nlibrary's status says"},
    {"wait_window", &wait_window, "wait_window(id[, timeout])", "run until window id is open"},
    {"wait_phrase", &wait_phrase, "wait_phrase(p[, timeout])",
     "run until a phrase p is said from now on; p is the full path\nor its end: \"misc\\\\cough\", \"cough\", \"misc\\\\cough.wav\""},
    {"now", &now, "now()", "simulated seconds since the start"},
};

}  // namespace

std::span<const ScenarioFunction> clock_functions() { return kFunctions; }

}  // namespace talvorn::sim
