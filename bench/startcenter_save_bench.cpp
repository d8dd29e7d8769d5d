// Time of the Start Center's Save on the crew's panel.cfg (data/panel.cfg): the entry edit in
// memory, and the whole click (checks, the file read, edited and replaced through its temporary
// file, the settings written) over a simulator tree in a temporary folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "startcenter/gauge_entry.h"
#include "startcenter/hangar.h"

namespace {

namespace fs = std::filesystem;
namespace sc = talvorn::startcenter;
namespace ps = talvorn::panelswitch;

std::string crew_panel() {
  std::ifstream in(TALVORN_CREW_PANEL_CFG, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

class Folder : public ps::Registry {
 public:
  explicit Folder(fs::path folder) : folder_(std::move(folder)) {}
  std::optional<std::string> read_text(ps::Hive hive, std::string_view, std::string_view) const override {
    if (hive != ps::Hive::current_user) return std::nullopt;
    return ps::display(folder_);
  }

 private:
  fs::path folder_;
};

// Answers nothing, shows nothing: the Save runs as after the pilot's click.
class QuietPlatform : public sc::Platform {
 public:
  explicit QuietPlatform(fs::path folder) : registry_(std::move(folder)) {}
  int messages = 0;
  void show(const sc::Message&) override { ++messages; }
  bool confirm(const std::string&) override { return true; }
  void shell(const sc::ShellRequest&) override {}
  std::optional<sc::Printer> default_printer() override { return std::nullopt; }
  fs::path system_folder() override { return {}; }
  const ps::Registry& registry() override { return registry_; }
  sc::ClockTime local_time() override { return {}; }
  sc::ClockTime utc_time() override { return {}; }
  void wait(int) override {}

 private:
  Folder registry_;
};

void EntryEditInMemory(benchmark::State& state) {
  const std::string crew = crew_panel();
  const sc::AnswerEntrySpot spot{0, "talvorn\\767\\pelto0!pelto0"};
  for (auto _ : state) {
    std::string file = crew;
    benchmark::DoNotOptimize(sc::save_parameters(file, spot, "Gx1C Rx4E GBUTTON9 RBUTTON3"));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * crew.size()));
}
BENCHMARK(EntryEditInMemory);

void SaveClick(benchmark::State& state) {
  const fs::path root = fs::temp_directory_path() / "startcenter_save_bench";
  fs::remove_all(root);
  fs::create_directories(root / "SimObjects" / "Airplanes" / "LVLD_B763" / "Panel");
  fs::create_directories(root / "Talvorn" / "Start Center");
  std::ofstream(root / "fsx.exe") << "MZ";
  std::ofstream(root / "SimObjects" / "Airplanes" / "LVLD_B763" / "Panel" / "panel.cfg", std::ios::binary) << crew_panel();
  QuietPlatform platform(root);
  sc::StartCenter center(platform, root / "Talvorn" / "Start Center" / "hangar.exe");
  center.start();
  int turn = 0;
  for (auto _ : state) {
    const int green = ++turn % 2 ? 28 : 74;  // RETURN and SUBTRACT in turn: every Save changes the file
    center.select(sc::KeyTab::b767, sc::KeyList::green_key, green);
    center.save_buttons(sc::KeyTab::b767, {green, 78, 2, 3});
  }
  if (platform.messages != turn) state.SkipWithError("a Save did not end with its saved message");
  fs::remove_all(root);
}
BENCHMARK(SaveClick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
