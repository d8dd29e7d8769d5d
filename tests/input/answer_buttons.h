// A simulator with the answer-button gauge loaded and the two counters it counts into. The
// counters belong to the test (registered like the hub would), so that nothing else resets them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "host/host.h"
#include "host/module_library.h"

namespace talvorn::host {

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
  void TearDown() override {
    EXPECT_TRUE(host.faults().empty()) << host.faults().front();
    gauge.close();
    host.unload();
    EXPECT_TRUE(host.input().faults().empty()) << host.input().faults().front();
  }

  Host host;
  SharedLibrary gauge;  // the loaded module once more, to reach its exports
  abi::ImportEntry* imports = nullptr;
  abi::i32 green = 0;
  abi::i32 red = 0;
};

}  // namespace talvorn::host
