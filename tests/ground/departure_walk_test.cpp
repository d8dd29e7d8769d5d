// From START P/B at the gate to the rejected-takeoff briefing, flown as a pilot would with the
// stand-in aircraft reacting: the first officer's dialogue, the ground crew's pushback with the
// tug, both engines started during and after the push, the after-start checklist, the taxi,
// the control check, the review, the before-takeoff checklist and the cabin.
#include <set>

#include "tests/ground/pushback_fixture.h"

namespace talvorn::host {
namespace {

class DepartureWalk : public Pushback {
 protected:
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      host.tick();
      if (phases.empty() || phases.back() != var("mode")) phases.push_back(var("mode"));
    }
  }
  void quiet() {
    for (int i = 0; i < 3000 && host.sound().playing(host.now()); ++i) step();
  }
  void press_green() {
    quiet();
    host.set_variable("green", var("green") + 1);
    step();
  }
  bool until(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      step();
    }
    return done();
  }
  std::vector<int> phases;
};

TEST_F(DepartureWalk, FromTheGateToTheRejectedTakeoffBriefing) {
  // London: a British ground crew; heading 010, brake set, cabin announcements on.
  host.set_token(71, 51.47 / 360.0 * 40007000.0);
  host.set_token(72, -0.45 / 360.0 * 281474976710656.0);
  host.set_token(81, 10.0);
  host.set_token(323, 1.0);
  host.aircraft().set(kCabinAnnouncements, 1);
  host.set_variable("sid", 1);
  step();
  ASSERT_TRUE(press(kStartPushback));
  ASSERT_TRUE(until([&] { return host.window_open(33000); }, 1300)) << "the first officer asks";
  yes();
  step(100);
  host.aircraft().set(kSignalA, 1);  // the captain calls the ground
  ASSERT_TRUE(until([&] { return host.window_open(9800); }, 200));

  // Tail right by 30 degrees, GO AHEAD, brake released.
  click("mivra20", kTail);
  for (int i = 0; i < 6; ++i) click("mivra20", kAngle, kRightClick);
  step();
  ASSERT_TRUE(click("mivra20", kGoAhead));
  step();
  host.key_event(0x100D8);
  ASSERT_TRUE(until([&] { return count_said("startcrew\\uk\\breleased") == 1; }, 10));
  step(300);
  host.set_variable("red", 1);  // start the right engine during the push
  step();
  ASSERT_TRUE(until([&] { return count_keys(0x103B3) == 6; }, 2000)) << "the push ends";
  EXPECT_EQ(static_cast<int>(host.token(81)), 340) << "on the target heading";
  host.key_event(0x100D8);  // parking brake set at once: the crew need not ask (pb5)
  ASSERT_TRUE(until([&] { return count_said("startcrew\\uk\\uncouple") == 1; }, 100)) << "one engine only";

  press_green();  // the left engine
  ASSERT_TRUE(until([&] { return var("mode") == 32; }, 1500));
  ASSERT_TRUE(until([&] { return count_said("startcrew\\pin") == 1; }, 1500));
  for (int n = 2; n <= 7; ++n) press_green();
  ASSERT_EQ(var("mode"), 30);

  host.set_token(832, 20.0);  // taxiing
  press_green();              // flaps 15
  step(400);
  for (int n = 2; n <= 7; ++n) press_green();
  step(450);  // the sweep
  press_green();  // 8: the review
  for (int n = 9; n <= 13; ++n) press_green();
  step(300);
  press_green();  // 14: the cabin seated
  step(10);

  EXPECT_EQ(phases, (std::vector<int>{0, 31, 32, 33, 30, 71, 50, 60, 91, 70, 91}));
  EXPECT_EQ(var("cstate"), 1);
  EXPECT_EQ(host.token(784), 0.0);
  EXPECT_EQ(host.token(782), 0.0);

  const std::set<std::string> watched = {
      "misc\\pushready", "misc\\ok", "startcrew\\uk\\pb1", "startcrew\\uk\\pb2", "startcrew\\uk\\breleased",
      "startcrew\\tug", "se\\right", "startcrew\\uk\\uncouple", "se\\left",
      "startcrew\\uk\\upb8right", "startcrew\\pin", "as\\2", "as\\3", "as\\4off", "as\\5", "as\\6", "as\\clear",
      "tx\\f15", "misc\\taxifast", "pa\\taxi", "tx\\f15set", "tx\\rdycontrols", "tx\\rudderleft", "tx\\cent",
      "tx\\rudderright", "tx\\aileronright", "tx\\fright", "tx\\cent1", "tx\\fleft", "tx\\fup", "tx\\fdown",
      "toreview\\ksfo", "bt\\1", "bt\\2a15", "bt\\3", "bt\\4aon", "bt\\5", "fo\\cabinsecure", "misc\\cabinseat"};
  std::vector<std::string> said;
  for (const std::string& s : said_since(0))
    if (watched.count(s) && (said.empty() || said.back() != s || s == "tx\\cent" || s == "tx\\cent1"))
      said.push_back(s);
  EXPECT_EQ(said, (std::vector<std::string>{
                      "misc\\pushready", "misc\\ok", "startcrew\\uk\\pb1", "startcrew\\uk\\pb2",
                      "startcrew\\uk\\breleased", "startcrew\\tug", "se\\right", "startcrew\\uk\\uncouple", "se\\left", "startcrew\\uk\\upb8right", "startcrew\\pin", "as\\2",
                      "as\\3", "as\\4off", "as\\5", "as\\6", "as\\clear", "tx\\f15", "misc\\taxifast", "pa\\taxi",
                      "tx\\f15set", "tx\\rdycontrols", "tx\\rudderleft", "tx\\cent", "tx\\rudderright", "tx\\cent",
                      "tx\\aileronright", "tx\\fright", "tx\\cent1", "tx\\fleft", "tx\\cent1", "tx\\fup",
                      "tx\\cent1", "tx\\fdown", "tx\\cent1", "toreview\\ksfo", "bt\\1", "bt\\2a15", "bt\\3",
                      "bt\\4aon", "bt\\5", "fo\\cabinsecure", "misc\\cabinseat"}));
}

}  // namespace
}  // namespace talvorn::host
