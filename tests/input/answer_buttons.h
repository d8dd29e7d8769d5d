// A simulator with the answer-button gauge loaded and the two counters it counts into. The
// counters belong to the test (registered like the hub would), so that nothing else resets them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/host.h"
#include "host/module_library.h"
#include "sim/area_labels.h"

namespace talvorn::host {

// The pilot clicks the middle of the green area, where the gauge's picture shows it.
inline bool click_green(Host& host) {
  const auto area = sim::area_by_label("pelto0", "GREEN");
  EXPECT_TRUE(area.has_value());
  return area && host.click("pelto0", area->centre_x(), area->centre_y());
}

class AnswerButtons : public ::testing::Test {
 protected:
  // Loads pelto0 with its parameter string; `counters` registers "green" and "red" first.
  void load(const std::string& parameters = {}, bool counters = true) {
    ASSERT_TRUE(host.load("pelto0", parameters)) << host.last_error();
    std::string error;
    ASSERT_TRUE(gauge.open(default_sim_folder() / "Gauges" / "talvorn" / "767" / "pelto0.gau", error)) << error;
    imports = static_cast<abi::ImportEntry*>(gauge.symbol("ImportTable"));
    ASSERT_NE(imports, nullptr);
    ASSERT_NE(imports[0].table, nullptr) << "the simulator fills the panel table at load";
    if (counters) {
      auto reg = reinterpret_cast<abi::RegisterVariableFn>(imports[0].table[abi::service_slot(abi::kRegisterVariable)]);
      reg(&green, abi::kNamedVariableType, "green");
      reg(&red, abi::kNamedVariableType, "red");
    }
  }
  // Loads and starts, then runs the first update, whose pre-draw zeroes `green`.
  void start(const std::string& parameters = {}) {
    load(parameters);
    host.start();
    host.tick();
  }
  // Unloads the gauge and starts it afresh, as at a new simulator start.
  void restart(const std::string& parameters = {}) {
    gauge.close();
    host.unload();
    green = red = 0;
    start(parameters);
  }
  // A panel configuration whose main panel holds the hub and the answer buttons, as the
  // Start Center writes their entry; removed again at the end of the test.
  std::filesystem::path write_panel(const std::string& pelto0_entry) {
    panel_file = std::filesystem::temp_directory_path() /
                 ("pelto0_panel_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".cfg");
    std::ofstream out(panel_file, std::ios::binary);
    out << "[Window Titles]\r\nWindow00=Main Panel\r\n\r\n[Window00]\r\nsize_mm=1600,1200\r\nvisible=1\r\n"
        << "ident=MAIN_PANEL\r\ngauge00=talvorn\\767\\mivra1!mivra1,            0,0,796,387\r\n"
        << "gauge03=" << pelto0_entry << "\r\n";
    return panel_file;
  }
  void TearDown() override {
    if (!panel_file.empty()) std::filesystem::remove(panel_file);
    EXPECT_TRUE(host.faults().empty()) << host.faults().front();
    gauge.close();
    host.unload();
    EXPECT_TRUE(host.input().faults().empty()) << host.input().faults().front();
  }

  // The devices the gauge reads: the stand-in's natively; on Windows DirectInput itself, unless the
  // suite hands the gauge the stand-in's, as the rehearsal does (TALVORN_STANDIN_INPUT).
#if defined(TALVORN_STANDIN_INPUT)
  Host host{Options{.standin_input = true}};
#else
  Host host;
#endif
  SharedLibrary gauge;  // the loaded module once more, to reach its exports
  abi::ImportEntry* imports = nullptr;
  std::filesystem::path panel_file;
  abi::i32 green = 0;
  abi::i32 red = 0;
};

}  // namespace talvorn::host
