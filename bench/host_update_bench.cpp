// Cost of one simulator update with crew gauges loaded, and the heap allocations the gauges'
// own code makes during updates (counted by wrapping the C allocator; the host's bookkeeping
// is not counted).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "framework/aircraft_fields.h"
#include "host/aircraft_record.h"
#include "host/aircraft_terrain.h"
#include "host/host.h"
#include "bench/bench_summary.h"
#include "sim/area_labels.h"
#include "sim/rehearsal.h"

extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);

namespace {
std::size_t g_module_allocations = 0;
}

extern "C" void* malloc(std::size_t size) {
  if (talvorn::host::in_module_code()) ++g_module_allocations;
  return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t n, std::size_t size) {
  if (talvorn::host::in_module_code()) ++g_module_allocations;
  return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, std::size_t size) {
  if (talvorn::host::in_module_code()) ++g_module_allocations;
  return __libc_realloc(p, size);
}

namespace {

using talvorn::host::Host;
using abi_window = talvorn::abi::u32;

// Every crew gauge installed in the stand-in simulator folder (the test probes excepted).
std::vector<std::string> installed_crew() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(talvorn::host::default_sim_folder() / "Gauges/talvorn/767"))
    if (entry.path().extension() == ".gau" && !entry.path().stem().string().starts_with("probe")) names.push_back(entry.path().stem().string());
  return names;
}

void run_updates(benchmark::State& state, const std::vector<std::string>& gauges) {
  Host host(talvorn::host::Options{.default_phrase_ticks = 36});
  for (const auto& g : gauges)
    if (!host.load(g)) state.SkipWithError(host.last_error().c_str());
  host.start();
  host.tick(20);  // past the first draw
  const std::size_t before = g_module_allocations;
  for (auto _ : state) host.tick();
  state.counters["gauges"] = static_cast<double>(gauges.size());
  state.counters["module_allocations"] = static_cast<double>(g_module_allocations - before);
}

void BM_UpdateHub(benchmark::State& state) { run_updates(state, {"mivra1", "mivra52"}); }
void BM_UpdateInstalledCrew(benchmark::State& state) { run_updates(state, installed_crew()); }

// A fresh simulator with the hub, the broadcast gauge and ground operations on the ground, the
// panel open and the first draw done; then the pilot clicks the panel's button `button`.
void board_ground_crew(benchmark::State& state, std::optional<Host>& host, const char* button) {
  host.reset();
  host.emplace();
  for (const char* g : {"mivra1", "mivra52", "mivra13"})
    if (!host->load(g)) state.SkipWithError(host->last_error().c_str());
  host->set_window_open(9000, true);
  host->set_token(60, 1.0);
  host->tick(2);
  const auto area = talvorn::sim::area_by_label("mivra13", button);
  if (!area || !host->click("mivra13", area->centre_x(), area->centre_y())) state.SkipWithError(button);
}

// The ground crew at work: START at the gate, then the departure clock's thirty minutes of
// timeline, over and over; each iteration is one update.
void BM_UpdateGroundPreparation(benchmark::State& state) {
  constexpr std::uint64_t kThirtyMinutes = 30 * 60 * talvorn::host::kUpdatesPerSecond;
  std::optional<Host> host;
  auto board = [&] { board_ground_crew(state, host, "START"); };
  board();
  std::size_t during_updates = 0;
  for (auto _ : state) {
    const std::size_t before = g_module_allocations;
    host->tick();
    during_updates += g_module_allocations - before;
    if (host->now() > kThirtyMinutes) {
      state.PauseTiming();
      board();  // loading the gauges is not an update
      state.ResumeTiming();
    }
  }
  state.counters["module_allocations"] = static_cast<double>(during_updates);
}

// One first-officer window at work beside the owners of the crew variables (the hub and
// mivra13): its window open, its flow started by the clicks given; each iteration is one update
// of all three gauges. "none" measures the two owners alone, the base to subtract.
void BM_UpdateFirstOfficer(benchmark::State& state, const char* gauge, std::vector<std::pair<int, int>> clicks) {
  Host host;
  std::vector<std::string> gauges = {"mivra1", "mivra13"};
  if (std::string(gauge) != "none") gauges.push_back(gauge);
  for (const auto& g : gauges)
    if (!host.load(g)) state.SkipWithError(host.last_error().c_str());
  host.set_token(60, 0.0);       // airborne
  host.set_token(74, 3000.0);    // feet
  host.set_token(614, 1000.0);   // radio altitude, metres
  host.set_token(329, 1.0);      // flap handle out
  host.tick(2);
  if (std::string(gauge) != "none") host.set_window_open(host.window_of(gauge), true);
  for (const auto& [x, y] : clicks) host.click(gauge, x, y);
  host.tick(120);  // the monitored approach's calls armed
  const std::size_t before = g_module_allocations;
  for (auto _ : state) host.tick();
  state.counters["module_allocations"] = static_cast<double>(g_module_allocations - before);
}

