// The crew's small panels and paper forms in the stand-in simulator, with the hub loaded (it
// keeps `modex` and `cstate`) and, where a panel follows the lit panel, the ground operations
// module (it keeps `lighton`). Helpers click a box's middle and read back what the crew did.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/host.h"
#include "tests/box.h"

namespace talvorn::host {

// A mouse box as the panel's layout gives it: x, y, width, height in the picture's pixels.
inline std::string phrase(const std::string& folder_file) { return "sound\\talvorn\\767\\" + folder_file + ".wav"; }

class Panels : public ::testing::Test {
 protected:
  void TearDown() override {
    if (host_)
      for (const std::string& f : host_->faults()) ADD_FAILURE() << f;
  }

  // A fresh simulator with these gauges loaded and started; `first_draw`: one update runs.
  void fly(const std::vector<std::string>& gauges, Options options = {}, bool first_draw = true) {
    host_.reset();
    host_.emplace(options);
    for (const std::string& g : gauges) ASSERT_TRUE(host_->load(g)) << host_->last_error();
    host_->start();
    if (first_draw) host_->tick();
  }
  Host& host() { return *host_; }

  bool click(const std::string& gauge, const Box& box) { return host().click(gauge, box.centre_x(), box.centre_y()); }

  std::size_t mark() const { return host_->transcript().size(); }
  // Key events (event, value), window changes left out, from transcript position `from` on.
  std::vector<std::pair<int, int>> keys_since(std::size_t from) const {
    std::vector<std::pair<int, int>> keys;
    const auto& t = host_->transcript();
    for (std::size_t i = from; i < t.size(); ++i)
      if (t[i].kind == EventKind::KeyEvent) keys.emplace_back(t[i].code, t[i].value);
    return keys;
  }
  std::vector<std::string> phrases_since(std::size_t from) const {
    std::vector<std::string> said;
    const auto& t = host_->transcript();
    for (std::size_t i = from; i < t.size(); ++i)
      if (t[i].kind == EventKind::Phrase) said.push_back(t[i].text);
    return said;
  }
  // Kinds of what happened from `from` on, key events with their values: the order of a click.
  std::vector<std::string> happened_since(std::size_t from) const {
    std::vector<std::string> seen;
    const auto& t = host_->transcript();
    for (std::size_t i = from; i < t.size(); ++i) {
      if (t[i].kind == EventKind::KeyEvent) seen.push_back("key " + std::to_string(t[i].code) + " " + std::to_string(t[i].value));
      if (t[i].kind == EventKind::Phrase) seen.push_back(t[i].text);
    }
    return seen;
  }

 private:
  std::optional<Host> host_;
};

}  // namespace talvorn::host
