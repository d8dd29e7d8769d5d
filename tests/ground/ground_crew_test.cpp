// The ground crews: the pushback crew's panel and its pushback with the stand-in tug, and the
// crew of a departure without pushback. The aircraft stands at a German gate (region 4).
#include <cmath>

#include "tests/ground/pushback_fixture.h"

namespace talvorn::host {
namespace {

// The crew sends the first three to move and steer the tug. kBrakeToggle flips the brake, and it
// is sent both by the crew and by the test in the pilot's place.
constexpr abi::u32 kTogglePushback = 0x103B3, kTailLeft = 0x10002, kTailRight = 0x10003, kBrakeToggle = 0x100D8;
// In the order in which left clicks step TAIL on from LEFT, with LEFT itself last. set_panel()
// works out its clicks from these values, so the order matters.
enum Tail { kRight, kStraight, kLeft };
// Elements of the pushback crew's panel.
constexpr int kLit = 1, kDistText = 2, kTailText = 3, kAngleText = 4;

class PushbackCrew : public Pushback {
 protected:
  std::string text(int element) const { return host.elements("mivra20")[element].text; }

  // Sets TAIL and ANGLE from their first-draw values (LEFT, 90) with the pilot's clicks.
  void set_panel(Tail tail, int angle) {
    // Clicks on from LEFT: kRight needs 1, kStraight 2 and kLeft (2 + 1) % 3 = 0. A panel already
    // clicked away from LEFT would end on another setting.
    for (int i = 0; i < (tail + 1) % 3; ++i) ASSERT_TRUE(click("mivra20", kTail));
    // Each right click takes 10 off, so 30 needs six. `angle` has to be a multiple of 10 from 0 to
    // 90: 25 would take seven clicks and end on 20.
    for (int a = 90; a > angle; a -= 10) ASSERT_TRUE(click("mivra20", kAngle, kRightClick));
    host.tick();
  }

  // GO AHEAD at `heading` with the brake set, then the brake released: the crew pushes. Runs
  // until the tug has stopped for the last time, and returns the updates of its six toggles.
  std::vector<std::uint64_t> push(double heading, Tail tail, int angle, double second = 10) {
    host.set_token(81, heading);
    host.set_token(323, 1.0);
    // The clock second decides with which toggle the crew makes its remark, so the fixed default
    // keeps the runs alike.
    host.set_token(5, second);
    host.tick();
    set_panel(tail, angle);
    // Marked after the panel clicks and before GO AHEAD, so that what the crew says and sends for
    // this push counts and nothing earlier does. Tests go on using `from` after push() returns.
    from = mark();
    EXPECT_TRUE(click("mivra20", kGoAhead));
    host.tick();
    host.key_event(kBrakeToggle);  // the pilot releases the brake
    // The result is not checked here: a push that stalls returns fewer than six updates, so
    // callers assert the size before they index.
    host.tick_until([&] { return toggles().size() == 6; }, 3000);
    return toggles();
  }
  // The toggles start and stop the tug in turn: 0 and 1 bound the straight push, 2 and 3 the turn,
  // 4 and 5 the final push. Differences between them are therefore durations in ticks.
  std::vector<std::uint64_t> toggles() const {
    std::vector<std::uint64_t> found;
    for (const Event& e : events_since(from, EventKind::KeyEvent))
      if (e.code == static_cast<int>(kTogglePushback)) found.push_back(e.update);
    return found;
  }

