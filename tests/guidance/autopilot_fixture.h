// The autopilot panel's layers (mivra5 on the main panel, mivra41 over the larger view in a window
// of its own, open) and the mode board (mivra38) in the stand-in simulator, with the hub, which
// keeps `modex`, the first draw done. The pilot
// clicks a button by its label, where the aircraft's panel puts it (sim/area_labels.cpp); the
// aircraft record is set through the host's own table of its fields.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/host.h"
#include "sim/area_labels.h"

namespace talvorn::host {

class Guidance : public ::testing::Test {
 protected:
  void SetUp() override { board(); }
  void TearDown() override {
    for (const std::string& f : host().faults()) ADD_FAILURE() << f;
  }

  // A fresh simulator with these gauges; the stand-in aircraft's autopilot reacts to command 2.
  void board(const std::vector<std::string>& gauges = {"mivra1", "mivra5", "mivra41", "mivra38"}) {
    host_.reset();
    host_.emplace();
    for (const std::string& g : gauges) ASSERT_TRUE(host_->load(g)) << host_->last_error();
    host_->start();
    host_->set_window_open(host_->window_of("mivra41"), true);  // the larger view, a window of its own
    host_->set_token(60, 1.0);  // on the ground
    host_->tick();              // the first draw
  }
  Host& host() { return *host_; }

  // In the air (or on the ground) with the crew in phase `modex`; one update runs.
  void fly(bool in_the_air, int modex) {
    host().set_token(60, in_the_air ? 0.0 : 1.0);
    host().set_variable("modex", modex);
    host().tick();
  }
  void set_record(RecordField<std::int32_t> field, int value) { host().aircraft().set(field, value); }

  bool click(const std::string& gauge, const std::string& label) {
    const auto area = sim::area_by_label(gauge, label);
    EXPECT_TRUE(area.has_value()) << gauge << " " << label;
    return area && host().click(gauge, area->centre_x(), area->centre_y());
  }

  // What the crew did from transcript position `from` on, in order: "say mcp\lnav" for a phrase,
  // "cmd 14 1" for an aircraft command.
  std::size_t mark() const { return host_->transcript().size(); }
  std::vector<std::string> done_since(std::size_t from) const {
    std::vector<std::string> done;
    const auto& t = host_->transcript();
    const std::string prefix = "sound\\talvorn\\767\\";
    for (std::size_t i = from; i < t.size(); ++i) {
      if (t[i].kind == EventKind::Phrase) {
        std::string s = t[i].text.substr(prefix.size());
        done.push_back("say " + s.substr(0, s.size() - 4));
      }
      if (t[i].kind == EventKind::Command)
        done.push_back("cmd " + std::to_string(t[i].code) + " " + std::to_string(t[i].value));
    }
    return done;
  }

 private:
  std::optional<Host> host_;
};

}  // namespace talvorn::host
