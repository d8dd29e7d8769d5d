// The landing configuration on green, the seat-belt cycle, the fix check, the minimums calls
// and the deviation calls.
#include "tests/arrival/arrival_fixture.h"

namespace talvorn::host {
namespace {

using Landing = Arrival;

// Each press raises the count by one from 8, and now() is read straight after it, so every
// expected offset is measured from that press. The 40 updates between presses leave room for the
// key at +31 before the next count arrives.
TEST_F(Landing, TheConfigurationOfAnIlsApproachWithTheGearUp) {
  into_descent();
  host.set_token(331, 0);
  host.set_token(324, 1);
  set("green", 8);
  host.tick();
  const auto from = mark();
  green();  // 9: flaps 1
  const auto flap1_call = host.now();
  EXPECT_EQ(var("mode"), 15000);
  host.tick(40);
  EXPECT_EQ(key_at(kFlaps1, from), flap1_call + 31);
  green();  // 10: flaps 5
  const auto flap5_call = host.now();
  host.tick(40);
  EXPECT_EQ(key_at(kFlaps5, from), flap5_call + 31);
  green();  // 11: flaps 15
  const auto flap15_call = host.now();
  host.tick(40);
  EXPECT_EQ(key_at(kFlaps15, from), flap15_call + 31);
  green();  // 12: gear down, flaps 20
  const auto gear_call = host.now();
  // Sixty updates cover both parts of this step: the gear key at +31 and the flap key at +51.
  host.tick(60);
  EXPECT_EQ(key_at(kGearDown, from), gear_call + 31);
  EXPECT_EQ(key_at(kFlapsDownOne, from), gear_call + 51);
  EXPECT_EQ(count_keys(kFlapsDownOne, from), 1);
  EXPECT_EQ(host.token(331), 1) << "the gear is down";
  for (int i = 13; i <= 18; ++i) {
    green();
    host.tick(60);
  }
  // The last press has already run 60 updates. Sixty more are needed to reach the send of token
  // 45, which comes 101 updates after the flaps 30 call.
  host.tick(60);
  const auto flap30_call = said_at("ldg\\flap30ca", from);
  EXPECT_EQ(key_at(kFlaps30, from), flap30_call + 31);
  EXPECT_EQ(sent_at(45, from), flap30_call + 101);
  EXPECT_EQ(key_at(0x103AE, from), flap30_call);
  EXPECT_EQ(phrases_since(from),
            (std::vector<std::string>{"ldg\\flap1ca", "ldg\\flap1runfo", "ldg\\flap5ca", "ldg\\flap5runfo",
                                      "ldg\\flap15ca", "ldg\\flap15runfo", "ldg\\flap20caldg", "ldg\\ap1",
                                      "ldg\\down3", "ldg\\f30com", "ldg\\warned", "ldg\\flap30ca",
                                      "ldg\\flap30runfo"}));
  // The altimeter setting is spoken digit by digit, here 1, 0, 1, 3, and is then closed by the
  // checked phrase.
  EXPECT_EQ(sentence("lalt"), (std::vector<std::string>{"app\\1", "app\\0", "app\\1", "app\\3", "ldg\\setxchecked"}));
  EXPECT_EQ(host.aircraft().get(record::flap_detent), 6);
  // The seat belts from flaps 1.
  EXPECT_EQ(sent_at(511, from), flap1_call + 160);
  // The first send comes 160 updates after the flaps 1 call, so the cycle runs on while the later
  // flap presses are made. Exactly two sends make up the cycle.
  EXPECT_EQ(count_sent(511, from), 2);
}

// With the gear already down, count 12 presses no gear key and uses another phrase. The flap key
// then takes the slot at +31 instead of +51. Count 11 set no flaps 15 here, so two detents are
// needed where the gear-up test needs one.
TEST_F(Landing, ACategoryOneApproachWithTheGearDown) {
  set("approachtype", 1);
  into_descent();
  host.set_token(331, 1);
  host.set_token(324, 0);
  set("green", 10);
  host.tick(60);
  const auto from = mark();
  green();  // 11: the approach mode, no call
  EXPECT_EQ(count_keys(0x10311, from), 1);
  EXPECT_TRUE(phrases_since(from).empty());
  green();  // 12
  const auto call = host.now();
  host.tick(60);
  EXPECT_EQ(phrases_since(from), (std::vector<std::string>{"ldg\\flap20caldga"}));
  EXPECT_EQ(count_keys(kGearDown, from), 0);
  EXPECT_EQ(count_keys(kFlapsDownOne, from), 2) << "two detents on a category I approach";
  EXPECT_EQ(key_at(kFlapsDownOne, from), call + 31);
  green();
  host.tick(40);
  EXPECT_EQ(phrases_since(from).back(), "ldg\\ap1a");
}

// The count jumps from 12 to 14 and passes over 13, so ldg\ap1 is not said and the sentence has no
// words in it.
TEST_F(Landing, ASkippedBuildPlaysAnEmptyAltimeterSentence) {
  into_descent();
  set("green", 12);
  host.tick();
  set("green", 14);
  host.tick(3);
  EXPECT_EQ(sentence("lalt"), std::vector<std::string>{});
  EXPECT_EQ(count_said("ldg\\ap1"), 0);
}

// At the gate the ground flows take `green` through these counts: nothing happens there.
TEST_F(Landing, NothingAtTheGateWhereTheGroundFlowsCountGreen) {
  set("mode", 5);
  host.set_token(60, 1);
  host.set_token(74, 13);
  host.tick();
  const auto from = mark();
  for (int count = 9; count <= 18; ++count) {
    set("green", count);
    host.tick(60);
  }
  // The mark serves as an index into the transcript, so what the setup caused is not judged. From
  // there on an event of any kind from mivra26 fails the test. The 60 updates at each count give
  // delayed actions time to show.
  const auto& t = host.transcript();
  for (std::size_t i = from; i < t.size(); ++i) EXPECT_NE(t[i].module, "mivra26") << t[i].text << " " << t[i].code;
}

TEST_F(Landing, TheFixCheckOnce) {
  into_descent();
  set("green", 9);
  host.tick(2);
  set("mode", 15000);
  descend_to(2130);
  const auto from = mark();
  host.aircraft().set(record::faf_passed, 1);
  host.tick();
  const auto at = said_at("ldg\\faf", from);
  // said_at() gives 0 for a phrase that was not said, so the test stops here if the fix call is
  // missing.
  ASSERT_NE(at, 0u);
  host.tick(100);
  // The altitude is spoken in whole hundreds: 2130 ft becomes the digits 2, 1, 0, 0.
  EXPECT_EQ(sentence("check"),
            (std::vector<std::string>{"ldg\\checkf", "app\\2f", "app\\1f", "app\\0f", "app\\0f", "app\\feetf"}));
  // The fix stays passed during these updates, so a check that repeats would be counted as a
  // second sentence below.
  host.tick(200);
  int played = 0;
  for (const Event& e : events_since(from, EventKind::Sentence)) played += e.text == "check" ? 1 : 0;
  EXPECT_EQ(played, 1);
}

struct MinimumsCase {
  const char* what;
  int type;
  std::vector<std::string> calls;
};

// Minimums 650 at 432 ft: decision altitude 650, or 1650 with an offset of 1000 (types 2, 4).
TEST_F(Landing, MinimumsCallsByApproachType) {
  const MinimumsCase cases[] = {
      {"ILS", 0, {"app\\100above", "app\\decideland"}},
      {"category I", 1, {"app\\100above", "app\\decideland"}},
      {"non-precision", 2, {"app\\100above", "app\\decideland"}},
      {"monitored: none", 3, {}},
      {"circling", 4, {"app\\100above", "app\\decidecircle"}},
      {"visual: none", 5, {}},
  };
  for (const MinimumsCase& c : cases) {
    SCOPED_TRACE(c.what);
    set("approachtype", c.type);
    if (c.type == 2 || c.type == 4) click(kOffsetValue);
    // One click on the offset adds 1000 ft. For type 2 the decision is then at 1650 ft, and the
    // descent stops at 1800, 1749, 1699 and 1649 ft: above both calls, just under 100 ft above,
    // just under 50 ft above, and just below the minimum.
    const int decision = 650 + (c.type == 2 || c.type == 4 ? 1000 : 0);
    into_descent();
    descend_to(decision + 150);
    const auto from = mark();
    descend_to(decision + 99, 1);
    descend_to(decision + 49, 1);
    descend_to(decision - 1, 1);
    host.tick(40);
    std::vector<std::string> calls;
    for (const std::string& s : phrases_since(from))
      if (s.rfind("app\\", 0) == 0) calls.push_back(s);
    EXPECT_EQ(calls, c.calls);
    // Calls are made once, so each case needs a fresh start or the calls of the case before would
    // keep it silent.
    restart();
  }
}

TEST_F(Landing, TheGoAroundCueTurnsTheDecision) {
  into_descent();
  descend_to(800);
  descend_to(749, 1);
  EXPECT_EQ(phrases_since(0).back(), "app\\100above");
  // The cue is on for a single update and off again before the minimum is reached. The decision at
  // 640 ft must still be the go-around, so the cue has to be remembered.
  host.set_token(881, 1);
  host.tick();
  host.set_token(881, 0);
  descend_to(640, 1);
  host.tick(40);
  EXPECT_EQ(count_said("app\\decidegoround"), 1);
  EXPECT_EQ(count_said("app\\decideland"), 0);
  descend_to(500);
  EXPECT_EQ(count_said("app\\decideland"), 0) << "the decision is made once";
}

TEST_F(Landing, CirclingWithTheCueMaintainsThenCircles) {
  set("approachtype", 4);
  into_descent();
  descend_to(800);
  host.set_token(881, 1);
  // No offset is clicked, so the minimum is 650 ft and the decision to maintain comes at 680 ft,
  // while still above it.
  descend_to(680, 1);
  const auto at = said_at("app\\decidemaintain");
  ASSERT_NE(at, 0u);
  host.tick(40);
  EXPECT_EQ(said_at("app\\circle"), at + 31);
}

TEST_F(Landing, NoMinimumsCallsInTheMissedApproach) {
  for (int phase : {81000, 82000}) {
    into_descent();
    descend_to(1000);
    set("mode", phase);
    // This descent passes 750 and 650 ft, where the calls would come in an approach.
    descend_to(500, 5);
    EXPECT_EQ(count_said("app\\100above"), 0) << phase;
    restart();
  }
}

TEST_F(Landing, TheRadioAltimeterComesAliveAfterTheBriefing) {
  struct Case {
    double feet;
    bool alive;
  };
  const Case cases[] = {{2400, false}, {2401, true}, {2499, true}, {2500, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.feet);
    into_descent();
    green();
    host.tick(60);
    green();
    host.tick(60);
    // The token is in metres and is turned back into feet with 3.28. The added half foot keeps
    // rounding in the division from losing a foot, and the fraction is dropped: 2400.5 counts as
    // 2400 and stays silent, 2401.5 counts as 2401 and brings the call.
    host.set_token(614, (c.feet + 0.5) / 3.28);
    host.tick();
    EXPECT_EQ(count_said("app\\radaralive"), c.alive ? 1 : 0);
    restart();
  }
}

TEST_F(Landing, LocalizerAndGlideslopeCapturedOnce) {
  into_descent();
  host.aircraft().set(record::roll_mode, 4);
  host.aircraft().set(record::autoflight_mode, 5);
  host.tick(200);
  EXPECT_EQ(count_said("app\\loccap"), 1);
  EXPECT_EQ(count_said("app\\gscap"), 1);
}

TEST_F(Landing, DeviationCallsBetween250And1000FeetOnce) {
  struct Case {
    const char* what;
    double above, loc, gs;
    std::vector<std::string> calls;
  };
  // All limits are exclusive. A localizer value of 56 brings a call and 55 does not, a glideslope
  // value of 51 does and 50 does not, and heights of exactly 250 and 1000 ft above the field are
  // silent even at -80.
  const Case cases[] = {
      {"left and below", 600, -56, -51, {"app\\locleft", "app\\gsbelow"}},
      {"right and above", 600, 56, 51, {"app\\locright", "app\\gsabove"}},
      {"within the limits", 600, -55, 50, {}},
      {"at 1000 ft", 1000, -80, -80, {}},
      {"at 250 ft", 250, -80, -80, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    into_descent();
    descend_to(kElevation + c.above);
    const auto from = mark();
    host.set_token(40, c.loc);
    host.set_token(41, c.gs);
    // The deviation is held for 120 updates, so a repeated call would show up as an extra phrase
    // in the comparison.
    host.tick(120);
    EXPECT_EQ(phrases_since(from), c.calls);
    restart();
  }
  // Not in cruise, nor at a gate high above the destination.
  host.set_token(74, kElevation + 600);
  // Height and localizer deviation would both bring a call during the descent. Here into_descent()
  // has not been called since the restart, so none may come.
  host.set_token(40, -80);
  host.tick(60);
  EXPECT_EQ(count_said("app\\locleft"), 0);
}

}  // namespace
}  // namespace talvorn::host
