// The monitored approach: the captain's checklist lines on the step button, the first
// officer's calls while he flies the approach, the autoland status and the first officer's
// missed approach from the ASA/GA button, and the end that hands the approach back.
#include <utility>

#include "tests/firstofficer/fo_fixture.h"

namespace talvorn::host {
namespace {

// Puts the gauge mivra33 through a monitored approach by clicking its buttons and moving aircraft
// values, then compares the phrases, commands, phase and labels that come out. The tests set a
// value, tick so that the gauge can react, and then look. A position taken with mark() before an
// action and handed to said_since or commands afterwards cuts out what that action caused. Updates
// are counted exactly, because arming, the speed commands and the hand-back to the next phase hang
// on them.
constexpr Box kStep{19, 41, 96, 22}, kAsaGa{132, 39, 70, 24}, kClose{34, 8, 145, 20};
constexpr int kElevation = 500, kVref = 140;
// Elements: 0 background, 1 step label, 2 ASA/GA text.
constexpr int kStepLabel = 1, kAsaGaText = 2;

class Monitored : public FirstOfficer {
 protected:
  const char* gauge() const override { return "mivra33"; }

  void SetUp() override {
    FirstOfficer::SetUp();
    host.set_token(60, 0);
    host.set_token(75, 1013.2);  // the altimeter setting, hectopascals
    host.aircraft().set(record::field_elevation, kElevation);
    host.aircraft().set(record::vref, kVref);
    // Both heights start at 3,000 ft, far above the first height call at 489, so arming the calls
    // says nothing by itself.
    at(3000);
    radio(3000);
    host.set_token(40, 3.0);   // on the localizer
    host.set_token(329, 1.0);  // flap handle out
    host.tick();
  }

  // Token 74 counts from sea level, so the field elevation is added: at(1899) stores 2399. It
  // leaves the radio altitude alone; a test that needs both sets both.
  void at(double feet_above_field) { host.set_token(74, kElevation + feet_above_field); }
  // The radio altitude in feet as the first officer reads it (token 614 is in metres).
  void radio(int feet) { host.set_token(614, (feet + 0.5) / 3.28); }
  // Detents as the tests use them: 0 up, 1 flaps 1, 2 flaps 5, 3 flaps 15, 4 flaps 20, 6 flaps 30.
  void lever(int detent) { host.aircraft().set(record::flap_detent, std::int8_t(detent)); }
  // Zero stands for an approach without a decision height, which shortens the checklist by one
  // line and drops the decision calls.
  void decision_height(int feet) { host.aircraft().set(record::decision_height, feet); }

  void step(int updates = 1) {
    // A failed ASSERT leaves only this helper: the updates are skipped, but the calling test goes
    // on.
    ASSERT_TRUE(click(kStep));
    host.tick(updates);
  }
  void asa_ga(int updates = 1) {
    ASSERT_TRUE(click(kAsaGa));
    host.tick(updates);
  }
  // The first click and the 100 updates until the first officer's calls are armed.
  void begin_armed() { step(101); }
  // Steps through the checklist to `count` clicks in all.
  void step_to(int count) {
    // Only clicks made here raise step_count; a direct step() or click() does not. A test that
    // restarts must zero it, or step_to(3) after an earlier step_to(3) would click nothing.
    while (step_count < count) {
      step(40);
      ++step_count;
    }
  }
  std::string label() const { return host.elements(gauge())[kStepLabel].text; }
  std::string asa_ga_text() const { return host.elements(gauge())[kAsaGaText].text; }

  // Picks out one command code, so that size checks on the speed (24) or the item (519) are not
  // upset by other commands.
  std::vector<Sent> commands(int code, std::size_t from) const {
    std::vector<Sent> found;
    for (const Sent& s : commands_since(from))
      if (s.code == code) found.push_back(s);
    return found;
  }

