// On the ground: touchdown, rollout calls, the after-landing flow, the flaps and the trim, the
// taxi-speed watch, the APU, the shutdown, the secure checklist and the post-flight remark.
#include "tests/arrival/arrival_fixture.h"

namespace talvorn::host {
namespace {

class Ground : public Arrival {
 protected:
  // Over the threshold at 140 kt in APPROACH, the terrain at the destination, then touchdown.
  void touch_down() {
    terrain(kElevation);
    set("mode", 15000);
    host.set_token(61, 140);
    host.set_token(74, kElevation + 30);
    host.tick();
    host.set_token(74, kElevation);
    host.tick();
  }
  // Slows down from 140 kt, 1 kt an update, to `knots`.
  void slow_to(double knots) {
    for (double v = host.token(61); v > knots;) {
      v = std::max(knots, v - 1);
      host.set_token(61, v);
      host.tick();
    }
  }
  // Off the runway below 30 kt; the after-landing flow begins.
  void turn_off() {
    host.set_token(325, 1);  // on the runway
    touch_down();
    slow_to(20);
    host.set_token(325, 0);
    host.tick();
    turned_off_ = host.now();
  }
  std::uint64_t turned_off_ = 0;
};

TEST_F(Ground, TouchdownOnceAndTheRolloutCalls) {
  host.aircraft().set(record::autobrake, 4);
  set("mode", 15000);
  host.set_token(614, 100);
  host.tick();  // armed above 50 ft
  host.set_token(128, 1);
  set("green", 5);
  touch_down();
  EXPECT_EQ(var("mode"), 20000);
  host.tick();
  EXPECT_EQ(var("green"), 0);
  host.aircraft().set(record::autobrake, 2);  // disarmed by the pilot's braking
  const auto from = mark();
  slow_to(50);
  EXPECT_EQ(phrases_since(from), (std::vector<std::string>{"ldg\\manbrakes", "ldg\\spoil", "ldg\\reverse", "ldg\\80",
                                                        "ldg\\60"}));
  // A touch-and-go: no second touchdown in this load.
  host.set_token(74, kElevation + 500);
  set("mode", 15000);
  host.tick(3);
  host.set_token(74, kElevation);
  host.tick(3);
  EXPECT_EQ(var("mode"), 15000);
}

TEST_F(Ground, NoReverseCallWhileTheReversersAreInUseOrTheLeversBack) {
  host.set_token(128, 0);
  host.set_token(326, 1);
  touch_down();
  slow_to(90);
  EXPECT_EQ(count_said("ldg\\reverse"), 0);
  EXPECT_EQ(count_said("ldg\\spoil"), 0);
}

TEST_F(Ground, TheAfterLandingFlowRowByRow) {
  host.aircraft().set(record::cabin_announcements, 1);
  host.set_token(783, 0);
  turn_off();
  EXPECT_EQ(var("mode"), 25000);
  const auto from = mark();
  host.tick(720);
  const auto t0 = turned_off_;
  EXPECT_EQ(var("pils"), 1);
  struct Row {
    int code, value;
    std::uint64_t after;
  };
  const Row rows[] = {{180, 0, 81}, {191, 0, 111}, {500, 1, 231}, {315, 2, 261}, {5, 0, 291}, {25, 0, 311},
                      {4, 0, 331},  {43, 0, 361},  {44, 0, 361},  {6, 0, 391},   {35, 0, 411}, {202, 1, 431}};
  for (const Row& r : rows) EXPECT_EQ(sent_at(r.code, from), t0 + r.after) << r.code;
  EXPECT_EQ(count_sent(202, from), 2);
  EXPECT_EQ(count_keys(kFlapsUpOne, from), 6);
  EXPECT_EQ(key_at(kFlapsUpOne, from), t0 + 141);
  EXPECT_EQ(said_at("pa\\taxigate", from), t0 + 711);
}

TEST_F(Ground, AContaminatedRunwayKeepsFlaps20AndTheRemarkIsTheFlapOne) {
  for (int i = 0; i < 4; ++i) click(kRunwayValue);
  host.tick();
  ASSERT_EQ(text(kRunwayText), "CONT -F20");
  turn_off();
  const auto from = mark();
  host.tick(200);
  EXPECT_EQ(count_keys(kFlapsUpOne, from), 2);
  EXPECT_EQ(key_at(kFlapsUpOne, from), turned_off_ + 141);
  // The APU, the secure checklist and the remark on the flaps.
  for (int i = 1; i <= 8; ++i) {
    green();
    host.tick(60);
  }
  host.tick(600);
  EXPECT_EQ(count_said("engf\\flap1", from), 1);
  EXPECT_EQ(count_said("engf\\how", from), 0);
}

// Without cabin announcements the last row of the flow finds none and the flow ends: switched
// on later, at the gate, they bring no "taxi to gate".
TEST_F(Ground, WithoutAnnouncementsTheFlowEndsAtItsLastRow) {
  host.aircraft().set(record::cabin_announcements, 0);
  turn_off();
  host.tick(720);
  host.aircraft().set(record::cabin_announcements, 1);
  host.tick(300);
  EXPECT_EQ(count_said("pa\\taxigate"), 0);
}

TEST_F(Ground, TheTrimRunsTowardZeroEvery16Ticks) {
  host.set_token(783, 0.003);
  turn_off();
  const auto from = mark();
  host.tick(300);
  const auto keys = events_since(from, EventKind::KeyEvent);
  std::vector<std::uint64_t> trims;
  for (const Event& e : keys)
    if (static_cast<abi::u32>(e.code) == kTrimDown) trims.push_back(e.update);
  ASSERT_EQ(trims.size(), 3u);
  EXPECT_EQ(trims[0], turned_off_ + 201 + 15);
  EXPECT_EQ(trims[1] - trims[0], 16u);
  EXPECT_EQ(host.token(783), 0);
  restart();
  host.set_token(783, -0.5);
  turn_off();
  host.tick(300);
  EXPECT_EQ(count_keys(kTrimDown), 0) << "a trim at or below 0 stops the run without an event";
}

TEST_F(Ground, TheTaxiSpeedWatchFrom641TicksOnce) {
  turn_off();
  host.set_token(832, 20);
  host.tick(630);
  EXPECT_EQ(count_said("misc\\taxifast"), 0);
  host.tick(100);
  EXPECT_EQ(count_said("misc\\taxifast"), 1);
  host.set_token(832, 5);
  host.tick(60);
  host.set_token(832, 20);
  host.tick(60);
  EXPECT_EQ(count_said("misc\\taxifast"), 1);
}

TEST_F(Ground, TheShutdownNeedsTheEnginesOffAndNotTheApu) {
  turn_off();
  host.tick(720);
  const auto from = mark();
  host.aircraft().set(record::state_644, 0);
  host.tick();
  const auto start = host.now();
  host.tick(520);
  EXPECT_EQ(var("mode"), 25000) << "no APU call made";
  struct Row {
    int code;
    std::uint64_t after;
  };
  const Row rows[] = {{34, 31},  {279, 51},  {276, 71},  {280, 91},  {277, 111}, {281, 131}, {306, 151},
                      {305, 171}, {308, 191}, {307, 211}, {309, 231}, {310, 251}, {512, 271}, {357, 301},
                      {359, 321}, {255, 341}, {256, 361}, {254, 381}};
  for (const Row& r : rows) EXPECT_EQ(sent_at(r.code, from), start + r.after) << r.code;
  EXPECT_EQ(key_at(0x10487, from), start + 111);
  EXPECT_EQ(var("cstate"), 0);
  EXPECT_EQ(count_keys(0x10355, from), 3);
  EXPECT_EQ(key_at(0x10003, from), start + 471);
  EXPECT_EQ(key_at(0x10004, from), start + 501);
}

TEST_F(Ground, TheApuAndTheSecureChecklistToTheNextFlight) {
  turn_off();
  host.tick(20);
  const auto from = mark();
  green();  // 1: APU
  EXPECT_EQ(var("mode"), 40000);
  host.tick(100);
  EXPECT_EQ(sent_at(45, from), said_at("afterldg\\apurun", from) + 81);
  // Line 6 with the engines still running, then line 7 and the remark.
  for (int i = 2; i <= 8; ++i) {
    green();
    host.tick(60);
  }
  std::vector<std::string> lines;
  for (const std::string& s : phrases_since(from))
    if (s.rfind("secure\\", 0) == 0 || s == "new\\5") lines.push_back(s);
  EXPECT_EQ(lines, (std::vector<std::string>{"secure\\s1", "secure\\s2", "secure\\s3", "secure\\s4", "secure\\s5",
                                             "new\\5", "secure\\s7"}));
  const auto last = said_at("secure\\s7", from);
  host.tick(600);
  EXPECT_EQ(said_at("engf\\how", from), last + 540);
  EXPECT_TRUE(host.window_open(32000) || key_at(kOpenWindow, from) == last + 560);
  EXPECT_EQ(key_at(kOpenWindow, from), last + 560);
}

TEST_F(Ground, TheSecureLinesWaitForEachOther) {
  turn_off();
  green();
  host.tick(60);
  set("green", 3);
  host.tick(60);
  EXPECT_EQ(count_said("secure\\s2"), 0) << "line 2 needs line 1";
  host.aircraft().set(record::state_644, 0);
  for (int i = 2; i <= 7; ++i) {
    set("green", i);
    host.tick(60);
  }
  EXPECT_EQ(count_said("secure\\s6"), 1);
}

}  // namespace
}  // namespace talvorn::host
