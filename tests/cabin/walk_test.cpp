// The ground crew opens the cabin's windows from its own flows, and the pilot answers each: the
// cabin item report, the company on 131.70, the flight attendant's visit, the audio panel's call
// and in flight the interphone call, whose special request the company's time report answers.
#include "tests/cabin/cabin_fixture.h"

namespace talvorn::host {
namespace {

constexpr abi::u32 kComFrequency = 870;

using Walk = Cabin;

TEST_F(Walk, TheGroundCrewsCallsLandOnTheCabinsWindows) {
  auto opens = [&](abi::u32 window, int limit) { return host.tick_until([&] { return host.window_open(window); }, limit); };
  host.set_token(5, 12);  // START at clock second 12: the cabin is short of crew meals
  host.tick();
  start();

  ASSERT_TRUE(run_clock_to(14));
  ASSERT_TRUE(opens(26000, 2000)) << "the cabin item report";
  EXPECT_EQ(count_said("fa2\\crewmeals"), 1);
  click("mivra34", Box{123, 33, 38, 32});  // STANDBY
  click("mivra34", Box{53, 31, 39, 36});   // OKAY
  EXPECT_EQ(count_said("misc\\standby"), 1);
  EXPECT_EQ(count_said("fa2\\ok"), 1);
  EXPECT_FALSE(host.window_open(26000));

  host.set_token(kComFrequency, 0x3170);  // 131.70
  host.tick();
  red();
  ASSERT_TRUE(host.window_open(27000)) << "the company page";
  click("mivra35", Box{54, 22, 30, 25});  // CUPS
  EXPECT_EQ(count_said("jetset\\cups"), 1);

  ASSERT_TRUE(run_clock_to(3));
  ASSERT_TRUE(opens(17000, 2000)) << "the flight attendant's visit";
  EXPECT_EQ(count_said("fa\\fa1"), 1);
  click("mivra29", Box{11, 34, 58, 32});  // TAXI NRM
  EXPECT_EQ(count_said("fa\\okayclose"), 1);

  host.aircraft().set(kAudioPanel, 5);
  ASSERT_TRUE(opens(10000, 2)) << "the audio panel on the cabin";
  click("mivra22", Box{39, 32, 31, 28});  // WELCOME
  EXPECT_EQ(count_said("capa\\welcome"), 1);
  host.aircraft().set(kAudioPanel, 0);

  ASSERT_TRUE(run_clock_to(0));
  host.set_token(60, 0);  // airborne
  host.set_token(74, 35000);
  host.aircraft().set(kInterphone, 4);
  ASSERT_TRUE(opens(19000, 200)) << "the interphone call";
  host.aircraft().set(kInterphone, 0);
  host.set_token(5, 47);
  host.tick();
  click("mivra30", Box{55, 26, 32, 20});  // SPCL REQ
  EXPECT_EQ(count_said("facruise\\special2"), 1);
  EXPECT_EQ(var("specl"), 1);

  host.set_token(kComFrequency, 0x3185);  // 131.85, the company
  host.tick();
  red();
  ASSERT_TRUE(host.tick_until([&] { return !sentence("hand").empty(); }, 40));
  EXPECT_EQ(sentence("hand").back(), "hand\\spec2") << "the company answers the cabin's special request";
}

}  // namespace
}  // namespace talvorn::host
