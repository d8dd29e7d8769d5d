// Cost of one picture of a crew window: drawing it (static picture, icons, texts) and encoding
// and writing it as PNG, for the ground operations panel (194 by 335, lit, with its clock) and
// St. Elmo's fire over the windshield (1229 by 410, the largest window).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "host/host.h"
#include "host/snapshot.h"

namespace {

using talvorn::host::Host;

void draw(benchmark::State& state, const std::string& gauge, bool write) {
  Host host;
  if (!host.load(gauge)) {
    state.SkipWithError(host.last_error().c_str());
    return;
  }
  host.aircraft().set(talvorn::host::record::panel_lighting, 1);  // the ground panel lit
  host.aircraft().set(talvorn::host::record::autobrake, 3);       // St. Elmo's fire allowed
  host.tick(20);
  host.set_variable("startelmobroad", 1);
  host.tick(20);
  talvorn::host::WindowPainter painter;
  const auto file = std::filesystem::temp_directory_path() / ("talvorn_bench_" + gauge + ".png");
  for (auto _ : state) {
    const auto shot = painter.draw(host, gauge);
    if (shot.picture.width == 0) {
      state.SkipWithError(shot.problems.empty() ? "nothing drawn" : shot.problems.front().c_str());
      break;
    }
    std::string error;
    if (write && !talvorn::host::write_png(shot.picture, file, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  std::error_code ec;
  std::filesystem::remove(file, ec);
}

void BM_DrawGroundPanel(benchmark::State& state) { draw(state, "mivra13", false); }
void BM_DrawAndWriteGroundPanel(benchmark::State& state) { draw(state, "mivra13", true); }
void BM_DrawWindshieldFire(benchmark::State& state) { draw(state, "mivra52", false); }
void BM_DrawAndWriteWindshieldFire(benchmark::State& state) { draw(state, "mivra52", true); }

}  // namespace

BENCHMARK(BM_DrawGroundPanel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawAndWriteGroundPanel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawWindshieldFire)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawAndWriteWindshieldFire)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
