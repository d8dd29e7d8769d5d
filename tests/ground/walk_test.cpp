// A whole ground preparation as a pilot flies it: START at the gate, the departure clock run
// down with FAST FWD whenever the crew is quiet, and the before-start briefing led with green
// until the first officer reads out the trim (phase 6). What the crew said, the windows it
// opened and the phases it went through must come in the order of a real turnaround.
#include <algorithm>
#include <set>

#include "tests/ground/ground_fixture.h"

namespace talvorn::host {
namespace {

namespace field = record;
using Said = std::vector<std::string>;

class Walk : public Ground {
 protected:
  // One update, noting each new crew phase.
  void step() {
    host.tick();
    if (phases.empty() || phases.back() != var("mode")) phases.push_back(var("mode"));
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) step();
  }
  void wait_until_quiet() {
    for (int i = 0; i < 3000 && host.sound().playing(host.now()); ++i) step();
  }
  // Keeps only the entries of `said` that are in `wanted`, in their order.
  static Said only(const Said& said, const std::set<std::string>& wanted) {
    Said kept;
    std::copy_if(said.begin(), said.end(), std::back_inserter(kept), [&](const std::string& s) { return wanted.count(s); });
    return kept;
  }

  std::vector<int> phases;
};

TEST_F(Walk, FromStartAtTheGateToTheTrimReadout) {
  // A German gate, 40,000 pounds of fuel, parking brake set, a crew started at second 12.
  host.set_token(71, 48.35 / 360.0 * 40007000.0);
  host.set_token(72, 11.78 / 360.0 * 281474976710656.0);
  host.set_token(75, 1013.25);
  host.set_token(791, 40000);
  host.set_token(323, 1.0);
  host.set_token(5, 12);
  host.set_token(74, 1487);
  host.set_token(783, -0.035);
  auto& a = host.aircraft();
  a.set(field::v1, 152);
  a.set(field::vr, 158);
  a.set(field::v2, 163);
  a.set(field::vref, 140);
  a.set(field::fms_height, 1000);
  a.set(field::takeoff_thrust, 101.0f);
  a.set(field::climb_mode, 1);
  host.tick();

  ASSERT_TRUE(press(kStart));
  step();
  // The departure clock down to 14 minutes: a little time at every minute, FAST FWD once the
  // crew is quiet (the pilot's button is refused while the first officer sets up the cockpit).
  for (int guard = 0; deptime() > 14 && guard < 200; ++guard) {
    steps(200);
    wait_until_quiet();
    press(kFastForward);
    step();
  }
  ASSERT_EQ(deptime(), 14);
  steps(400);  // the cabin item report and its window
  wait_until_quiet();
  ASSERT_EQ(var("mode"), 5);
  for (int n = 1; n <= 12; ++n) {
    green();
    step();
    wait_until_quiet();
  }
  EXPECT_EQ(var("mode"), 6);
  EXPECT_EQ(phases, (std::vector<int>{1, 13, 4, 3, 5, 6}));

  const Said said = said_since(0);
  EXPECT_EQ(only(said, {"misc\\cough", "eng\\eng1", "misc\\fooxygen", "fo\\setupfin", "loadcontrol\\loadsheetus",
                        "fo\\pcsus", "fa2\\crewmeals", "bs\\1", "bs\\2", "bs\\3", "bs\\4", "bsalt:", "bs\\6", "bs\\7",
                        "bs\\8", "fuel:", "vspeed:", "bs\\set1", "bs\\trim05"}),
            (Said{"misc\\cough", "eng\\eng1", "misc\\fooxygen", "fo\\setupfin", "loadcontrol\\loadsheetus", "fo\\pcsus",
                  "fa2\\crewmeals", "bs\\1", "bs\\2", "bs\\3", "bs\\4", "bsalt:", "bs\\6", "bs\\7", "bs\\8", "fuel:",
                  "vspeed:", "bs\\set1", "bs\\trim05"}));
  EXPECT_EQ(sentence("bsalt"), (Said{"nm\\1c", "nm\\0c", "nm\\1c", "nm\\3c", "bs\\5"}));
  EXPECT_EQ(sentence("fuel"), (Said{"bs\\confirmed", "nm\\4c", "nm\\0c", "bs\\point", "nm\\0c", "bs\\pounds"}));
  const Said vspeed = sentence("vspeed");
  const Said acceleration{"bs\\wehave", "nm\\0c", "nm\\0c", "bs\\buggedfora", "nm\\3c", "nm\\0c", "nm\\0c", "nm\\0c"};
  EXPECT_NE(std::search(vspeed.begin(), vspeed.end(), acceleration.begin(), acceleration.end()), vspeed.end())
      << "1000 feet above the 2000 of a 1487-foot airfield";

  std::vector<int> windows;
  for (const Event& e : host.events(EventKind::WindowOpened)) windows.push_back(e.code);
  EXPECT_EQ(windows, (std::vector<int>{9100, 9200, 9300, 26000}));

  // The first officer's cockpit setup: its first and last command, and the cargo doors of
  // START before it.
  std::vector<int> commands;
  for (const Event& e : host.events(EventKind::Command)) commands.push_back(e.code);
  ASSERT_FALSE(commands.empty());
  const auto first_setup = std::find(commands.begin(), commands.end(), 33);
  const auto last_setup = std::find(commands.begin(), commands.end(), 512);
  EXPECT_LT(first_setup, last_setup);
  EXPECT_NE(last_setup, commands.end());
  EXPECT_EQ(var("region"), 4);
  EXPECT_EQ(var("altxmit"), 1013);
}

}  // namespace
}  // namespace talvorn::host
