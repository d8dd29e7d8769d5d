// The stand-in aircraft's behaviours: switched by name, and what each moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "host/aircraft_clock.h"
#include "host/aircraft_flightpath.h"
#include "host/host.h"

namespace talvorn::host {
namespace {

// The flap lever field of the aircraft record: offset 308, 8 bits.
int flap_lever(Host& host) {
  // Copied out with memcpy, since the record is raw bytes; the signed type keeps a negative lever
  // value negative when it widens to int.
  std::int8_t v;
  std::memcpy(&v, host.aircraft().record().data() + 308, 1);
  return v;
}

TEST(Aircraft, BehavioursAreSwitchedByName) {
  Host host;
  EXPECT_TRUE(host.behaviour_on("flaps"));
  EXPECT_TRUE(host.set_behaviour("flaps", false));
  EXPECT_FALSE(host.behaviour_on("flaps"));
  // The result tells whether the name is known, not the new state: switching flaps off above
  // returned true, an unknown name returns false.
  EXPECT_FALSE(host.set_behaviour("no such thing", false));
  // With the behaviour on, this event puts the lever at 2, as the next test shows, so a 0 here can
  // only come from the switch.
  host.key_event(0x1003F);
  EXPECT_EQ(flap_lever(host), 0) << "switched off, the lever stays";
}

TEST(Aircraft, FlapEventsMoveTheLever) {
  struct Case {
    unsigned event;
    int lever;
  };
  // Detents, then steps from 30 up to the stop and down again.
  const Case cases[] = {{0x1003F, 2}, {0x1003D, 1}, {0x10041, 3}, {0x10043, 6}, {0x1003B, 0}, {0x100DF, 0},
                        {0x100DE, 1}, {0x100DE, 2}, {0x10043, 6}, {0x100DE, 6}, {0x100DF, 5}};
  // One host serves all cases, so each expected lever depends on the steps before it: 0x100DE
  // gives 1 from 0, then 2 from 1, and stays at 6 once the lever is there. Reordering the table
  // changes the right answers.
  Host host;
  for (const auto& c : cases) {
    host.key_event(c.event);
    EXPECT_EQ(flap_lever(host), c.lever) << std::hex << c.event;
  }
  // The events that left the lever where it was, at 0 and at 6, count too, so all 11 are expected.
  EXPECT_EQ(host.events(EventKind::KeyEvent).size(), std::size(cases)) << "each recorded";
}

TEST(Aircraft, TheParkingBrakeToggleSetsAReleasedBrakeAndReleasesASetOne) {
  Host host;
  // The 0.5 case shows that a partly set brake counts as set: it goes to 0.0, not up to 1.0.
  for (const double before : {0.0, 1.0, 0.5}) {
    host.set_token(323, before);
    host.key_event(0x100D8);
    EXPECT_EQ(host.token(323), before != 0.0 ? 0.0 : 1.0) << before;
  }
}

TEST(Aircraft, TheFirstOfficersSwitchesReadBackInTheRecord) {
  Host host;
  AircraftBehaviour& anti_ice = *host.behaviour("anti-ice");
  AircraftBehaviour& belts = *host.behaviour("seat-belt sign");
  AircraftBehaviour& raw_data = *host.behaviour("raw data");
  const auto field = [&](unsigned offset) {
    std::int32_t v;
    std::memcpy(&v, host.aircraft().record().data() + offset, 4);
    return v;
  };
  anti_ice.command(host, 254, 1);
  EXPECT_EQ(field(496), 1) << "wing anti-ice";
  anti_ice.command(host, 254, 0);
  EXPECT_EQ(field(496), 0);
  // Engine anti-ice: field 500 follows once both engines' switches agree.
  const std::pair<int, int> engine_steps[] = {{256, 1}, {255, 1}, {256, 0}, {255, 0}};
  // Traced: 256 on alone leaves 0, 255 on as well gives 1, 256 off again makes them disagree and
  // the 1 stays, 255 off gives 0.
  const int expected_500[] = {0, 1, 1, 0};
  for (std::size_t i = 0; i < std::size(engine_steps); ++i) {
    anti_ice.command(host, engine_steps[i].first, engine_steps[i].second);
    EXPECT_EQ(field(500), expected_500[i]) << i;
  }
  for (const int selector : {2, 1, 0}) {
    belts.command(host, 512, selector);
    EXPECT_EQ(field(324), selector);
  }
  // The zero beforehand shows that the 128 comes from the command below.
  EXPECT_EQ(host.token(46), 0.0);
  raw_data.command(host, 74, 1);
  EXPECT_EQ(host.token(46), 128.0) << "the raw-data display lights";
}

TEST(Aircraft, TheAutopilotEngagesOnlyWhileOff) {
  Host host;
  AircraftBehaviour* autopilot = host.behaviour("autopilot");
  ASSERT_NE(autopilot, nullptr);
  for (const int before : {0, 1, 2, 3}) {
    // The state is written straight into the record, so each starting value is tried without
    // having to be reached by commands. Command 3 is checked first, because command 2 turns state
    // 0 into 2; states 1, 2 and 3 must survive both.
    host.aircraft().set(record::autopilot_state, before);
    autopilot->command(host, 3, 1);
    EXPECT_EQ(host.aircraft().get(record::autopilot_state), before) << "another command";
    autopilot->command(host, 2, 1);
    EXPECT_EQ(host.aircraft().get(record::autopilot_state), before == 0 ? 2 : before) << before;
  }
}

TEST(Aircraft, TheTugPushesStraightAndSwingsTheTailOnlyWhilePushing) {
  Host host;
  // A heading close to north lets the tail-right turn below cross zero within a few seconds of
  // ticks.
  host.set_token(81, 10.0);
  host.key_event(0x10002);  // a door select: no push, nothing moves
  host.tick(4);
  EXPECT_EQ(host.token(81), 10.0);
  EXPECT_EQ(host.token(832), 0.0);

  // The same event starts and stops the push, so the calls in this test must keep their order:
  // start, stop, start.
  host.key_event(0x103B3);  // push, straight
  host.tick(4);
  EXPECT_GT(host.token(832), 0.0);
  EXPECT_LT(2 * host.token(832), 35.0) << "a walking pace, no fast-taxi warning";
  EXPECT_EQ(host.token(81), 10.0);

  host.key_event(0x10003);  // tail right: the heading falls, below a degree per update
  host.tick(1);
  const double after_one = host.token(81);
  EXPECT_LT(after_one, 10.0);
  EXPECT_GT(after_one, 9.0);
  // With the single tick before it that makes 81 ticks; from 10 degrees, ending between 300 and
  // 360 means a fall of more than 10 and less than 70.
  host.tick(80);  // through north: wrapped into [0, 360)
  EXPECT_GT(host.token(81), 300.0);
  EXPECT_LT(host.token(81), 360.0);

  host.key_event(0x103B3);  // stop
  // Read after the stop event but before any tick, so a turn that went on after the stop would
  // show up as a difference.
  const double stopped_at = host.token(81);
  host.tick(4);
  EXPECT_EQ(host.token(832), 0.0);
  EXPECT_EQ(host.token(81), stopped_at);

  // The tail-right order of the earlier push must not carry over, hence the unchanged heading
  // after four ticks.
  host.key_event(0x103B3);  // a new push starts straight again
  host.tick(4);
  EXPECT_EQ(host.token(81), stopped_at);
  // The event that was a door select at the top of the test steers now, because a push is under
  // way.
  host.key_event(0x10002);  // tail left: the heading rises, wrapping past 360
  host.tick(200);
  EXPECT_LT(host.token(81), 60.0);
}

TEST(Aircraft, TheYokeStepsWithinFullTravelAndCentresOnlyOnItsCentreEvents) {
  Host host;
  // Ten events further down move the yoke by 0.2, so a step is 0.02; sixty of them would add up to
  // 1.2 without the limit.
  for (int i = 0; i < 60; ++i) host.key_event(0x1004D);
  EXPECT_DOUBLE_EQ(host.token(784), 1.0) << "held at full travel";
  host.tick(10);
  EXPECT_DOUBLE_EQ(host.token(784), 1.0) << "no self-centring";
  for (int i = 0; i < 10; ++i) host.key_event(0x1004B);
  EXPECT_NEAR(host.token(784), 0.8, 1e-9);
  // Five steps of 0.02 the negative way. The comparison is a near one because 0.02 has no exact
  // binary value and the error adds up.
  for (int i = 0; i < 5; ++i) host.key_event(0x10093);
  EXPECT_NEAR(host.token(782), -0.1, 1e-9);
  host.key_event(0x10096);
  EXPECT_EQ(host.token(784), 0.0);
  EXPECT_NEAR(host.token(782), -0.1, 1e-9) << "the aileron centre leaves the elevator";
  host.key_event(0x10094);
  host.key_event(0x1009E);
  EXPECT_EQ(host.token(782), 0.0);
}

// The field the flight management computer sets once takeoff thrust is set: offset 796, 32 bits.
std::int32_t thrust_set(Host& host) {
  std::int32_t v;
  std::memcpy(&v, host.aircraft().record().data() + 796, 4);
  return v;
}

TEST(Aircraft, TheThrustLeversAdvanceByAThousandAndTogaSetsFullThrust) {
  Host host;
  // 14500 plus 1000 is 15500; the next step would give 16500 and is held at 16384.
  host.set_token(128, 14500);
  host.key_event(0x10040);
  EXPECT_EQ(host.token(128), 15500);
  host.key_event(0x10040);
  EXPECT_EQ(host.token(128), 16384) << "no further than full";
  // Pulled back from full so that the TO/GA press has something to change.
  host.set_token(128, 6000);
  host.behaviour("thrust")->command(host, 177, 0);
  EXPECT_EQ(host.token(128), 6000) << "TO/GA with value 0 is not pressed";
  host.behaviour("thrust")->command(host, 177, 1);
  EXPECT_EQ(host.token(128), 16384);
  // 35 ticks and then one more make 36, which is two seconds at 18 ticks a second, counted from
  // the press above.
  host.tick(35);
  EXPECT_EQ(thrust_set(host), 0);
  host.tick();
  EXPECT_EQ(thrust_set(host), 1) << "two seconds after TO/GA";
}

TEST(Aircraft, TheFlightPathMovesInStraightLinesAboveTheElevation) {
  Host host;
  auto* path = dynamic_cast<FlightPath*>(host.behaviour("flightpath"));
  ASSERT_NE(path, nullptr);
  host.set_token(60, 1);
  // The path takes this altitude as the ground elevation, and the climb below starts from it: 13
  // plus 40 is 53.
  host.set_token(74, 13);
  host.tick(10);
  EXPECT_EQ(host.token(61), 0) << "idle, it writes nothing";
  path->fly_speed(160, 2.5);
  host.tick(18);
  EXPECT_DOUBLE_EQ(host.token(61), 2.5);
  EXPECT_EQ(host.token(60), 1) << "on the ground at the elevation it found";
  EXPECT_EQ(host.token(614), 0);
  host.set_token(61, 150);  // set by the scenario: the path moves on from there
  // From 150 to 160 at 2.5 a second takes four seconds, or 72 ticks; the extra tick would show an
  // overshoot.
  host.tick(18 * 4 + 1);
  EXPECT_DOUBLE_EQ(host.token(61), 160) << "the target is reached exactly, not passed";
  path->fly_altitude(5000, 2400);  // 40 ft a second
  host.tick(18);
  EXPECT_DOUBLE_EQ(host.token(74), 53);
  // Token 614 holds the climb rate in metres per second, while the path is given feet per minute.
  EXPECT_DOUBLE_EQ(host.token(614), 40 * 0.3048);
  EXPECT_EQ(host.token(60), 0);
  path->set_elevation(40);
  path->fly_altitude(0, 6000);  // down to the ground, and no lower
  // At 100 ft a second, one second from 53 would end at -47; the elevation of 40 stops the
  // descent, not the target of 0.
  host.tick(18);
  EXPECT_DOUBLE_EQ(host.token(74), 40);
  EXPECT_EQ(host.token(614), 0);
  EXPECT_EQ(host.token(60), 1);
  host.set_token(74, 700);
  host.tick(5);
  EXPECT_EQ(host.token(74), 700) << "once there it stops writing";
  EXPECT_TRUE(host.set_behaviour("flightpath", false));
}

TEST(Aircraft, TheScaleSettingReadsBackWithoutDriftAndMovesTheKnob) {
  Host host;
  for (const int setting : {-17000, -16383, -300, -1, 0, 1, 299, 300, 8191, 16383, 17000}) {
    // Negative settings travel as unsigned values, -1 as 0xFFFFFFFF, and must be read back as
    // signed.
    host.key_event(0x10502, static_cast<abi::u32>(setting));
    // Truncation is unforgiving: a product a hair under 299 would read back as 298. The settings
    // beyond 16383 must come back whole too, although the knob stops at 1.
    EXPECT_EQ(static_cast<int>(std::trunc(host.token(615) * 300)), setting) << "token 615 gives it back";
    const double knob = std::clamp(setting / 16383.0, -1.0, 1.0);
    EXPECT_DOUBLE_EQ(host.token(951), knob) << setting;
  }
  host.key_event(0x10500);
  EXPECT_EQ(host.token(615), 0);
  EXPECT_EQ(host.token(951), 0) << "centred";
}

TEST(Aircraft, TheLocalClockRunsWithSimulatedTimeUntilATokenIsSetOtherwise) {
  Host host;
  auto* clock = dynamic_cast<Clock*>(host.behaviour("clock"));
  ASSERT_NE(clock, nullptr);
  host.tick(5);
  EXPECT_EQ(host.token(5), 0) << "not set, the clock leaves the tokens alone";
  // Setting the clock writes the three tokens at once, without waiting for a tick.
  clock->set(host, 23, 59, 58);
  EXPECT_EQ(host.token(3), 23);
  EXPECT_EQ(host.token(4), 59);
  EXPECT_EQ(host.token(5), 58);
  host.tick(17);
  EXPECT_EQ(host.token(5), 58) << "whole seconds";
  host.tick();
  EXPECT_EQ(host.token(5), 59);
  host.tick(18);
  EXPECT_EQ(host.token(3), 0) << "past midnight";
  EXPECT_EQ(host.token(4), 0);
  EXPECT_EQ(host.token(5), 0);
  // A half second is a value the clock, which writes whole seconds, would not produce itself.
  host.set_token(5, 30.5);
  host.tick(36);
  EXPECT_EQ(host.token(5), 30.5) << "a second set by the test is the test's";
  EXPECT_EQ(host.token(4), 0);
  // 1080 ticks are 60 seconds; with the two seconds already run since midnight the clock stands at
  // 62, so the minute becomes 1 even though the seconds token is no longer followed.
  host.tick(18 * 60);
  EXPECT_EQ(host.token(4), 1) << "the minutes run on";
}

}  // namespace
}  // namespace talvorn::host
