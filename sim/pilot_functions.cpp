// The pilot's actions: the answer buttons, the mouse on the crew's windows and the simulator's
// window menu.
#include <lua.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "sim/area_labels.h"
#include "sim/flight.h"
#include "sim/scenario_functions.h"

namespace talvorn::sim {
namespace {

// The key the answer-button gauge counts for a colour: from its parameter string ("Gx4A",
// "Rx4E"), else its built-in keys, as the gauge reads it.
std::uint8_t answer_key(const host::PanelLoad& panel, bool green) {
  // The defaults stand unless a pelto0 gauge carries the tag followed by at least one hex digit.
  // The loops do not stop at the first match, so the last such gauge in window order decides.
  const std::string tag = green ? "Gx" : "Rx";
  std::uint8_t key = green ? 0x4A : 0x4E;
  for (const auto& w : panel.config.windows)
    for (const auto& g : w.gauges) {
      if (g.gauge != "pelto0") continue;
      const auto at = g.parameters.find(tag);
      if (at == std::string::npos) continue;
      std::size_t i = at + tag.size();
      while (i < g.parameters.size() && g.parameters[i] == ' ') ++i;
      // Digits are gathered from the left and the run ends at the first other character: "Gx4A"
      // gives 4 * 16 + 10 = 74, which is 0x4A. The cast below keeps the low byte.
      unsigned value = 0;
      int digits = 0;
      // isxdigit needs a value in the unsigned char range; a plain negative char would be
      // undefined behaviour.
      for (; i < g.parameters.size() && std::isxdigit(static_cast<unsigned char>(g.parameters[i])); ++i, ++digits)
        value = value * 16 + static_cast<unsigned>(std::stoi(std::string(1, g.parameters[i]), nullptr, 16));
      if (digits > 0) key = static_cast<std::uint8_t>(value);
    }
  return key;
}

// The pilot's answer buttons. With the answer-button gauge loaded the pilot presses its key on
// the stand-in keyboard for one update; without it a press is counted straight into the hub's
// counter, and the transcript says so.
void press(lua_State* L, const char* colour) {
  Flight& f = Flight::of(L);
  host::Host& host = f.host();
  const std::string name = colour;
  std::string label = name;
  std::transform(label.begin(), label.end(), label.begin(), ::toupper);
  // Read before the press, because this value is the baseline for both the direct count and the
  // check after the tick.
  auto count = host.variable(name);
  if (!count) {
    f.transcript().line(host.now(), "pilot", label + " pressed, but nothing counts it: no hub (mivra1) is loaded");
    return;
  }
  if (host.loaded("pelto0")) {
    const std::uint8_t key = answer_key(f.panel(), name == "green");
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", key);
    f.transcript().line(host.now(), "pilot", label + " (key " + hex + ")");
    // The key must be down while the update runs and come up after it; without the tick in
    // between, no update would run with the key held.
    host.input().press_key(key);
    f.tick(L);
    host.input().release_key(key);
    const auto after = host.variable(name).value_or(0);
    // Silent when the counter rose by exactly one. Going from 2 to 2 or from 2 to 4 is put in the
    // transcript, so a scenario author can see why the crew missed an answer or took two.
    if (after != *count + 1)
      f.transcript().line(host.now(), "sim", "pelto0 counted the " + label + " key as " + name + " " + std::to_string(*count) +
                                             " -> " + std::to_string(after));
    return;
  }
  host.set_variable(name, *count + 1);
  std::string what = label + " (" + name + " now " + std::to_string(*count + 1) + ")";
  // The flag lives on the Flight and is shared by both colours, so the long explanation appears
  // once a flight and later presses get the short form.
  if (!f.press_note_given) {
    what += ": pelto0 is not loaded, so the press is counted straight into the hub's " + name;
    f.press_note_given = true;
  } else {
    what += ", counted straight into the hub";
  }
  f.transcript().line(host.now(), "pilot", what);
}

int green(lua_State* L) {
  press(L, "green");
  return 0;
}

int red(lua_State* L) {
  press(L, "red");
  return 0;
}

// The pilot's mouse on a gauge's window, by label or at x, y: `function` names the scenario
// function in errors, `verb` the pilot's act in the transcript.
int mouse(lua_State* L, const char* function, abi::u32 flags, const std::string& verb) {
  Flight& f = Flight::of(L);
  host::Host& host = f.host();
  const std::string gauge = luaL_checkstring(L, 1);
  const std::string name = function;
  // Flight::fail throws, so nothing below runs for a gauge that is not loaded; the guard around
  // the scenario functions turns the exception into a Lua error.
  if (!host.loaded(gauge)) Flight::fail(L, name + ": " + gauge + " is not loaded");
  bool took = false;
  std::string where;
  // lua_type is used rather than lua_isstring, which also accepts numbers and would take an x
  // coordinate for a label.
  if (lua_type(L, 2) == LUA_TSTRING) {
    const std::string label = lua_tostring(L, 2);
    auto area = area_by_label(gauge, label);
    if (!area) {
      std::string known;
      for (const auto& l : area_labels(gauge)) known += (known.empty() ? "" : ", ") + l.label;
      Flight::fail(L, name + ": " + gauge + " has no area labelled \"" + label + "\"" +
                          (known.empty() ? " (its labels are not known here: give x and y)" : " (it has " + known + ")"));
    }
    where = label;
    // A label is resolved to the centre of its area, so from here on both forms are the same click
    // at a point.
    took = host.click(gauge, area->centre_x(), area->centre_y(), flags);
  } else {
    const int x = static_cast<int>(luaL_checkinteger(L, 2));
    const int y = static_cast<int>(luaL_checkinteger(L, 3));
    where = "(" + std::to_string(x) + "," + std::to_string(y) + ")";
    took = host.click(gauge, x, y, flags);
  }
  std::string what = verb + " " + where + " on " + gauge;
  if (!took) {
    const auto window = host.window_of(gauge);
    // The closed window is named as the cause when the gauge has a window number other than 0 and
    // that window is not open; otherwise the point itself is blamed.
    what += window != 0 && !host.window_open(window) ? ": nothing happens, its window " + std::to_string(window) + " is closed"
                                                       : ": no area there takes the " + name;
  }
  f.transcript().line(host.now(), "pilot", what);
  // The pilot's line is written first and the pending events after it, so an action stands above
  // what it caused.
  f.flush();
  lua_pushboolean(L, took);
  return 1;
}

int click(lua_State* L) {
  // A last argument "right" makes it a right click.
  const int last = lua_gettop(L);
  // At least three arguments are required, so click(gauge, "right") still means a left click on an
  // area labelled "right". The extra argument needs no removal, since mouse reads no further than
  // the label or x and y.
  const bool right = last >= 3 && lua_type(L, last) == LUA_TSTRING && std::string(lua_tostring(L, last)) == "right";
  return mouse(L, "click", right ? abi::kMouseRightSingle : abi::kMouseLeftSingle, right ? "right-clicks" : "clicks");
}

// Sends the same flag as a left click; what differs is the wording and that release sends its own
// flag later.
int press_mouse(lua_State* L) { return mouse(L, "press", abi::kMouseLeftSingle, "presses"); }
int release_mouse(lua_State* L) { return mouse(L, "release", abi::kMouseLeftRelease, "releases"); }

int open_window(lua_State* L) {
  Flight& f = Flight::of(L);
  const auto window = static_cast<std::uint32_t>(luaL_checkinteger(L, 1));
  // Must be read before the window is set open; pictures are told here of a window that was
  // closed, not of one opened twice.
  const bool was_open = f.host().window_open(window);
  f.host().set_window_open(window, true);
  f.transcript().line(f.host().now(), "pilot", "opens " + f.transcript().window_text(window) + " from the simulator's menu");
  if (!was_open) f.pictures().window_opened(f.host(), window);
  return 0;
}

int close_window(lua_State* L) {
  Flight& f = Flight::of(L);
  // The state is not checked first, so closing a window that is already closed still writes a
  // line.
  const auto window = static_cast<std::uint32_t>(luaL_checkinteger(L, 1));
  f.host().set_window_open(window, false);
  f.transcript().line(f.host().now(), "pilot", "closes " + f.transcript().window_text(window));
  return 0;
}

// Each row gives the Lua global's name, the C function, the call as shown to the user and its help
// text. A new function needs a row here to be registered.
constexpr ScenarioFunction kFunctions[] = {
    {"green", &green, "green()",
     "press the green answer button: with pelto0 loaded, its green\n"
     "key (from its parameter string) is held down on the stand-in\n"
     "keyboard for one update; without it the press is counted\n"
     "straight into the hub's green (the transcript says so)"},
    {"red", &red, "red()", "the same with the red answer button"},
    {"click", &click, "click(gauge, label | x, y)",
     "click a window's area by its label, click(\"mivra13\", \"START\"),\n"
     "or at (x, y) of the gauge's picture; true when an area took it;\n"
     "a last argument \"right\" clicks with the right mouse button"},
    {"press", &press_mouse, "press(gauge, label | x, y)", "press the left mouse button there and hold it"},
    {"release", &release_mouse, "release(gauge, label | x, y)", "let it go there (areas that react to holding see both)"},
    {"open_window", &open_window, "open_window(id)", "open window id from the simulator's window menu"},
    {"close_window", &close_window, "close_window(id)", "close it"},
};

}  // namespace

// The span points into an array with static storage, so it stays valid after the return.
std::span<const ScenarioFunction> pilot_functions() { return kFunctions; }

}  // namespace talvorn::sim
