// Cost of one simulator update with crew gauges loaded, and the heap allocations the gauges'
// own code makes during updates (counted by wrapping the C allocator; the host's bookkeeping
// is not counted).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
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

BENCHMARK(BM_UpdateHub);
BENCHMARK(BM_UpdateInstalledCrew);
BENCHMARK(BM_UpdateGroundPreparation);

}  // namespace

BENCHMARK_MAIN();