// Runs updates of a flight that `board` prepares (not timed) and that ends after `length`
// updates; `drive(update)` plays the pilot's part before each timed update, and `complete()`
// says whether a flight got where it should (counted, so a broken script shows).
template <class Board, class Drive, class Complete>
void run_flight(benchmark::State& state, std::optional<Host>& host, Board board, Drive drive, int length,
                Complete complete) {
  board();
  int update = 0;
  std::size_t during_updates = 0, flights = 0, completed = 0;
  for (auto _ : state) {
    drive(update);
    const std::size_t before = g_module_allocations;
    host->tick();
    during_updates += g_module_allocations - before;
    if (++update == length) {
      state.PauseTiming();
      ++flights;
      completed += complete() ? 1 : 0;
      board();
      update = 0;
      state.ResumeTiming();
    }
  }
  state.counters["module_allocations"] = static_cast<double>(during_updates);
  state.counters["flights"] = static_cast<double>(flights);
  state.counters["completed"] = static_cast<double>(completed);
}

// The pushback crew alone while it pushes: brake released, straight push, turn, final push.
void BM_UpdatePushbackCrew(benchmark::State& state) {
  std::optional<Host> host;
  auto board = [&] {
    host.reset();
    host.emplace();
    if (!host->load("mivra20")) state.SkipWithError(host->last_error().c_str());
    host->set_window_open(9800, true);
    host->set_token(60, 1.0);
    host->set_token(323, 1.0);
    host->set_token(81, 10.0);
    host->tick(2);
    host->click("mivra20", 34 + 21, 54 + 18);  // GO AHEAD
    host->tick();
    host->set_token(323, 0.0);  // brake released
  };
  // The settings as drawn (tail left by 90 degrees): straight 414 ticks after 90, the turn
  // call, 90 degrees at the tug's pace, 200 more; about 1100 updates.
  auto stopped_on_target = [&] {
    int toggles = 0;
    for (const auto& e : host->events(talvorn::host::EventKind::KeyEvent)) toggles += e.code == 0x103B3 ? 1 : 0;
    return toggles == 6 && static_cast<int>(host->token(81)) == 100;
  };
  run_flight(state, host, board, [](int) {}, 1150, stopped_on_target);
}

// Ground operations from the end of the after-start checklist to the cabin seated: taxi flaps,
// the control check and the first officer's yoke sweep, the review, the before-takeoff
// checklist and the cabin report, the pilot pressing green as a quick pilot would.
void BM_UpdateTaxiToRunway(benchmark::State& state) {
  std::optional<Host> host;
  auto board = [&] {
    board_ground_crew(state, host, "START P/B");
    host->tick(1100);                // the clock's last minute, the ready call
    for (int n = 1; n <= 7; ++n) {   // left engine and the after-start checklist
      host->set_variable("green", n);
      host->tick(2);
    }
    host->set_variable("sid", 1);
    host->set_token(832, 10.0);
  };
  // Green 1 at 0, 2 to 7 every 40 updates, 8 after the sweep, 9 to 13 every 40, 14 at 1100.
  auto drive = [&](int update) {
    int press = 0;
    if (update == 0) press = 1;
    if (update >= 40 && update <= 240 && update % 40 == 0) press = 1 + update / 40;
    if (update == 700) press = 8;
    if (update >= 740 && update <= 900 && (update - 740) % 40 == 0) press = 9 + (update - 740) / 40;
    if (update == 1100) press = 14;
    if (press != 0) host->set_variable("green", press);
  };
  run_flight(state, host, board, drive, 1200,
             [&] { return host->variable("mode") == 91 && host->variable("cstate") == 1; });
}

