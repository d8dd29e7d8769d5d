// Time to add the crew (data/panel.cfg) to an aircraft's own panel.cfg of 2,000 lines, in the
// shape such files have (2D windows with many gauges, [Views], virtual-cockpit sections,
// comments, CRLF), in memory and as setaside and putback do it on disk (the backup, the merged
// file and its digest written and flushed, then the backup renamed back). With --files DIR the
// program also writes that aircraft file, the merged file and the merged file without the lines
// the crew added as DIR/own.cfg, DIR/merged.cfg and DIR/without-crew.cfg: `cmp own.cfg
// without-crew.cfg` shows that no byte of the aircraft's own changed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "paneltools/panel_merge.h"
#include "paneltools/panelswitch.h"

namespace {

constexpr int kLines = 2000;

std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string aircraft_file() {
  std::vector<std::string> lines = {"// Test Airliner 300: 2D panels, popups and the virtual cockpit",
                                    "// (generated for the merge benchmark)", "", "[Window Titles]"};
  for (int w = 0; w < 30; ++w) lines.push_back("Window" + two(w) + "=Test Airliner panel " + std::to_string(w));
  for (int w = 0; w < 30; ++w) {
    lines.insert(lines.end(), {"", "//--------------------------------------------------------",
                               "[Window" + two(w) + "]", "size_mm=1024,768", "position=" + std::to_string(w % 9),
                               w == 0 ? "visible=1" : "visible=0",
                               w == 0 ? "ident=MAIN_PANEL" : "ident=" + std::to_string(10 + w)});
    for (int g = 0; g < 30; ++g)
      lines.push_back("gauge" + two(g) + "=TA_Airliner!Gauge" + std::to_string(w * 100 + g) + ", " +
                      std::to_string(g * 30) + "," + std::to_string(g * 20) + ",120,120 // gauge " + std::to_string(g));
  }
  lines.insert(lines.end(), {"", "[Views]", "VIEW_FORWARD_WINDOWS=MAIN_PANEL", "VIEW_FORWARD_DIR=5.000, 0.000, 0.000"});
  const std::vector<std::string> tail = {"",        "[Default View]", "X=0",          "Y=0",
                                         "SIZE_X=8192", "SIZE_Y=4500"};
  int vc = 0, gauge = 0;
  while (static_cast<int>(lines.size() + tail.size()) < kLines) {
    if (gauge % 100 == 0) {
      if (static_cast<int>(lines.size() + tail.size()) + 4 > kLines) break;
      lines.insert(lines.end(), {"", "[VCockpit" + two(++vc) + "]", "size_mm=1024,1024", "texture=$VC" + two(vc)});
      gauge = 0;
      continue;
    }
    lines.push_back("gauge" + two(gauge - 1) + "=TA_Airliner!VC" + std::to_string(gauge) + ", 0,0,256,256");
    ++gauge;
  }
  while (static_cast<int>(lines.size() + tail.size()) < kLines) lines.push_back("// spare");
  lines.insert(lines.end(), tail.begin(), tail.end());
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string crew_file() {
  std::ifstream in(TALVORN_CREW_PANEL_CFG, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void BM_MergeCrewInto2000LineAircraftFile(benchmark::State& state) {
  const std::string own = aircraft_file(), crew = crew_file();
  for (auto _ : state) benchmark::DoNotOptimize(talvorn::panelswitch::merge_crew_panel(own, crew));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(own.size()));
}
BENCHMARK(BM_MergeCrewInto2000LineAircraftFile)->Unit(benchmark::kMicrosecond);

// Quiet: the benchmark counts what went wrong instead of showing it.
struct CountedEvents : talvorn::panelswitch::SwitchEvents {
  int reports = 0;
  void missing(talvorn::panelswitch::Role, const std::filesystem::path&) override { ++reports; }
  void failed(const talvorn::panelswitch::StepFailure&) override { ++reports; }
  void merge_problems(const talvorn::panelswitch::MergeReport&) override {}
  void crew_already_in(const std::filesystem::path&) override { ++reports; }
  void changed_since_set(const talvorn::panelswitch::PanelFiles&) override { ++reports; }
};

void BM_SetAndRestoreOn2000LineAircraftFile(benchmark::State& state) {
  namespace ps = talvorn::panelswitch;
  const std::filesystem::path sim = std::filesystem::temp_directory_path() / "talvorn-set-bench";
  std::filesystem::remove_all(sim);
  const ps::PanelFiles files = ps::panel_files(sim);
  std::filesystem::create_directories(files.aircraft.parent_path());
  std::filesystem::create_directories(files.product.parent_path());
  const std::string own = aircraft_file();
  std::ofstream(files.aircraft, std::ios::binary) << own;
  std::ofstream(files.product, std::ios::binary) << crew_file();
  CountedEvents events;
  for (auto _ : state) {
    ps::set_crew_panel(files, events);
    ps::restore_aircraft_panel(files, events);
  }
  std::string back;
  ps::read_file(files.aircraft, back);
  if (events.reports != 0 || back != own) state.SkipWithError("set and restore did not give the aircraft's own file back");
  std::filesystem::remove_all(sim);
}
BENCHMARK(BM_SetAndRestoreOn2000LineAircraftFile)->Unit(benchmark::kMillisecond);

// The merged file without the lines the crew added: the merge only adds whole lines, so each line
// of the aircraft's file is found again, in order.
std::string without_crew_lines(const std::string& merged, const std::string& own) {
  std::string kept;
  std::size_t at = 0;
  for (std::size_t begin = 0; begin < merged.size();) {
    const std::size_t end = std::min(merged.find('\n', begin), merged.size() - 1) + 1;
    const std::string_view line(merged.data() + begin, end - begin);
    if (own.compare(at, line.size(), line) == 0) {
      kept += line;
      at += line.size();
    }
    begin = end;
  }
  return kept;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--files") != 0) continue;
    const std::filesystem::path dir = argv[i + 1];
    const std::string own = aircraft_file();
    std::ofstream(dir / "own.cfg", std::ios::binary) << own;
    const std::string merged = talvorn::panelswitch::merge_crew_panel(own, crew_file()).file;
    std::ofstream(dir / "merged.cfg", std::ios::binary) << merged;
    std::ofstream(dir / "without-crew.cfg", std::ios::binary) << without_crew_lines(merged, own);
    for (int j = i; j + 2 < argc + 1; ++j) argv[j] = argv[j + 2];
    argc -= 2;
    break;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
