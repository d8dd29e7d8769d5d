// The stand-in simulator refuses what the simulator, the sound library and the aircraft SDK
// would: each fault is reported in words that name the gauge and the value.
#include <gtest/gtest.h>

#include <string>

#include "host/host.h"

namespace talvorn::host {
namespace {

bool has_fault(const Host& host, const std::string& text) {
  for (const std::string& f : host.faults())
    if (f.find(text) != std::string::npos) return true;
  return false;
}

std::string all_faults(const Host& host) {
  std::string all;
  for (const std::string& f : host.faults()) all += "\n  " + f;
  return all.empty() ? " (none)" : all;
}

TEST(StrictHost, RefusesAMalformedDeclarationAtLoad) {
  struct Case {
    const char* gauge;
    const char* fault;
  } cases[] = {
      {"probe_linkage", "probe_linkage: Linkage module version is 0x900, not 0x800"},
      {"probe_header", "probe_header: gauge header version is 0x300, not 0x320"},
      {"probe_text", "probe_text: element 1 (text) layout is 0x4241, not 0x4240"},
      {"probe_flags", "probe_flags: element 1 draw flags is 0x3, not 0x83"},
      {"probe_child_first", "probe_child_first: mouse list entry 0 type (the parent) is 0x2, not 0x1"},
      {"probe_end_parent", "probe_end_parent: mouse list entry 2 type (the end of the parent) is 0x0, not 0x3"},
  };
  for (const Case& c : cases) {
    Host host;
    ASSERT_TRUE(host.load(c.gauge)) << host.last_error();
    EXPECT_EQ(host.faults().size(), 1u) << c.gauge << all_faults(host);
    EXPECT_TRUE(has_fault(host, c.fault)) << c.gauge << all_faults(host);
  }
}

TEST(StrictHost, AcceptsTheCrewsDeclarations) {
  Host host;
  for (const char* gauge : {"probe", "probe_rogue", "mivra1"}) ASSERT_TRUE(host.load(gauge)) << host.last_error();
  EXPECT_TRUE(host.faults().empty()) << all_faults(host);
}

// The rogue gauge beside the hub, which holds the sound library as every crew gauge does.
class Rogue : public ::testing::Test {
 protected:
  enum Area { kRead = 5, kSession = 15, kCommand = 25, kRegister = 35, kFreeSound = 45, kPlay = 55, kOwnThread = 65 };
  void SetUp() override {
    for (const char* gauge : {"mivra1", "probe_rogue"}) ASSERT_TRUE(host.load(gauge)) << host.last_error();
    host.tick(2);
    ASSERT_TRUE(host.faults().empty()) << all_faults(host);
  }
  void click(Area area) { ASSERT_TRUE(host.click("probe_rogue", area, 5)); }

  Host host;
};

TEST_F(Rogue, UsesTheAircraftOnlyWithinItsSession) {
  click(kRead);
  click(kCommand);
  EXPECT_TRUE(has_fault(host, "probe_rogue reads the aircraft state record before it opened its aircraft SDK session"))
      << all_faults(host);
  EXPECT_TRUE(has_fault(host, "probe_rogue sends aircraft command 400 before it opened its aircraft SDK session"))
      << all_faults(host);
  const std::size_t before = host.faults().size();
  click(kSession);
  click(kRead);
  click(kCommand);
  EXPECT_EQ(host.faults().size(), before) << all_faults(host);
  EXPECT_EQ(host.events(EventKind::Command).size(), 3u) << "the hub's one-time command and the rogue's two";
}

TEST_F(Rogue, RegistersOnlyWithTheSharedVariableTypeCode) {
  click(kRegister);
  EXPECT_TRUE(has_fault(host, "probe_rogue registers the shared variable rogue_misregistered with type code 7, not 19"))
      << all_faults(host);
}

TEST_F(Rogue, PlaysOnlyWhileItHoldsTheSoundLibrary) {
  click(kPlay);
  EXPECT_TRUE(host.faults().empty()) << all_faults(host);
  click(kFreeSound);  // its own hold, taken at pre-initialise
  EXPECT_TRUE(host.faults().empty()) << all_faults(host);
  click(kPlay);  // the hub still holds the library, so the rogue finds it
  EXPECT_TRUE(has_fault(host, "probe_rogue plays a phrase without holding the sound library")) << all_faults(host);
}

TEST_F(Rogue, IsServedOnTheSimulatorsThreadOnly) {
  click(kOwnThread);
  EXPECT_TRUE(has_fault(host, "a gauge triggers a key event from another thread than the simulator's")) << all_faults(host);
  EXPECT_TRUE(has_fault(host, "a gauge plays a phrase from another thread than the simulator's")) << all_faults(host);
  EXPECT_FALSE(host.window_open(4242));
  EXPECT_TRUE(host.events(EventKind::Phrase).empty());
}

TEST_F(Rogue, FreesTheSoundLibraryOnlyOnce) {
  click(kFreeSound);
  EXPECT_TRUE(host.faults().empty()) << all_faults(host);
  click(kFreeSound);
  EXPECT_TRUE(has_fault(host, "probe_rogue frees the sound library, which it does not hold")) << all_faults(host);
  // The hub's hold is untouched: it stops the sounds at its pre-kill as it should.
  host.unload();
  EXPECT_EQ(host.faults().size(), 1u) << all_faults(host);
  ASSERT_FALSE(host.events(EventKind::AllSoundsStopped).empty());
  EXPECT_EQ(host.events(EventKind::AllSoundsStopped)[0].module, "mivra1");
}

TEST(StrictHostSound, TheLibraryGoesWhenItsLastHolderFreesIt) {
  Host host;
  ASSERT_TRUE(host.load("probe_rogue")) << host.last_error();
  host.tick(2);
  ASSERT_TRUE(host.click("probe_rogue", 55, 5));
  ASSERT_EQ(host.events(EventKind::Phrase).size(), 1u);
  ASSERT_TRUE(host.click("probe_rogue", 45, 5));
  // Nobody holds it now, and the simulator keeps no hold of its own: the gauge finds no library.
  ASSERT_TRUE(host.click("probe_rogue", 55, 5));
  EXPECT_EQ(host.events(EventKind::Phrase).size(), 1u);
  EXPECT_TRUE(host.faults().empty()) << all_faults(host);
}

}  // namespace
}  // namespace talvorn::host