// The departure in the climb with every one of its flows at work: the before-takeoff actions
// counting (a packs-on takeoff), the cabin crew kept seated and the autopilot offer counting,
// 1000 to go watching the altitude and the 10,000-ft items counting. With and without mivra17,
// so that the difference is its own cost; its crew variables come from the test owner of the
// ground module's, which runs no flow.
void climb(benchmark::State& state, bool departure) {
  std::optional<Host> host;
  auto board = [&] {
    host.reset();
    host.emplace();
    for (const char* g : {"mivra1", "mivra52", "probe_crew", "mivra17"})
      if ((departure || std::string(g) != "mivra17") && !host->load(g)) state.SkipWithError(host->last_error().c_str());
    host->set_window_open(9400, true);
    host->set_token(60, 1.0);
    host->set_token(368, 1.0);
    host->aircraft().set(talvorn::host::record::selected_altitude, 35000.0);
    host->tick(2);
    host->set_variable("mode", 91);
    host->click("mivra17", 38, 302);  // the RTO button
    host->tick(100);                  // the actions enter 110
    host->set_variable("green", 1);   // thrust set
    host->tick(200);
    host->set_token(61, 170);
    host->set_token(60, 0);
    host->set_token(614, 20);
    host->tick_until([&] { return host->variable("mode") == 120; }, 500);  // the roll calls, positive climb
    host->set_variable("green", 1);  // heading select
    host->tick(40);
    for (int count = 2; count <= 8; ++count) {
      host->set_variable("green", count);
      host->tick(50);
    }
    host->set_variable("red", 1);  // the cabin crew stays seated: the autopilot offer counts
    host->tick(2);
    host->set_token(74, 10001);  // the 10,000-ft items count for 620 updates
    host->tick();
  };
  auto in_the_climb = [&] { return !departure || host->variable("mode") == 9000; };
  run_flight(state, host, board, [](int) {}, 600, in_the_climb);
}
void BM_UpdateClimbWithDeparture(benchmark::State& state) { climb(state, true); }
void BM_UpdateClimbWithoutDeparture(benchmark::State& state) { climb(state, false); }
// The crew menu, the small panels and the paper forms (with the hub, which keeps the variables
// they connect): their windows closed (0) or all open (1). The elements run either way; with
// the forms open the pilot sees them, and their values change at every update here.
void BM_UpdatePanels(benchmark::State& state) {
  const std::vector<std::string> panels = {"mivra12", "mivra25", "mivra11", "mivra53", "mivra18",
                                           "mivra28", "mivra19", "mivra16", "mivra15", "mivra27"};
  Host host;
  for (const char* g : {"mivra1", "mivra52"})
    if (!host.load(g)) state.SkipWithError(host.last_error().c_str());
  for (const auto& g : panels)
    if (!host.load(g)) state.SkipWithError(host.last_error().c_str());
  host.start();
  if (state.range(0) == 1)
    for (talvorn::abi::u32 w : {9200u, 9300u, 9500u, 9600u, 13000u, 15000u, 16000u}) host.set_window_open(w, true);
  host.tick(20);
  const std::size_t before = g_module_allocations;
  double fuel = 40000;
  for (auto _ : state) {
    host.set_token(791, fuel += 1.5);  // the receipt and the loadsheet print a new figure
    host.tick();
  }
  state.counters["gauges"] = static_cast<double>(panels.size());
  state.counters["module_allocations"] = static_cast<double>(g_module_allocations - before);
}

// The cabin's seven gauges beside the hub, which owns their variables: idle (0), the oxygen held
// on both areas with the panel open (1), and the update that builds and starts the cruise
// message (2, timed alone: the two-minute hold runs between iterations untimed).
void BM_UpdateCabin(benchmark::State& state) {
  Host host;
  for (const char* g : {"mivra1", "mivra22", "mivra23", "mivra29", "mivra30", "mivra34", "mivra35", "mivra36"})
    if (!host.load(g)) state.SkipWithError(host.last_error().c_str());
  for (abi_window window : {10000u, 11000u, 17000u, 19000u, 26000u, 27000u, 28000u}) host.set_window_open(window, true);
  host.tick(20);
  const int shape = static_cast<int>(state.range(0));
  if (shape == 1) {
    host.click("mivra23", 60, 100);
    host.click("mivra23", 200, 250);
  }
  std::size_t during_updates = 0;
  for (auto _ : state) {
    if (shape == 2) {
      state.PauseTiming();
      host.tick(2161);              // past the hold of the last message
      host.click("mivra22", 50, 180);  // CRZ MSG
      state.ResumeTiming();
    }
    const std::size_t before = g_module_allocations;
    host.tick();
    during_updates += g_module_allocations - before;
  }
  state.counters["module_allocations"] = static_cast<double>(during_updates);
}