  int step_count = 0;
};

TEST_F(Monitored, TheWalkToTakingControlWithoutDecisionHeight) {
  const std::size_t from = mark();
  std::vector<std::string> labels = {label()};
  // The label is noted after each click and names the line the next click will speak, so seven
  // clicks and the opening label give eight entries.
  auto next = [&](int updates = 40) {
    step(updates);
    labels.push_back(label());
  };
  next(101);  // armed
  EXPECT_EQ(var("mode"), 71000);
  EXPECT_EQ(var("approachtype"), 3);
  // With token 324 at 0 the seat-belt line is "c1a"; LinesKeyedToTheAircraft sets 1 and gets "c1".
  host.set_token(324, 0);
  next();  // landing data, seat belts: altimeter noted
  // The setting moves after it was noted on the click before. The readback must still give 1 0 1 3
  // from 1013.2, not 9 9 0.
  host.set_token(75, 990.0);
  host.tick();
  next();  // the altimeter as it was noted
  at(1899);
  lever(3);
  host.tick(62);  // gear down, flaps 20; the speed set 61 updates later
  // Token 331 brings the gear-down call, while 333 at 16001 selects "c3" for the captain's gear
  // line; 16000 would give "c3a".
  host.set_token(331, 1);
  host.set_token(333, 16001);
  host.tick();
  next();  // gear
  lever(4);
  host.tick();
  next();  // flaps
  next();  // cabin: the flaps-30 timer starts
  at(1499);
  host.tick(200);
  EXPECT_EQ(commands(24, from).size(), 1u) << "flaps 30 only past 200 updates";
  // The speed command trails the flaps-30 call by 61 updates, so these 70 must be enough for both
  // to appear before the lever moves to flaps 30.
  host.tick(70);
  lever(6);
  host.tick();
  // Each height is the first whole foot below its threshold (490, 190 and 40), and each gets its
  // own update so the calls come in order.
  for (int feet : {489, 189, 39}) {
    radio(feet);
    host.tick();
  }
  next();  // take control
  const std::vector<std::string> expected = {
      "mon\\pass", "mon\\c1a", "altp:",   "mon\\c2",   "app\\1f",   "app\\0f",   "app\\1f", "app\\3f",
      "mon\\set",  "mon\\g20", "mon\\gdown", "mon\\c3", "mon\\flap20", "mon\\c4", "mon\\c5", "mon\\flap30",
      "mon\\flap30ca", "mon\\500", "mon\\200", "mon\\50", "mon\\take"};
  EXPECT_EQ(said_since(from), expected);
  EXPECT_EQ(labels, (std::vector<std::string>{"PASS C", "LD - SB", "LD - ALT", "LD - LG", "LD - FL", "LD - CC",
                                              "TAKE C", ""}));
  const auto speeds = commands(24, from);
  // The entries are indexed next, so a wrong count has to stop the test here.
  ASSERT_EQ(speeds.size(), 2u);
  // With a reference speed of 140 the two commands carry 160 for flaps 20 and 145 for flaps 30.
  EXPECT_EQ(speeds[0].value, kVref + 20);
  EXPECT_EQ(speeds[1].value, kVref + 5);
  const auto phrases = events_since(from, EventKind::Phrase);
  for (const Event& p : phrases) {
    // Matched on the end of the full file name; "flap30ca.wav" does not end in "flap30.wav" and is
    // passed over. A phrase that was missing would skip its check here, but the comparison of the
    // whole list above catches that.
    if (p.text.ends_with("g20.wav")) {
      EXPECT_EQ(speeds[0].update, p.update + 61);
    }
    if (p.text.ends_with("flap30.wav")) {
      EXPECT_EQ(speeds[1].update, p.update + 61);
    }
  }
  EXPECT_FALSE(window_open());
  // Taking control closes the window but leaves the phase at 71000.
  EXPECT_EQ(var("mode"), 71000);
}

TEST_F(Monitored, TheAltimeterReadbackSpeaksOnlyTheDigitsItHas) {
  // 1013.2 is read as four digits with the fraction dropped; 998.0 is read as three, without a
  // leading zero.
  const std::pair<double, std::vector<std::string>> cases[] = {
      {1013.2, {"mon\\c2", "app\\1f", "app\\0f", "app\\1f", "app\\3f", "mon\\set"}},
      {998.0, {"mon\\c2", "app\\9f", "app\\9f", "app\\8f", "mon\\set"}},
  };
  for (const auto& [setting, readback] : cases) {
    restart();
    host.set_token(75, setting);
    host.tick();
    step_count = 0;
    // Three clicks reach the altimeter line: the opening, the seat belts, then the altimeter.
    step_to(3);
    EXPECT_EQ(sentence("altp"), readback) << setting;
  }
}

TEST_F(Monitored, LinesKeyedToTheAircraft) {
  struct Case {
    const char* name;
    int decision_height, seat_belts, gear_handle;
    std::vector<std::string> lines_2_to_8;
    // Whether the window is still open after click 7: without a decision height that click takes
    // control and closes it, with one it only says "land".
    bool open_after_7;
  };
  const Case cases[] = {
      {"no decision height", 0, 1, 16001,
       {"mon\\c1", "altp:", "mon\\c2", "app\\1f", "app\\0f", "app\\1f", "app\\3f", "mon\\set", "mon\\c3", "mon\\c4",
        "mon\\c5", "mon\\take"},
       false},
      {"decision height 200", 200, 0, 16000,
       {"mon\\c1a", "altp:", "mon\\c2", "app\\1f", "app\\0f", "app\\1f", "app\\3f", "mon\\set", "mon\\c3a", "mon\\c4",
        "mon\\c5", "mon\\land", "mon\\take"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    step_count = 0;
    decision_height(c.decision_height);
    host.set_token(324, c.seat_belts);
    host.set_token(333, c.gear_handle);
    step_to(1);
    const std::size_t from = mark();
    step_to(6);
    EXPECT_EQ(label(), c.decision_height == 0 ? "TAKE C" : "LAND");
    step_to(7);
    EXPECT_EQ(window_open(), c.open_after_7);
    EXPECT_EQ(label(), c.decision_height == 0 ? "" : "TAKE C");
    // Click 7 closed the window in the first case, so it is opened again to let click 8 land in
    // both. Click 8 then does nothing in the first case, leaving the window open, and takes
    // control in the second, closing it.
    host.set_window_open(25000, true);
    step_to(8);
    EXPECT_EQ(said_since(from), c.lines_2_to_8);
    EXPECT_EQ(window_open(), !c.open_after_7) << "line 8 takes control only after \"land\"";
  }
}

TEST_F(Monitored, ALineClickedBeforeItsStateIsLost) {
  EXPECT_FALSE(click(kStep, abi::kMouseRightSingle)) << "left clicks only";
  EXPECT_FALSE(click(kAsaGa, abi::kMouseRightSingle));
  step_to(1);
  ASSERT_TRUE(click(kStep));
  ASSERT_TRUE(click(kStep));  // count 3 in one update: line 2 is skipped, line 3 has no state
  // The clicks alone say nothing until an update runs, so marking between them and the tick still
  // catches whatever they cause.
  const std::size_t from = mark();
  host.tick(40);
  EXPECT_EQ(said_since(from), std::vector<std::string>{});
}

TEST_F(Monitored, HeightCallsOnTheirThresholds) {
  struct Case {
    int decision_height;
    std::vector<std::pair<int, std::vector<std::string>>> descent;  // radio altitude, calls
  };
  // Calls come strictly below their heights: 490 is silent, 489 speaks. With a decision height of
  // 200, "100above" comes at 299 and "decide" at 199, and "decide" takes the place of the 200
  // call, so 189 is silent. The 50 call is the same in both.
  const Case cases[] = {
      {0, {{490, {}}, {489, {"mon\\500"}}, {190, {}}, {189, {"mon\\200"}}, {40, {}}, {39, {"mon\\50"}}, {0, {}}}},
      {200,
       {{490, {}},
        {489, {"mon\\500"}},
        {300, {}},
        {299, {"mon\\100above"}},
        {200, {}},
        {199, {"mon\\decide"}},
        {189, {}},
        {39, {"mon\\50"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.decision_height);
    restart();
    decision_height(c.decision_height);
    begin_armed();
    for (const auto& [feet, calls] : c.descent) {
      // A new mark for each height makes a repeated call show up at the next one, where the list
      // should be empty.
      const std::size_t from = mark();
      radio(feet);
      host.tick();
      EXPECT_EQ(said_since(from), calls) << feet;
    }
  }
}

TEST_F(Monitored, NothingIsCalledBeforeTheArmingOrOutsideTheMonitoredPhase) {
  const std::size_t from = mark();
  // The click and 99 updates, then one more below, make exactly 100, one short of arming.
  step(99);
  // 100 ft is already below the 500 and 200 thresholds but above that of the 50 call, so two calls
  // are waiting when the monitored phase returns. Both then come in a single update, in order.
  radio(100);
  host.tick();
  EXPECT_EQ(said_since(from), std::vector<std::string>{"mon\\pass"}) << "armed only past 100 updates";
  host.set_variable("mode", 9000);
  host.tick(5);
  EXPECT_EQ(said_since(from).size(), 1u);
  host.set_variable("mode", 71000);
  host.tick();
  EXPECT_EQ(said_since(from), (std::vector<std::string>{"mon\\pass", "mon\\500", "mon\\200"}));
}

TEST_F(Monitored, TheFirstAsaClickArmsTheStatusCallsAndOnlyBelow1000FeetIsItAGoAround) {
  // The gear-down call this brings is spoken while the calls arm, before the mark below, and so
  // stays out of the later lists.
  host.set_token(331, 1);
  begin_armed();
  radio(800);
  host.tick();
  EXPECT_EQ(asa_ga_text(), "ASA");
  std::size_t from = mark();
  asa_ga();  // arms only
  EXPECT_EQ(asa_ga_text(), "GA");
  // The limit is strict: 1000 still shows ASA and a click there does not go around, while 999
  // shows GA.
  radio(1000);
  host.tick();
  EXPECT_EQ(asa_ga_text(), "ASA");
  asa_ga();  // at 1000 ft: only counts
  EXPECT_EQ(var("mode"), 71000);
  EXPECT_EQ(said_since(from), std::vector<std::string>{});
  radio(999);
  at(300);
  host.tick();
  EXPECT_EQ(asa_ga_text(), "GA");
  from = mark();
  lever(6);  // flaps 30: the missed approach has no flap call for it
  asa_ga();
  EXPECT_EQ(var("mode"), 75000);
  // The second phrase answers the lever moved to flaps 30 just before the click; it is not part of
  // the missed approach.
  EXPECT_EQ(said_since(from), (std::vector<std::string>{"mon\\ga", "mon\\flap30ca"}));
  host.tick();
  EXPECT_EQ(asa_ga_text(), "ASA") << "no go-around from a go-around";
  asa_ga(2);
  EXPECT_EQ(said_since(from).size(), 2u) << "one missed approach";
}

TEST_F(Monitored, TheAutolandStatusFirstThatAppliesOnce) {
  struct Case {
    int status, decision_height;
    std::vector<std::string> said;
  };
  // Status 4 speaks according to the decision height and is silent at 200; status 3 says the same
  // phrase at 0 and at 100; status 2 says nothing.
  const Case cases[] = {
      {4, 0, {"mon\\asanodh"}}, {4, 50, {"mon\\asa50"}}, {4, 100, {"mon\\asa100"}},
      {3, 0, {"mon\\asal2"}},   {3, 100, {"mon\\asal2"}}, {4, 200, {}}, {2, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + " / " + std::to_string(c.decision_height));
    restart();
    decision_height(c.decision_height);
    host.aircraft().set(record::autoland_status, c.status);
    begin_armed();
    std::size_t from = mark();
    host.tick(3);
    EXPECT_EQ(said_since(from), std::vector<std::string>{}) << "not before the first ASA click";
    asa_ga(3);
    EXPECT_EQ(said_since(from), c.said);
    // Silent cases end here, as they have no first call whose repetition could be tested.
    if (c.said.empty()) continue;
    // Swaps 4 and 3, so the new status would have a call of its own; silence shows that one status
    // call blocks the others.
    host.aircraft().set(record::autoland_status, 7 - c.status);  // another status that applies
    host.tick(3);
    EXPECT_EQ(said_since(from), c.said) << "once";
  }
}

TEST_F(Monitored, TheMissedApproachAtEachLeverAndBackToTheApproachModule) {
  struct Case {
    int detent;
    const char* flap_call;  // nullptr: none for this lever
  };
  const Case cases[] = {{4, "mon\\gf20a"}, {2, "mon\\f5long"}, {1, "fot\\f1ca"}, {0, "fot\\finca"}, {3, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.detent);
    restart();
    host.set_token(331, 1);
    begin_armed();
    radio(300);
    at(300);
    lever(c.detent);
    asa_ga();  // arms
    std::size_t from = mark();
    // Taken before the click: the click is handled on update request + 1, and the command follows
    // 36 later, at request + 37. The 40 updates below reach past that.
    const std::uint64_t request = host.now();
    asa_ga();
    EXPECT_EQ(var("mode"), 75000);
    std::vector<std::string> expected = {"mon\\ga"};
    if (c.flap_call) expected.push_back(c.flap_call);
    EXPECT_EQ(said_since(from), expected);

    host.tick(40);
    const auto item = commands(519, from);
    ASSERT_EQ(item.size(), 1u);
    EXPECT_EQ(item[0].value, 1);
    EXPECT_EQ(item[0].update, request + 1 + 36) << "36 updates after the missed approach began";
    expected.push_back("mon\\gat");
    host.set_token(331, 0);
    host.tick();
    expected.push_back("mon\\gearupca");
    host.tick(140);
    if (c.detent == 4) expected.push_back("mon\\gpos");
    // From here each climb step gives one call, the same for every starting lever. The lever is
    // not moved again, so no flap confirmations join the list.
    at(401);
    host.tick();
    expected.push_back("fot\\hdg");
    at(1001);
    host.tick();
    expected.push_back("mon\\vref80");
    at(1231);
    host.set_token(61, kVref + 21);
    host.tick();
    expected.push_back("fot\\f5");
    at(1801);
    host.set_token(61, kVref + 41);
    host.tick();
    expected.push_back("fot\\f1");
    at(2401);
    host.set_token(61, kVref + 61);
    host.tick();
    expected.push_back("fot\\fin");
    host.set_token(329, 0);
    host.tick();
    expected.push_back("fot\\ato1");
    EXPECT_EQ(said_since(from), expected);
    host.tick();
    EXPECT_EQ(label(), "AT - LG");

    from = mark();
    step();
    EXPECT_EQ(label(), "AT - FL");
    step();
    EXPECT_EQ(said_since(from), (std::vector<std::string>{"fot\\atc1", "mon\\at3"}));
    EXPECT_FALSE(window_open());
    // With the update inside step() this makes 39. The label is already back at its start while
    // the phase waits: it is still 75000 after the 40th update and 87000 after the 41st.
    host.tick(38);
    EXPECT_EQ(label(), "PASS C");
    host.tick();
    EXPECT_EQ(var("mode"), 75000);
    host.tick();
    EXPECT_EQ(var("mode"), 87000) << "40 updates after the last line";
  }

  // A second monitored approach starts from nothing: the ASA/GA button arms first again.
  host.set_window_open(25000, true);
  // Puts the gear and flap handle back down after the last case had raised both.
  host.set_token(331, 1);
  host.set_token(329, 1);
  at(3000);
  radio(3000);
  host.tick(30);
  EXPECT_EQ(asa_ga_text(), "ASA");
  const std::size_t from = mark();
  begin_armed();
  EXPECT_EQ(var("mode"), 71000);
  // 600 ft is below the go-around limit of 1000 yet above the 500 call, so only the click is being
  // tested.
  radio(600);
  asa_ga();
  EXPECT_EQ(var("mode"), 71000) << "the first click only arms";
  EXPECT_EQ(asa_ga_text(), "GA");
  EXPECT_EQ(said_since(from), (std::vector<std::string>{"mon\\pass", "mon\\gdown"}));
  ASSERT_TRUE(click(kClose));
  EXPECT_FALSE(window_open());
}

}  // namespace
}  // namespace talvorn::host
