// Cost of one simulator update with crew gauges loaded, and the heap allocations the gauges'
// own code makes during updates (counted by wrapping the C allocator; the host's bookkeeping
// is not counted).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/host.h"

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

// The ground crew at work: START at the gate, then the departure clock's thirty minutes of
// timeline, over and over; each iteration is one update.
void BM_UpdateGroundPreparation(benchmark::State& state) {
  constexpr std::uint64_t kThirtyMinutes = 30 * 60 * talvorn::host::kUpdatesPerSecond;
  std::optional<Host> host;
  auto board = [&] {
    host.reset();
    host.emplace();
    for (const char* g : {"mivra1", "mivra52", "mivra13"})
      if (!host->load(g)) state.SkipWithError(host->last_error().c_str());
    host->set_window_open(9000, true);
    host->set_token(60, 1.0);
    host->tick(2);
    host->click_area("mivra13", 1);  // START
  };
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

BENCHMARK(BM_UpdateHub);
BENCHMARK(BM_UpdateInstalledCrew);
BENCHMARK(BM_UpdateGroundPreparation);
BENCHMARK_CAPTURE(BM_UpdateFirstOfficer, none, "none", {});
BENCHMARK_CAPTURE(BM_UpdateFirstOfficer, mivra33_monitoring, "mivra33", {{67, 52}});
BENCHMARK_CAPTURE(BM_UpdateFirstOfficer, mivra32_climbing, "mivra32", {{67, 52}});
BENCHMARK_CAPTURE(BM_UpdateFirstOfficer, mivra37_timers, "mivra37", {{148, 55}, {66, 119}, {308, 119}});
BENCHMARK_CAPTURE(BM_UpdateFirstOfficer, mivra39, "mivra39", {});
BENCHMARK_CAPTURE(BM_UpdateFirstOfficer, mivra43_timer, "mivra43", {{109, 50}});
BENCHMARK_CAPTURE(BM_UpdateFirstOfficer, mivra40, "mivra40", {});

}  // namespace

BENCHMARK_MAIN();