// The first officer's command panel, the engineer's dialog and the EICAS question (with the hub,
// the broadcast gauge and ground operations, which own their variables) at their busiest: the
// termination started on the ground, then in the air every other task of the command panel
// started, the wing anti-ice left waiting, a situation drawn, St. Elmo's fire shown, the
// engineer answered and EICAS OFF asked; each iteration is one update of a 690-update flight.
// "none" loads the owners alone, the base to subtract. Clicks are counted apart.
std::size_t g_click_allocations = 0;

bool click_label(Host& host, const char* gauge, const char* label) {
  const auto area = talvorn::sim::area_by_label(gauge, label);
  const std::size_t before = g_module_allocations;
  const bool taken = area && host.click(gauge, area->centre_x(), area->centre_y());
  g_click_allocations += g_module_allocations - before;
  return taken;
}

void board_commands(benchmark::State& state, std::optional<Host>& host, bool loaded) {
  host.reset();
  host.emplace();
  std::vector<const char*> gauges = {"mivra1", "mivra52", "mivra13"};
  if (loaded) gauges.insert(gauges.end(), {"mivra24", "mivra14", "mivra31"});
  for (const char* g : gauges)
    if (!host->load(g)) state.SkipWithError(host->last_error().c_str());
  for (abi_window w : {12000u, 9100u, 19100u}) host->set_window_open(w, true);
  host->set_token(60, 1.0);
  host->aircraft().set(talvorn::host::record::autobrake, 3);
  host->aircraft().set(talvorn::host::record::wing_anti_ice, 5);
  host->tick(2);
  if (!loaded) return;
  const auto press = [&](const char* gauge, const char* label) {
    if (!click_label(*host, gauge, label)) state.SkipWithError(label);
  };
  press("mivra24", "TERM");
  host->set_token(60, 0.0);
  host->set_token(74, 12000.0);
  host->set_token(614, 3600.0);
  host->set_variable("stormy", 40000);
  host->set_variable("stormceiling", 4000);
  host->set_token(5, 53.0);
  host->tick();
  press("mivra24", "OIL CHECK");
  host->set_token(5, 10.0);
  host->tick();
  for (const char* label : {"MAN EVENT", "PACKS ON", "CLB THR", "DEL SPDS", "S/BELTS", "EAI", "WAI", "TURB",
                            "RAW DATA", "CONTROL", "SICK PAX", "RVSM", "ETOPS", "FO T/O"})
    press("mivra24", label);
  press("mivra14", "GREAT");
  press("mivra31", "EICAS OFF");
}

void BM_UpdateCommands(benchmark::State& state) {
  const bool loaded = state.range(0) == 1;
  std::optional<Host> host;
  g_click_allocations = 0;
  run_flight(state, host, [&] { board_commands(state, host, loaded); }, [](int) {}, 690,
             [&] { return !loaded || host->variable("startelmobroad") == 1; });
  state.counters["click_allocations"] = static_cast<double>(g_click_allocations);
}

// A bird strike with the longest delay: armed and put off by a second OIL CHECK at 6,999 ft, the
// strike 40,001 updates later and the switches after it; each iteration is the whole run of
// 40,500 updates (wall time of the flight, loading not counted).
void BM_BirdStrikeRun(benchmark::State& state) {
  std::size_t during_updates = 0, struck = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Host host;
    for (const char* g : {"mivra1", "mivra52", "mivra13", "mivra24"})
      if (!host.load(g)) state.SkipWithError(host.last_error().c_str());
    host.set_window_open(12000, true);
    host.set_token(60, 0.0);
    host.set_token(74, 6999.0);
    host.set_token(614, 2000.0);
    host.tick(2);
    for (const double s : {29.0, 46.0}) {
      host.set_token(5, s);
      host.tick();
      click_label(host, "mivra24", "OIL CHECK");
    }
    state.ResumeTiming();
    const std::size_t before = g_module_allocations;
    host.tick(40500);
    during_updates += g_module_allocations - before;
    state.PauseTiming();
    bool switched_off = false;
    for (const auto& e : host.events(talvorn::host::EventKind::Command)) switched_off = switched_off || e.code == 253;
    struck += host.variable("shatterglass") == 1 && switched_off ? 1 : 0;
    state.ResumeTiming();
  }
  state.counters["module_allocations"] = static_cast<double>(during_updates);
  state.counters["struck"] = static_cast<double>(struck);
}

