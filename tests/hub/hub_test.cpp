// The hub: shared variables, presence marker, one-time command, windshield crack.
#include <gtest/gtest.h>

#include "framework/presence.h"
#include "host/host.h"

namespace talvorn::host {
namespace {

// Loads the hub and checks what it keeps for the other gauges. This table lists the shared
// variables in the order in which the hub must both register and unregister them, so a new name
// belongs at its exact place. The fixture starts the simulator without a tick, which leaves the
// first draw, and the reset it makes, to the tests. They then write variables, tick, and read
// elements or the event log.
const char* const kHubVariables[] = {"shatterglass", "inst",   "cabinpa", "situation", "sitavailable",
                                     "glass",        "green",  "red",     "gross",     "padest",
                                     "lightson",     "grossw", "oxygentested",
                                     // kept by the hub for the crew gauges that connect them
                                     "cstate",       "modex",  "pils",    "stormy",    "stormceiling"};

class Hub : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.load("mivra1")) << host.last_error();
    host.start();
  }
  // A passing EXPECT_TRUE does not evaluate its message, so front() is reached only when the list
  // has an entry.
  void TearDown() override { EXPECT_TRUE(host.faults().empty()) << host.faults().front(); }
  std::vector<Event> commands_33() {  // command 33, sent once at post-install
    std::vector<Event> found;
    for (const Event& e : host.events(EventKind::Command))
      if (e.code == 33) found.push_back(e);
    return found;
  }
  std::vector<Event> crack_sounds() {
    std::vector<Event> found;
    for (const Event& e : host.events(EventKind::Phrase))
      if (e.text == "sound\\talvorn\\767\\misc\\crack.wav") found.push_back(e);
    return found;
  }
  bool crack_shown() { return !host.elements("mivra1")[1].hidden; }

  Host host;
};

// The 7 written before the first draw must not survive it: seventeen names fall to 0 and glass
// takes the marker. Later writes stay, as the 3 in green does.
TEST_F(Hub, OwnsItsVariablesResetAtTheFirstDrawButTheMarker) {
  for (const char* name : kHubVariables) {
    ASSERT_TRUE(host.variable(name).has_value()) << name;
    host.set_variable(name, 7);  // set by connectors before the hub's first draw
  }
  host.tick();
  for (const char* name : kHubVariables)
    EXPECT_EQ(host.variable(name), std::string(name) == "glass" ? kHubPresenceMarker : 0) << name;
  host.set_variable("green", 3);
  host.tick(2);
  EXPECT_EQ(host.variable("green"), 3) << "the reset runs once per load";
}

TEST_F(Hub, RegistersAndUnregistersInItsOrder) {
  host.unload();
  std::vector<std::string> registered, unregistered;
  for (const auto& change : host.variable_log()) {
    EXPECT_EQ(change.module, "mivra1");
    (change.registered ? registered : unregistered).push_back(change.name);
  }
  const std::vector<std::string> expected(std::begin(kHubVariables), std::end(kHubVariables));
  EXPECT_EQ(registered, expected);
  EXPECT_EQ(unregistered, expected);
}

TEST_F(Hub, PresenceMarkerIsWrittenAtEveryUpdateFromTheFirst) {
  EXPECT_EQ(host.variable("glass"), 0);
  host.tick();
  EXPECT_EQ(host.variable("glass"), kHubPresenceMarker);
  host.set_variable("glass", 0);
  host.tick();
  EXPECT_EQ(host.variable("glass"), kHubPresenceMarker);
}

// Command 33 goes out at the first post-install and again at the first reload, which follows the
// first-draw reset; the second reload sends none. One start and two reloads make the 3 sessions.
TEST_F(Hub, SessionAndCommand33AtPostInstallOnceMoreAfterTheResetNeverAgain) {
  ASSERT_EQ(host.events(EventKind::Session).size(), 1u);
  EXPECT_EQ(host.events(EventKind::Session)[0].code, 2);
  EXPECT_EQ(host.events(EventKind::Session)[0].value, 202);
  ASSERT_EQ(commands_33().size(), 1u);
  EXPECT_EQ(commands_33()[0].value, 1);
  host.tick(3);
  host.reload_panel();
  EXPECT_EQ(commands_33().size(), 2u);
  host.tick(3);
  host.reload_panel();
  host.tick();
  EXPECT_EQ(commands_33().size(), 2u);
  EXPECT_EQ(host.events(EventKind::Session).size(), 3u) << "a session at every post-install";
}

// The 5 extra ticks show that a standing 1 does not repeat the sound, and the second change from 0
// to 1 brings back the picture without another phrase.
TEST_F(Hub, CrackShowsWithItsSoundOnceAndHidesAgain) {
  host.tick();
  EXPECT_FALSE(crack_shown());
  host.set_variable("shatterglass", 1);
  host.tick();
  EXPECT_TRUE(crack_shown());
  EXPECT_EQ(host.elements("mivra1")[1].result, 0) << "the first picture";
  host.tick(5);
  EXPECT_EQ(crack_sounds().size(), 1u);
  host.set_variable("shatterglass", 0);
  host.tick();
  EXPECT_FALSE(crack_shown());
  host.set_variable("shatterglass", 1);
  host.tick();
  EXPECT_TRUE(crack_shown());
  EXPECT_EQ(crack_sounds().size(), 1u) << "shown again silently";
}

TEST_F(Hub, PreKillStopsAllSoundsAndUnregistersInOrder) {
  host.tick();
  host.set_variable("shatterglass", 1);
  host.tick();
  // Unless a phrase sounds here, the silence after the unload proves nothing. No tick runs in
  // between, so the phrase cannot simply have come to its end.
  ASSERT_TRUE(host.sound().playing(host.now()));
  host.unload();
  EXPECT_FALSE(host.sound().playing(host.now()));
  EXPECT_EQ(host.events(EventKind::AllSoundsStopped).size(), 1u);
  for (const char* name : kHubVariables) EXPECT_FALSE(host.variable(name).has_value()) << name;
}

// Builds its own Host because the fixture's has the default options. Without the library only the
// phrase is lost: the crack still appears and the marker is still written.
TEST(HubWithoutSoundLibrary, StaysSilentAndWorks) {
  Host host(Options{.sound_library = false});
  ASSERT_TRUE(host.load("mivra1")) << host.last_error();
  host.tick();
  host.set_variable("shatterglass", 1);
  host.tick(3);
  EXPECT_FALSE(host.elements("mivra1")[1].hidden);
  EXPECT_TRUE(host.events(EventKind::Phrase).empty());
  EXPECT_EQ(host.variable("glass"), kHubPresenceMarker);
}

}  // namespace
}  // namespace talvorn::host