  std::size_t from = 0;
};

TEST_F(PushbackCrew, TheDisplaysShowTheSettingsAndTheClicksStepThem) {
  host.tick();
  EXPECT_EQ(text(kDistText), "14");
  EXPECT_EQ(text(kTailText), "LEFT");
  EXPECT_EQ(text(kAngleText), "90");

  std::vector<std::string> dist;
  // From 14, the fourteenth click reaches 0 (index 13) and the last two have nothing left to take
  // away. The update after each click lets the panel draw that value.
  for (int i = 0; i < 16; ++i) {
    click("mivra20", kDist);
    host.tick();
    dist.push_back(text(kDistText));
  }
  EXPECT_EQ(dist.front(), "13");
  EXPECT_EQ(dist[12], "1");
  EXPECT_EQ(dist[13], "0");
  EXPECT_EQ(dist.back(), "0") << "held at 0";
  click("mivra20", kDist, kRightClick);
  host.tick();
  EXPECT_EQ(text(kDistText), "1");

  std::vector<std::string> tail;
  // Left clicks go LEFT, RIGHT, STR, LEFT and right clicks go the other way round, so the fourth
  // click gives STR and the fifth RIGHT.
  for (const abi::u32 flags : {kLeftClick, kLeftClick, kLeftClick, kRightClick, kRightClick}) {
    click("mivra20", kTail, flags);
    host.tick();
    tail.push_back(text(kTailText));
  }
  EXPECT_EQ(tail, (std::vector<std::string>{"RIGHT", "STR", "LEFT", "STR", "RIGHT"}));
  click("mivra20", kTail, kRightClick);
  host.tick();
  EXPECT_EQ(text(kTailText), "LEFT") << "a right click on RIGHT wraps to LEFT";

  // The limit is applied after the draw: a step over the end is shown for one update and corrected
  // at the next.
  click("mivra20", kAngle);
  host.tick();
  EXPECT_EQ(text(kAngleText), "100") << "shown once";
  host.tick();
  EXPECT_EQ(text(kAngleText), "90") << "then held at 90";
  // With no update in between, the ten clicks add up unchecked: 90 - 100 = -10 is drawn first,
  // then 0.
  for (int i = 0; i < 10; ++i) click("mivra20", kAngle, kRightClick);
  host.tick();
  EXPECT_EQ(text(kAngleText), "-10");
  host.tick();
  EXPECT_EQ(text(kAngleText), "0");
}

TEST_F(PushbackCrew, DisplaysAndOverlayAreBrightWhileThePanelIsLit) {
  for (const int lit : {1, 0}) {
    host.aircraft().set(record::panel_lighting, lit);
    host.tick(2);
    const auto e = host.elements("mivra20");
    // The overlay disappears when the panel is unlit, while the three displays stay visible and
    // merely lose their brightness.
    EXPECT_EQ(e[kLit].hidden, lit == 0);
    for (const int d : {kDistText, kTailText, kAngleText}) {
      EXPECT_FALSE(e[d].hidden);
      EXPECT_EQ(e[d].bright, lit == 1) << d;
    }
  }
}

TEST_F(PushbackCrew, StandbyAndGoAheadWithTheBrakeReleased) {
  std::size_t start = mark();
  ASSERT_TRUE(click("mivra20", kStandbyCrew));
  EXPECT_EQ(said_since(start), std::vector<std::string>{"misc\\standby"});
  host.set_token(323, 0.0);
  host.tick();
  start = mark();
  // The phrase and the brake key are both expected from the click itself, before another update
  // runs. That key sets the released brake; the one sent further down is the pilot letting it go.
  ASSERT_TRUE(click("mivra20", kGoAhead));
  EXPECT_EQ(said_since(start), std::vector<std::string>{"startcrew\\de\\pb2"});
  EXPECT_EQ(count_keys(kBrakeToggle, start), 1) << "the crew asks for the brake first";
  EXPECT_FALSE(host.window_open(9800));
  host.tick(200);
  EXPECT_EQ(count_keys(kTogglePushback, start), 0) << "no push before the pilot releases the brake";
  host.key_event(kBrakeToggle);
  host.tick();
  EXPECT_EQ(count_said("startcrew\\de\\breleased", start), 1);
}

// The tug pushes straight for DIST + 162 ticks, turns the tail to the heading target, and
// pushes on for 190 ticks.
TEST_F(PushbackCrew, APushPerTailEndsOnTheTargetHeading) {
  struct Case {
    double heading;
    Tail tail;
    int angle;
    int target;
    abi::u32 swing;  // 0: none
  };
  // Tail right subtracts ANGLE and tail left adds it, modulo 360: 10 - 30 gives 340, 350 + 30
  // gives 20, and 330 + 30 gives 0, not 360. With STR the angle of 90 has no effect.
  const Case cases[] = {{10, kRight, 30, 340, kTailRight},
                        {350, kLeft, 30, 20, kTailLeft},
                        {330, kLeft, 30, 0, kTailLeft},
                        {123, kStraight, 90, 123, 0}};
  for (const Case& c : cases) {
    restart();
    const auto t = push(c.heading, c.tail, c.angle);
    ASSERT_EQ(t.size(), 6u) << c.heading;
    // DIST 14 is worth 252 ticks, 18 for each unit.
    EXPECT_EQ(t[1] - t[0], 252u + 162u) << "straight push, DIST at its first-draw value";
    EXPECT_EQ(t[2] - t[1], 15u) << "the turn call, 15 ticks from the tick the straight push ended";
    EXPECT_EQ(t[5] - t[4], 190u) << "the final push";
    // The cast drops the fraction: for the target 20, a heading from 20.0 to just under 21 passes.
    EXPECT_EQ(static_cast<int>(host.token(81)), c.target) << c.heading;
    EXPECT_EQ(count_keys(kTailLeft, from), c.swing == kTailLeft ? 1 : 0);
    EXPECT_EQ(count_keys(kTailRight, from), c.swing == kTailRight ? 1 : 0);
    const std::vector<std::string> said = said_since(from);
    EXPECT_EQ(std::count(said.begin(), said.end(), "startcrew\\tug"), 1);
    EXPECT_EQ(std::count(said.begin(), said.end(), "startcrew\\pb"), 4);
    if (c.tail == kStraight) {
      EXPECT_EQ(t[3] - t[2], 18u) << "STR: the turn ends as soon as it may";
    }
  }
}

TEST_F(PushbackCrew, DistMakesTheStraightPushLonger) {
  // Two steps up make 16, and 2 x 18 = 36 more ticks. push() keeps this DIST, since set_panel()
  // clicks just TAIL and ANGLE.
  click("mivra20", kDist, kRightClick);
  click("mivra20", kDist, kRightClick);
  const auto t = push(90, kLeft, 10);
  ASSERT_EQ(t.size(), 6u);
  EXPECT_EQ(t[1] - t[0], 252u + 36u + 162u);
}

// A turn whose target is passed between two updates, or during the first 18 ticks (ANGLE 0),
// still ends: the first tick past 18 with the heading less than half a circle beyond it.
TEST_F(PushbackCrew, ATurnThatPassesItsTargetEnds) {
  // With ANGLE 0 the target is the starting heading, 200, which the turn leaves behind at once. It
  // has to end at tick 18, a little below 200, and not go round to meet the target again.
  const auto t = push(200, kRight, 0);
  ASSERT_EQ(t.size(), 6u);
  EXPECT_EQ(t[3] - t[2], 18u);
  EXPECT_GT(host.token(81), 190.0) << "not a full circle";

  restart();
  // With the tug's behaviour off, the test moves the heading by hand and can jump over the target.
  host.set_behaviour("tug", false);
  host.set_token(81, 100);
  host.set_token(323, 1.0);
  host.tick();
  set_panel(kLeft, 30);  // target 130, the heading rising
  from = mark();
  click("mivra20", kGoAhead);
  host.tick();
  host.set_token(323, 0.0);
  // The third toggle begins the turn. The 30 updates after it go past the first 18, in which the
  // turn could not end anyway.
  ASSERT_TRUE(host.tick_until([&] { return toggles().size() == 3; }, 2000));
  host.tick(30);
  host.set_token(81, 129.5);  // short of it
  host.tick(2);
  EXPECT_EQ(toggles().size(), 3u);
  host.set_token(81, 133.2);  // past it in one update
  host.tick();
  EXPECT_EQ(toggles().size(), 4u);
}

TEST_F(PushbackCrew, TheDisconnectWaitsForTheBrakeAndTheEngines) {
  struct Case {
    Tail tail;
    double right_engine;  // token 644 during the push; the left (625) is off
    std::vector<std::string> said;  // the crew's last words, in order
  };
  // In these cases a running right engine brings uncouple and the upb8 words in place of pb8. STR
  // shares the wording of tail left, and the pin call comes with tail right.
  const Case cases[] = {
      {kRight, 0.0, {"startcrew\\de\\pb5", "startcrew\\de\\pb8right", "startcrew\\pin"}},
      {kLeft, 0.0, {"startcrew\\de\\pb5", "startcrew\\de\\pb8left"}},
      {kRight, 62.0, {"startcrew\\de\\pb5", "startcrew\\de\\uncouple", "startcrew\\de\\upb8right", "startcrew\\pin"}},
      {kStraight, 62.0, {"startcrew\\de\\pb5", "startcrew\\de\\uncouple", "startcrew\\de\\upb8left"}},
  };
  for (const Case& c : cases) {
    restart();
    // Switched off so that the test alone decides what the engine tokens 644 and 625 hold.
    host.set_behaviour("engines", false);
    host.set_token(644, c.right_engine);
    ASSERT_EQ(push(45, c.tail, 20).size(), 6u);
    // Words that belong to the last stop get 100 updates to come out before the mark, so the
    // silence measured next is that of a crew waiting for the brake.
    host.tick(100);
    const std::size_t waiting = mark();
    host.tick(200);
    EXPECT_EQ(said_since(waiting), std::vector<std::string>{}) << "the brake is released: the crew waits";
    host.key_event(kBrakeToggle);
    host.tick(400);
    if (c.right_engine != 0.0) {
      host.set_token(625, 62.0);  // the left engine comes up
      host.tick(1000);
    }
    std::vector<std::string> last;
    // Leaves out the words of the push itself and keeps those of the disconnect in spoken order.
    // The pb3 remark has to go too, because its place depends on the clock second.
    for (const std::string& s : said_since(from))
      if (s != "startcrew\\pb" && s != "startcrew\\tug" && s.find("\\pb3") == std::string::npos &&
          s.find("breleased") == std::string::npos && s.find("pb2") == std::string::npos)
        last.push_back(s);
    EXPECT_EQ(last, c.said) << c.tail << " " << c.right_engine;
  }
}

TEST_F(PushbackCrew, ThePinCallComes320TicksAfterTheDisconnect) {
  ASSERT_EQ(push(45, kRight, 20).size(), 6u);
  host.key_event(kBrakeToggle);
  host.tick(400);
  const std::uint64_t disconnect = said_at("startcrew\\de\\pb8right", from);
  // said_at() gives 0 for words that were not said. Without this check a missing disconnect would
  // make the next line look for the pin call at 320.
  ASSERT_NE(disconnect, 0u);
  EXPECT_EQ(said_at("startcrew\\pin", from), disconnect + 320);
}

TEST_F(PushbackCrew, TheRemarkComesOnceAtAMomentDrawnFromTheClockSecond) {
  struct Case {
    double second;
    int toggle;  // said with the n-th toggle of the tug (from 0)
  };
  // The second falls into three bands, and these are their edges: 19 still goes with toggle 1, 20
  // and 39 with toggle 2, and 40 with toggle 3.
  for (const Case c : {Case{19, 1}, Case{20, 2}, Case{39, 2}, Case{40, 3}}) {
    restart();
    const auto t = push(45, kLeft, 20, c.second);
    ASSERT_EQ(t.size(), 6u);
    EXPECT_EQ(said_at("startcrew\\de\\pb3", from), t[c.toggle]) << c.second;
    EXPECT_EQ(count_said("startcrew\\de\\pb3", from), 1);
  }
}

TEST_F(PushbackCrew, ASecondGoAheadRepeatsOnlyItsOwnActions) {
  ASSERT_EQ(push(45, kLeft, 20).size(), 6u);
  host.key_event(kBrakeToggle);
  host.tick(400);
  host.key_event(kBrakeToggle);  // released again
  host.tick();
  const std::size_t again = mark();
  ASSERT_TRUE(click("mivra20", kGoAhead));
  host.tick();
  host.key_event(kBrakeToggle);
  host.tick(1500);
  // The request for the brake is all that comes back: even after the brake is released there is no
  // breleased call, and 1500 updates bring no push.
  EXPECT_EQ(said_since(again), std::vector<std::string>{"startcrew\\de\\pb2"});
  EXPECT_EQ(count_keys(kTogglePushback, again), 0);
  EXPECT_FALSE(host.window_open(9800));
}

class DisconnectCrew : public Pushback {};

TEST_F(DisconnectCrew, GoAheadThenDisconnectAndAgain) {
  std::size_t start = mark();
  ASSERT_TRUE(click("mivra21", kDisconnect));
  host.tick(5);
  EXPECT_TRUE(said_since(start).empty()) << "DISCONNECT before GO AHEAD does nothing";
  ASSERT_TRUE(click("mivra21", kStandbyNoPush));
  EXPECT_EQ(said_since(start), std::vector<std::string>{"misc\\standby"});
  // Two rounds, because unlike the pushback crew this one starts afresh with GO AHEAD and gives
  // both calls again. click() reopens the window that the round before has closed.
  for (int round = 0; round < 2; ++round) {
    start = mark();
    ASSERT_TRUE(click("mivra21", kGoAheadNoPush));
    host.tick(3);
    ASSERT_TRUE(click("mivra21", kDisconnect));
    host.tick(3);
    EXPECT_EQ(said_since(start),
              (std::vector<std::string>{"startcrew\\de\\germannongate", "startcrew\\de\\germandisconnect"}));
    EXPECT_EQ(count_keys(kCloseWindowEvent, start), 1);
    EXPECT_FALSE(host.window_open(9900));
  }
}

}  // namespace
}  // namespace talvorn::host