// The autopilot panel's two layers and the mode board beside the hub, which keeps `modex`, in the
// cruise: quiet (0), or with the flight directors switched at every update so that the first
// officer calls them off and on in turn (1).
void guidance_in_cruise(Host& host, benchmark::State& state) {
  for (const char* g : {"mivra1", "mivra5", "mivra41", "mivra38"})
    if (!host.load(g)) state.SkipWithError(host.last_error().c_str());
  host.start();
  host.set_window_open(host.window_of("mivra41"), true);
  host.aircraft().set(talvorn::host::record::flight_director, 1);
  host.aircraft().set(talvorn::host::record::autothrottle_arm, 1);
  host.tick(2);
  host.set_token(60, 0.0);
  host.set_variable("modex", 9000);
  host.tick(20);
}

void BM_UpdateGuidance(benchmark::State& state) {
  Host host;
  guidance_in_cruise(host, state);
  const bool switching = state.range(0) == 1;
  int fd = 1;
  const std::size_t before = g_module_allocations;
  for (auto _ : state) {
    if (switching) host.aircraft().set(talvorn::host::record::flight_director, fd ^= 1);
    host.tick();
  }
  state.counters["module_allocations"] = static_cast<double>(g_module_allocations - before);
}

// One click on the autopilot panel or the mode board, every button of the three in turn; each
// iteration is one click (its call and its command), an update after every full round.
void BM_ClickGuidance(benchmark::State& state) {
  Host host;
  guidance_in_cruise(host, state);
  std::vector<std::pair<std::string, talvorn::sim::LabelledArea>> buttons;
  for (const char* g : {"mivra5", "mivra41", "mivra38"})
    for (const auto& area : talvorn::sim::area_labels(g)) buttons.emplace_back(g, area);
  std::size_t next = 0, during_clicks = 0, taken = 0;
  for (auto _ : state) {
    const auto& [gauge, area] = buttons[next];
    const std::size_t before = g_module_allocations;
    taken += host.click(gauge, area.centre_x(), area.centre_y()) ? 1 : 0;
    during_clicks += g_module_allocations - before;
    if (++next == buttons.size()) {
      next = 0;
      state.PauseTiming();
      host.tick();
      state.ResumeTiming();
    }
  }
  state.counters["module_allocations"] = static_cast<double>(during_clicks);
  state.counters["clicks_taken"] = static_cast<double>(taken);
}

// The arrival crew beside the owners of its crew variables (the hub and mivra13), in either
// build (range 0: 0 full, 1 reduced, -1 without the arrival module, the base to subtract): in
// the approach (range 1 = 0: briefed and configured, flaps 30 and the seat belts counting, down
// the final approach through the fix check, the deviation window and the minimums, on the
// terrain) and at the gate (1: the after-landing flow, the flaps, the trim run and the shutdown
// counting). Each iteration is one update.
void BM_UpdateArrival(benchmark::State& state) {
  const int build = static_cast<int>(state.range(0));
  const bool at_the_gate = state.range(1) == 1;
  constexpr int kElevation = 432;
  std::optional<Host> host;
  auto board = [&] {
    host.reset();
    host.emplace();
    for (const char* g : {"mivra1", "mivra13"})
      if (!host->load(g)) state.SkipWithError(host->last_error().c_str());
    if (build >= 0 && !host->load("mivra26", {}, 0, build == 1 ? "talvorn\\767\\reduced\\mivra26" : ""))
      state.SkipWithError(host->last_error().c_str());
    host->start();
    host->set_window_open(14000, true);
    auto& aircraft = host->aircraft();
    aircraft.set(talvorn::host::record::cruise_altitude, 35000);
    aircraft.set(talvorn::host::record::field_elevation, kElevation);
    aircraft.set(talvorn::host::record::fms_height, kElevation + 200);
    aircraft.set(talvorn::host::record::vref, 140);
    aircraft.set(talvorn::host::record::state_644, 1);
    aircraft.set(talvorn::host::record::panel_lighting, 1);
    host->set_token(60, 0);
    host->set_token(74, 35000);
    host->set_token(324, 1);
    host->set_token(325, 1);
    host->set_token(783, 0.01);
    host->tick(2);
    host->set_variable("mode", 9000);
    host->click("mivra26", 30, 54);  // the arrival line
    host->set_token(74, 3000);
    host->tick(3);
    for (int count = 1; count <= 18; ++count) {  // the briefing, then flaps and gear to flaps 30
      host->set_variable("green", count);
      host->tick(count == 18 ? 1 : 60);
    }
    if (auto* terrain = dynamic_cast<talvorn::host::Terrain*>(host->behaviour("terrain")))
      terrain->set_elevation(kElevation);
    host->set_token(74, kElevation + 1200);
    aircraft.set(talvorn::host::record::faf_passed, 1);
    if (at_the_gate) {
      host->set_token(61, 140);
      host->set_token(74, kElevation);
      host->tick(2);  // touchdown
      host->set_token(61, 20);
      host->set_token(325, 0);
      host->tick(2);  // off the runway: the after-landing flow
      aircraft.set(talvorn::host::record::state_644, 0);
    }
  };
  auto drive = [&](int) {
    if (!at_the_gate) host->set_token(74, host->token(74) - 1.5);  // 1600 ft a minute
  };
  auto complete = [&] {
    const auto mode = host->variable("mode");
    return build < 0 || (at_the_gate ? mode == 25000 && host->variable("cstate") == 0 : mode == 15000);
  };
  run_flight(state, host, board, drive, 700, complete);
}

