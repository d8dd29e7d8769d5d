// The go-around: detection, the first officer's calls and actions, the retraction and checklist
// paced by the captain (the green count, or token 615 for the reduced crew), the rearm and the
// hand-back phase 87000.
#include "tests/arrival/arrival_fixture.h"

namespace talvorn::host {
namespace {

class GoAround : public Arrival {
 protected:
  // Briefed and configured, then TO/GA at 700 ft.
  void go_around_at_minimums() {
    into_descent();
    brief();
    for (int i = 9; i <= 12; ++i) {
      green();
      host.tick(80);
    }
    descend_to(700);
    from_ = mark();
    host.aircraft().set(record::autoflight_mode, 7);
    host.tick();
    detected_ = host.now();
  }
  // The missed approach to the rearm: positive climb and gear up, then the captain's steps.
  void fly_missed_approach() {
    host.tick(200);
    for (int step = 10; step <= 70; step += 10) {
      go_around_step(step);
      host.tick(120);
    }
    go_around_step(0);
    host.tick(3);
  }
  std::size_t from_ = 0;
  std::uint64_t detected_ = 0;
};

TEST_F(GoAround, TheCallsAndActions) {
  host.aircraft().set(record::vref, 140);
  go_around_at_minimums();
  EXPECT_EQ(said_at("gor\\g1", from_), detected_);
  EXPECT_EQ(var("mode"), 81000);
  host.tick(200);
  EXPECT_EQ(said_at("gor\\g1f", from_), detected_ + 81);
  EXPECT_EQ(count_keys(kFlapsUpOne, from_), 2);
  EXPECT_EQ(said_at("to\\posclimbfo", from_), detected_ + 161);
  EXPECT_EQ(said_at("to\\gearupfo", from_), detected_ + 196);
  EXPECT_EQ(key_at(kGearUp, from_), detected_ + 196);
  EXPECT_EQ(var("mode"), 82000);
  EXPECT_EQ(host.token(331), 0);
  host.tick(300);
  EXPECT_EQ(sent_at(75, from_), detected_ + 196 + 301);
  // The speed read when it is sent.
  go_around_step(10);
  const auto speed_call = host.now();
  host.aircraft().set(record::vref, 150);
  host.tick(120);
  EXPECT_EQ(said_at("gor\\v80", from_), speed_call);
  const auto speed = events_since(from_, EventKind::Command);
  bool found = false;
  for (const Event& e : speed)
    if (e.code == 24) {
      found = true;
      EXPECT_EQ(e.value, 230);
      EXPECT_EQ(e.update, speed_call + 21);
    }
  EXPECT_TRUE(found);
  EXPECT_EQ(sent_at(83, from_), speed_call + 61);
  EXPECT_EQ(sent_at(507, from_), speed_call + 101);
}

TEST_F(GoAround, AStrayGreenPressHoldsTheGearUpCall) {
  go_around_at_minimums();
  host.tick(100);
  if (kReduced) {
    host.set_token(615, 10);
  } else {
    green();
  }
  host.tick(200);
  EXPECT_EQ(count_said("to\\posclimbfo", from_), 0);
  EXPECT_EQ(var("mode"), 81000);
  go_around_step(0);
  host.tick(40);
  EXPECT_EQ(count_said("to\\posclimbfo", from_), 1);
  EXPECT_EQ(count_said("to\\gearupfo", from_), 1);
  EXPECT_EQ(var("mode"), 82000);
}

TEST_F(GoAround, RetractionInOrderAndTheRearm) {
  go_around_at_minimums();
  host.tick(200);
  go_around_step(30);  // flaps 1 before flaps 5: nothing
  host.tick(60);
  go_around_step(40);
  host.tick(60);
  EXPECT_EQ(count_said("to\\flap1ca", from_) + count_said("to\\flapinca", from_), 0);
  go_around_step(0);
  host.tick(2);
  fly_missed_approach();
  EXPECT_EQ(phrases_since(from_).size() > 0, true);
  std::vector<std::string> calls;
  for (const std::string& s : phrases_since(from_))
    if (s.rfind("to\\", 0) == 0) calls.push_back(s);
  EXPECT_EQ(calls, (std::vector<std::string>{"to\\posclimbfo", "to\\gearupfo", "to\\flap5ca", "to\\flap5runfo",
                                             "to\\flap1ca", "to\\flap1runfo", "to\\flapinca", "to\\flapinrunfo",
                                             "to\\atoca1", "to\\atoca2", "to\\atoca3a"}));
  EXPECT_EQ(host.aircraft().get(record::flap_detent), 0);
  EXPECT_EQ(var("mode"), 20000) << "rearmed";
}

TEST_F(GoAround, TheSecondApproachIsBriefedFromNewValues) {
  go_around_at_minimums();
  fly_missed_approach();
  ASSERT_EQ(var("mode"), 20000);
  host.aircraft().set(record::autoflight_mode, 0);
  host.set_token(75, 998);
  host.aircraft().set(record::vref, 95);
  host.set_token(74, 3000);
  host.tick(3);
  set("green", 0);
  host.tick(2);
  const auto from = mark();
  brief();
  EXPECT_EQ(count_said("app\\ap1", from), 1);
  EXPECT_EQ(sentence("alt"), (std::vector<std::string>{"app\\9", "app\\9", "app\\8", "app\\setxchecked"}));
  EXPECT_EQ(sentence("vref").at(1), "app\\9");
  // A second go-around is not detected before flaps 1 of the next approach.
  host.aircraft().set(record::autoflight_mode, 7);
  host.tick(5);
  EXPECT_EQ(count_said("gor\\g1", from), 0);
  host.aircraft().set(record::autoflight_mode, 0);
  green();  // 9: flaps 1
  host.tick(60);
  host.aircraft().set(record::autoflight_mode, 7);
  host.tick(2);
  EXPECT_EQ(count_said("gor\\g1", from), 1);
}

// The captain calls the retraction and reads the checklist at once: the flap moves and the speed
// items the first officer has begun outlive the rearm.
TEST_F(GoAround, MovesAndSpeedItemsUnderWayRunToTheirEndAfterTheRearm) {
  constexpr abi::u32 kFlapsUp = 0x1003B;
  go_around_at_minimums();
  host.tick(200);
  ASSERT_EQ(var("mode"), 82000);
  go_around_step(10);
  const auto speed_call = host.now();
  go_around_step(20);
  const auto flap5_call = host.now();
  go_around_step(30);
  go_around_step(40);
  const auto flaps_up_call = host.now();
  for (int step = 50; step <= 70; step += 10) go_around_step(step);
  go_around_step(0);
  host.tick();
  ASSERT_EQ(var("mode"), 20000) << "rearmed";
  ASSERT_LT(host.now(), speed_call + 61);
  host.tick(120);
  EXPECT_EQ(sent_at(83, from_), speed_call + 61);
  EXPECT_EQ(sent_at(507, from_), speed_call + 101);
  EXPECT_EQ(key_at(kFlaps5, from_), flap5_call + 41);
  EXPECT_EQ(key_at(kFlapsUp, from_), flaps_up_call + 41);
  EXPECT_EQ(count_said("to\\flapinrunfo", from_), 1);
  EXPECT_EQ(host.aircraft().get(record::flap_detent), 0);
}

// `green` is cleared once between 41 and 59 ft of radio altitude on each approach.
TEST_F(GoAround, GreenIsClearedLowOnceOnEachApproach) {
  // Through 50 ft with the count at 2, twice: the count after each.
  auto through_50_feet = [&] {
    std::vector<int> counts;
    for (int pass = 0; pass < 2; ++pass) {
      set("green", 2);
      host.set_token(614, 50 / 3.28);
      host.tick(3);
      counts.push_back(var("green"));
      host.set_token(614, 2000 / 3.28);
      host.tick();
    }
    return counts;
  };
  go_around_at_minimums();
  host.aircraft().set(record::autoflight_mode, 0);
  fly_missed_approach();
  ASSERT_EQ(var("mode"), 20000) << "rearmed without having passed 59 ft";
  EXPECT_EQ(through_50_feet(), (std::vector<int>{0, 2})) << "on the second approach";
  restart();
  into_descent();
  set("mode", 15000);
  EXPECT_EQ(through_50_feet(), (std::vector<int>{0, 2})) << "on a first approach";
}

// A go-around after the wheels touched: the rearm forgets the touchdown, so the next one is the
// landing, with its rollout calls and the after-landing flow.
TEST_F(GoAround, AfterATouchAndGoTheNextTouchdownIsTheLanding) {
  into_descent();
  brief();
  for (int i = 9; i <= 12; ++i) {
    green();
    host.tick(80);
  }
  terrain(kElevation);
  descend_to(kElevation);
  host.tick();
  ASSERT_EQ(var("mode"), 20000) << "the wheels touched";
  host.set_token(74, kElevation + 300);
  host.aircraft().set(record::autoflight_mode, 7);
  host.tick();
  ASSERT_EQ(var("mode"), 81000);
  fly_missed_approach();
  ASSERT_EQ(var("mode"), 20000) << "rearmed";
  host.aircraft().set(record::autoflight_mode, 0);
  set("green", 0);
  host.tick(2);
  green_to(9);  // flaps 1 of the second approach
  host.tick(60);
  ASSERT_EQ(var("mode"), 15000);
  const auto from = mark();
  host.set_token(61, 140);
  host.set_token(325, 1);
  descend_to(kElevation);
  host.tick();
  EXPECT_EQ(var("mode"), 20000) << "the landing";
  for (double knots = 140; knots >= 20; knots -= 1) {
    host.set_token(61, knots);
    host.tick();
  }
  EXPECT_EQ(count_said("ldg\\80", from), 1);
  EXPECT_EQ(count_said("ldg\\60", from), 1);
  host.set_token(325, 0);
  host.tick(2);
  EXPECT_EQ(var("mode"), 25000) << "off the runway, the after-landing flow";
}

TEST_F(GoAround, NotDetectedOnAMonitoredApproachOrTaxiingIn) {
  for (int c = 0; c < 2; ++c) {
    into_descent();
    if (c == 0) set("approachtype", 3);
    if (c == 1) set("mode", 25000);
    host.aircraft().set(record::autoflight_mode, 7);
    host.tick(5);
    EXPECT_EQ(count_said("gor\\g1"), 0) << c;
    restart();
  }
}

// The first officer's module hands the flight back in 87000: `green` is cleared, then the rearm.
TEST_F(GoAround, HandBackPhase) {
  into_descent();
  brief();
  set("green", 3);
  set("mode", 87000);
  host.tick(1);
  if (kReduced) host.set_token(615, 0);
  host.tick(4);
  EXPECT_EQ(var("green"), 0);
  EXPECT_EQ(var("mode"), 20000);
  const auto from = mark();
  green();
  host.tick(40);
  EXPECT_EQ(count_said("app\\ap1", from), 1) << "the briefing is rearmed";
}

}  // namespace
}  // namespace talvorn::host
