// Reading what happened: the scenario's expectations and notes, what the crew said and sent,
// the transcript, the crew phase, the windows and what a pilot sees on a gauge.
#include <lua.hpp>

#include <algorithm>
#include <optional>

#include "sim/flight.h"
#include "sim/scenario_functions.h"

namespace talvorn::sim {
namespace {

using host::Event;
using host::EventKind;

// luaL_checkany makes a call without arguments an error of its own instead of a false condition.
// The count goes up before the test, so a failed expectation is included in the summary. Lua's
// truth applies: nil and false fail, while 0 and the empty string pass.
int expect(lua_State* L) {
  Flight& f = Flight::of(L);
  luaL_checkany(L, 1);
  ++f.expectations;
  if (lua_toboolean(L, 1)) return 0;
  const char* message = luaL_optstring(L, 2, "(no message)");
  // Throws, so no return is needed after it; the guard passes the message on with the scenario's
  // file and line in front.
  Flight::fail(L, std::string("expectation failed: ") + message);
}

int phase(lua_State* L) {
  // The optional keeps a missing variable apart from phase 0, which a scenario sees as the number
  // 0 and not as nil.
  auto mode = Flight::of(L).host().variable("mode");
  if (mode) {
    lua_pushinteger(L, *mode);
  } else {
    lua_pushnil(L);
  }
  return 1;
}

int said(lua_State* L) {
  Flight& f = Flight::of(L);
  // The tally is handed the host with each query, so the answer covers what has happened up to
  // this call.
  lua_pushinteger(L, f.tally.phrases(f.host(), luaL_checkstring(L, 1)));
  return 1;
}

// How many events of `kind` had the code given first (and the value given second, if any).
int count(lua_State* L, EventKind kind) {
  Flight& f = Flight::of(L);
  const auto code = static_cast<std::int32_t>(luaL_checkinteger(L, 1));
  std::optional<std::int32_t> value;
  // An explicit nil counts as left out, so commands(5, nil) asks the same as commands(5), whereas
  // commands(5, 0) asks for the value 0.
  if (!lua_isnoneornil(L, 2)) value = static_cast<std::int32_t>(luaL_checkinteger(L, 2));
  lua_pushinteger(L, f.tally.events(f.host(), kind, code, value));
  return 1;
}

int commands(lua_State* L) { return count(L, EventKind::Command); }

int key_events(lua_State* L) { return count(L, EventKind::KeyEvent); }

int transcript(lua_State* L) {
  Flight& f = Flight::of(L);
  const auto& events = f.host().transcript();
  // Builds a new list at each call, so a scenario may change it freely without touching the host's
  // record; long flights make this the costlier way to count events.
  lua_createtable(L, static_cast<int>(events.size()), 0);
  for (std::size_t i = 0; i < events.size(); ++i) {
    const Event& e = events[i];
    lua_createtable(L, 0, 8);
    // The cast comes before the division to keep fractions: at 18 updates a second, update 27 is
    // 1.5 and not 1.
    set_field(L, "time", static_cast<lua_Number>(e.update) / host::kUpdatesPerSecond);
    set_field(L, "update", static_cast<lua_Integer>(e.update));
    set_field(L, "module", e.module);
    set_field(L, "kind", std::string(host::to_string(e.kind)));
    set_field(L, "text", e.text);
    lua_createtable(L, static_cast<int>(e.parts.size()), 0);
    for (std::size_t k = 0; k < e.parts.size(); ++k) {
      lua_pushstring(L, e.parts[k].c_str());
      // Lua lists start at 1, hence k + 1. The value is on top of the stack and its table just
      // below, which is why the index is -2 here and for the outer list.
      lua_rawseti(L, -2, static_cast<lua_Integer>(k + 1));
    }
    lua_setfield(L, -2, "parts");
    set_field(L, "code", static_cast<lua_Integer>(e.code));
    set_field(L, "value", static_cast<lua_Integer>(e.value));
    lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
  }
  return 1;
}

int window_open(lua_State* L) {
  lua_pushboolean(L, Flight::of(L).host().window_open(static_cast<std::uint32_t>(luaL_checkinteger(L, 1))));
  return 1;
}

int elements(lua_State* L) {
  Flight& f = Flight::of(L);
  const std::string gauge = luaL_checkstring(L, 1);
  if (!f.host().loaded(gauge)) Flight::fail(L, "elements: " + gauge + " is not loaded");
  const auto views = f.host().elements(gauge);
  lua_createtable(L, static_cast<int>(views.size()), 0);
  for (std::size_t i = 0; i < views.size(); ++i) {
    const host::ElementView& v = views[i];
    // Indexed by the element's kind, so the order must follow those numbers; kind 1 has no name
    // here, and the check against 5 keeps larger kinds from reading past the table.
    static const char* const kKinds[] = {"picture", "?", "text", "slider", "icon"};
    lua_createtable(L, 0, 14);
    set_field(L, "kind", std::string(v.kind < 5 ? kKinds[v.kind] : "?"));
    set_field(L, "text", v.text);
    set_flag(L, "hidden", v.hidden);
    set_flag(L, "bright", v.bright);
    set_field(L, "result", static_cast<lua_Number>(v.result));
    set_field(L, "x", static_cast<lua_Integer>(v.x));
    set_field(L, "y", static_cast<lua_Integer>(v.y));
    // The fields below exist for their own kind alone: a scenario that reads font from a slider or
    // drawn_x from a text gets nil.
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
int show(lua_State* L) {
  Flight& f = Flight::of(L);
  const std::string gauge = luaL_checkstring(L, 1);
  if (!f.host().loaded(gauge)) Flight::fail(L, "show: " + gauge + " is not loaded");
  // Filled completely before rows is built, because the rows hold pointers into this vector and a
  // later push_back could leave them dangling.
  std::vector<host::ElementView> texts;
  for (auto& v : f.host().elements(gauge))
    if (v.kind == abi::kText && !v.hidden && !v.text.empty()) texts.push_back(std::move(v));
  // Must precede the grouping, which compares a text with the latest row alone. Being stable, it
  // keeps texts at the same height in element order.
  std::stable_sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
  constexpr int kRowHeight = 8;
  std::vector<std::vector<const host::ElementView*>> rows;
  for (const auto& v : texts) {
    // The distance is taken from the first text of the row, not from the previous one. With y at
    // 10, 16 and 19, the second joins the first (6 apart), and the third starts a new row because
    // it is 9 below the 10.
    if (rows.empty() || v.y - rows.back().front()->y >= kRowHeight) rows.emplace_back();
    rows.back().push_back(&v);
  }
  const auto window = f.host().window_of(gauge);
  f.transcript().line(f.host().now(), "pilot", "reads " + gauge + (window != 0 && !f.host().window_open(window) ? " (its window is closed)" : "") +
                                               (rows.empty() ? ": nothing written on it" : ":"));
  for (auto& row : rows) {
    std::stable_sort(row.begin(), row.end(), [](const auto* a, const auto* b) { return a->x < b->x; });
    std::string line = "  ";
    // A size above 2 means something already follows the two-space indent, so the separator goes
    // between texts and not before the first.
    for (const auto* v : row) line += (line.size() > 2 ? "  " : "") + v->text;
    f.transcript().line(f.host().now(), gauge, line);
  }
  return 0;
}

int note(lua_State* L) {
  Flight& f = Flight::of(L);
  // Takes the current time without a tick, so a note costs no simulated time.
  f.transcript().line(f.host().now(), "scenario", luaL_checkstring(L, 1));
  return 0;
}

int snapshot(lua_State* L) {
  Flight& f = Flight::of(L);
  const std::string gauge = luaL_checkstring(L, 1);
  const std::string file = luaL_checkstring(L, 2);
  // Checked before any picture is written, so a mistyped gauge name stops the scenario with that
  // reason.
  if (!f.host().loaded(gauge)) Flight::fail(L, "snapshot: " + gauge + " is not loaded");
  std::string error;
  if (!f.pictures().write(f.host(), gauge, file, error)) Flight::fail(L, "snapshot: " + error);
  return 0;
}

// These names become Lua globals, so a row that reuses a name from another group would replace
// that function or be replaced by it, depending on registration order.
constexpr ScenarioFunction kFunctions[] = {
    {"expect", &expect, "expect(cond, message)", "stop the run with file:line and the message when cond is false"},
    {"note", &note, "note(text)", "a line of the scenario's own in the transcript"},
    {"phase", &phase, "phase()", "the crew phase, nil without mivra13"},
    {"said", &said, "said(p)", "how many times phrase p was said so far"},
    {"commands", &commands, "commands(code[, value])", "how many aircraft commands with that code (and value) were sent"},
    {"key_events", &key_events, "key_events(event[, value])", "how many key events with that number (and value) were sent"},
    {"transcript", &transcript, "transcript()",
     "what happened so far: a list of {time, update, module, kind,\ntext, parts, code, value}"},
    {"window_open", &window_open, "window_open(id)", "true while window id is open"},
    {"elements", &elements, "elements(gauge)",
     "what the pilot sees of a gauge: a list of {kind, text,\n"
     "hidden, bright, result, x, y} in element order; texts also\n"
     "give font, weight, colour, width, height; sliders source\n"
     "(their x value) and drawn_x (x + scale * value)"},
    {"show", &show, "show(gauge)", "write the gauge's drawn texts into the transcript, row by row"},
    {"snapshot", &snapshot, "snapshot(gauge, file)", "write the gauge's window as it is now as a PNG picture"},
};

}  // namespace

// Refers to the static table above, so callers can keep the span without copying the rows.
std::span<const ScenarioFunction> reading_functions() { return kFunctions; }

}  // namespace talvorn::sim