BENCHMARK(BM_UpdateHub);
BENCHMARK(BM_UpdateGuidance)->Arg(0)->Arg(1);
BENCHMARK(BM_ClickGuidance);
BENCHMARK(BM_UpdatePanels)->Arg(0)->Arg(1);
BENCHMARK(BM_UpdateCabin)->Arg(0)->Arg(1);
BENCHMARK(BM_UpdateCabin)->Arg(2)->Iterations(300);
BENCHMARK(BM_UpdateInstalledCrew);
BENCHMARK(BM_UpdateGroundPreparation);
BENCHMARK_CAPTURE(BM_UpdateFirstOfficer, none, "none", {});
BENCHMARK_CAPTURE(BM_UpdateFirstOfficer, mivra33_monitoring, "mivra33", {{67, 52}});
BENCHMARK_CAPTURE(BM_UpdateFirstOfficer, mivra32_climbing, "mivra32", {{67, 52}});
BENCHMARK_CAPTURE(BM_UpdateFirstOfficer, mivra37_timers, "mivra37", {{148, 55}, {66, 119}, {308, 119}});
BENCHMARK_CAPTURE(BM_UpdateFirstOfficer, mivra39, "mivra39", {});
BENCHMARK_CAPTURE(BM_UpdateFirstOfficer, mivra43_timer, "mivra43", {{109, 50}});
BENCHMARK_CAPTURE(BM_UpdateFirstOfficer, mivra40, "mivra40", {});
BENCHMARK(BM_UpdatePushbackCrew);
BENCHMARK(BM_UpdateTaxiToRunway);
BENCHMARK(BM_UpdateClimbWithDeparture);
BENCHMARK(BM_UpdateClimbWithoutDeparture);
BENCHMARK(BM_UpdateCommands)->Arg(0)->Arg(1);
BENCHMARK(BM_BirdStrikeRun)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UpdateArrival)->ArgsProduct({{-1, 0, 1}, {0, 1}});

}  // namespace

int main(int argc, char** argv) {
  // Each installed gauge beside the hub, idle at the gate.
  for (const std::string& gauge : installed_crew())
    if (gauge != "mivra1" && gauge != "mivra52")
      benchmark::RegisterBenchmark(("BM_UpdateGauge/" + gauge).c_str(),
                                   [gauge](benchmark::State& state) { run_updates(state, {"mivra1", "mivra52", gauge}); })
          ->MinTime(0.2);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  talvorn::bench::SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  // The default flight, as talvorn-sim flies it.
  talvorn::bench::FlightFigure flight;
  talvorn::sim::RunOptions options;
  options.scenario = TALVORN_DEFAULT_FLIGHT;
  options.quiet = true;
  std::ostringstream out, err;
  talvorn::sim::FlightTimes times;
  flight.flown = talvorn::sim::fly(options, out, err, &times) == talvorn::sim::kFlown;
  flight.simulated_seconds = times.simulated;
  flight.wall_seconds = times.wall;
  if (!flight.flown) std::cerr << err.str();
  talvorn::bench::print_summary(std::cout, reporter, "BM_UpdateHub", "BM_UpdateInstalledCrew", "BM_UpdateGauge/", flight);
  benchmark::Shutdown();
  return 0;
}
