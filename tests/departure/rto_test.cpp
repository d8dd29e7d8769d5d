// The RTO briefing, on green in RTO BRIEF or with the page's button, and the first officer's
// before-takeoff actions that follow it.
#include <map>

#include "tests/departure/departure_fixture.h"

namespace talvorn::host {
namespace {

// Codes of aircraft commands as the host records them. They are numbered apart from the tokens:
// command 368 here has nothing to do with token 368, which tells whether the wind is known.
constexpr int kSequenceBegin = 400, kBeforeTakeoffFirst = 35, kLight44 = 44, kLight43 = 43, kSwitch180 = 180,
              kSwitch191 = 191, kPackLeft = 352, kPackRight = 353, kPacks366 = 366, kSettingDown = 367,
              kSettingUp = 368;

// Starts each test in RTO BRIEF, phase 91. A test that calls restart() sets the phase again
// itself.
class Rto : public Departure {
 protected:
  void SetUp() override {
    Departure::SetUp();
    set("mode", 91);
  }
  // Runs updates while recording the phase each update ends with.
  void run(int updates) {
    // Updates run by green(), red() or host.tick() directly are not recorded, so a phase can be
    // looked up just for updates that passed through here.
    for (int i = 0; i < updates; ++i) {
      host.tick();
      phases_[now()] = var("mode");
    }
  }
  // Throws if the update was not recorded by run().
  int phase_at(std::uint64_t update) const { return phases_.at(update); }
  void set_setting(int value) { host.aircraft().set(record::packs_off_setting, static_cast<std::int16_t>(value)); }

  std::map<std::uint64_t, int> phases_;
};

// With u the update of the press: the wind line at u + 5, phase 100 at u + 20, phase 110 at u +
// 100, then one action every 20 updates up to the right pack at u + 220. Packs 1 means packs off,
// which is what brings in the pack commands and the pressure setting.
TEST_F(Rto, OnGreenTheBriefingAndTheActionsRunToTheirTimes) {
  set("packs", 1);
  // 80 is above 68, so the run below sends the twelve 368s and holds back the 367s until the field
  // reads lower.
  set_setting(80);
  const auto from = mark();
  green();
  const auto u = now();
  EXPECT_EQ(var("green"), 0) << "the press is taken";
  run(300);
  EXPECT_EQ(said_at("rtobrief\\rtoheadwind", from), u + 5);
  EXPECT_EQ(sent_at(kSequenceBegin, from), u + 20);
  EXPECT_EQ(phase_at(u + 19), 91);
  EXPECT_EQ(phase_at(u + 20), 100);
  EXPECT_EQ(sent_at(kBeforeTakeoffFirst, from), u + 100);
  EXPECT_EQ(phase_at(u + 99), 100);
  EXPECT_EQ(phase_at(u + 100), 110);
  const std::vector<std::pair<int, std::uint64_t>> kActions = {
      {kLight44, u + 120}, {kLight43, u + 140}, {kSwitch180, u + 160}, {kSwitch191, u + 180},
      {kPackLeft, u + 200}, {kPackRight, u + 220}, {kPacks366, u + 250}, {kSettingUp, u + 280}};
  for (const auto& [code, at] : kActions) EXPECT_EQ(sent_at(code, from), at) << "command " << code;
  EXPECT_EQ(count_sent(kSettingUp, from), 12);
  EXPECT_EQ(count_sent(kSettingDown, from), 0);
  const std::vector<std::pair<int, int>> kValues = {{kBeforeTakeoffFirst, 1}, {kLight44, 1}, {kLight43, 1},
                                                    {kSwitch180, 2}, {kSwitch191, 2}, {kPackLeft, 0},
                                                    {kPackRight, 0}, {kPacks366, 2}, {kSettingUp, 1}};
  for (const Event& e : commands_since(from))
    for (const auto& [code, value] : kValues) {
      // Commands without an entry in the table are passed over; this checks values, while the
      // times and counts are checked above.
      if (e.code != code) continue;
      EXPECT_EQ(e.value, value) << "command " << code;
    }
  // The 367s follow the field, not a timer: they go out in the first update that reads 67.
  set_setting(67);
  host.tick();
  EXPECT_EQ(count_sent(kSettingDown, from), 10);
  EXPECT_EQ(sent_at(kSettingDown, from), now()) << "the ten in one update";
  set_setting(80);
  run(100);
  EXPECT_EQ(count_sent(kSettingUp, from), 12) << "each setting once";
}

// Counting from the press at u, answers are cleared at u + 30 and the cabin sign comes at u + 40,
// which is the 41st update when u itself is the first.
TEST_F(Rto, TheBriefingClearsTheAnswersAndLightsTheCabinSignAtItsEnd) {
  green();
  const auto u = now();
  host.tick(2);
  green();  // a second press while the briefing runs starts nothing
  EXPECT_EQ(var("green"), 1);
  // Two updates and the second press have used u + 1 to u + 3, so these 26 lead to u + 29, the
  // last update before the answers are cleared.
  host.tick(30 - 3 - 1);
  EXPECT_EQ(var("green"), 1);
  set("red", 1);
  host.tick();
  ASSERT_EQ(now(), u + 30);
  EXPECT_EQ(var("green"), 0);
  EXPECT_EQ(var("red"), 0);
  host.tick(9);
  EXPECT_EQ(var("cstate"), 0);
  host.tick();
  EXPECT_EQ(var("cstate"), 1) << "at the briefing's 41st update";
  EXPECT_EQ(host.events(EventKind::Phrase).size(), 1u) << "one wind line";
}

TEST_F(Rto, GreenOutsideRtoBriefOrAfterTheBriefingStartsNothing) {
  set("mode", 70);
  const auto from = mark();
  green();
  // Longer than the 100 updates after which a started briefing would have sent its command 35.
  host.tick(150);
  EXPECT_TRUE(phrases_since(from).empty());
  EXPECT_TRUE(commands_since(from).empty());
  EXPECT_EQ(var("mode"), 70);
  EXPECT_EQ(var("green"), 1);

  // Once given, the briefing on green is not given again in this load.
  set("green", 0);
  set("mode", 91);
  green();
  // Takes the briefing past its 41st update, so the second press is refused because the briefing
  // was given and not because it is still running.
  host.tick(50);
  set("mode", 91);
  const auto again = mark();
  green();
  host.tick(150);
  EXPECT_TRUE(phrases_since(again).empty());
  EXPECT_EQ(count_sent(kSequenceBegin, again), 0);
}

// The click does in one go what green spreads over 40 updates: the line, phase 100, the cabin sign
// and command 400. Command 35 then follows at c + 81, against 80 updates after command 400 on
// green.
TEST_F(Rto, TheButtonGivesTheBriefingAtOnce) {
  host.set_token(74, 13.9);
  const auto from = mark();
  ASSERT_TRUE(click(kRtoButton));
  const auto c = now();
  EXPECT_EQ(phrases_since(from), std::vector<std::string>{"rtobrief\\rtoheadwind"});
  EXPECT_EQ(var("mode"), 100);
  EXPECT_EQ(var("cstate"), 1);
  EXPECT_EQ(sent_at(kSequenceBegin, from), c);
  run(81);
  EXPECT_EQ(sent_at(kBeforeTakeoffFirst, from), c + 81) << "in the 81st update after the click";
  EXPECT_EQ(phase_at(c + 80), 100);
  EXPECT_EQ(phase_at(c + 81), 110);
  // Runs well past the time of the pack actions, so their absence means they were left out and not
  // that they are late.
  run(200);
  for (int code : {kPackLeft, kPackRight, kPacks366, kSettingUp, kSettingDown})
    EXPECT_EQ(count_sent(code, from), 0) << "packs on: no pack command, " << code;
}

TEST_F(Rto, TheButtonTellsTheTailwind) {
  click(kWindValue);
  const auto from = mark();
  click(kRtoButton);
  EXPECT_EQ(phrases_since(from), std::vector<std::string>{"rtobrief\\rtotailwind"});
}

// The button in the cases where it only takes the field altitude.
TEST_F(Rto, TheButtonRefusedChangesNothing) {
  struct Case {
    const char* why;
    int mode;
    double wind_known;
    bool without_hub;
    bool after_green_briefing;
  };
  const Case kCases[] = {
      {"after the briefing on green", 100, 1, false, true},
      {"without the hub's marker", 91, 1, true, false},
      {"with the wind unknown", 91, 0, false, false},
      {"in the roll", 110, 1, false, false},
      {"in the climb", 7000, 1, false, false},
      {"in the cruise", 9000, 1, false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    restart();
    set("mode", 91);
    if (c.after_green_briefing) {
      green();
      // Reaches the update in which the briefing on green lights the cabin sign, hence the 1
      // expected for cstate in this case.
      host.tick(40);
    }
    set("mode", c.mode);
    host.set_token(368, c.wind_known);
    host.tick();  // the module reads the token at the next update
    // Must come after the tick, because the hub writes its marker again in its updates.
    if (c.without_hub) set("glass", 0);
    // A briefing that is given clears green, so a 3 still standing after the click shows that it
    // was refused.
    const int answers = c.mode < 110 ? 3 : 0;  // in the climb the answers belong to the climb calls
    set("green", answers);
    const auto from = mark();
    click(kRtoButton);
    EXPECT_TRUE(phrases_since(from).empty());
    EXPECT_TRUE(commands_since(from).empty());
    EXPECT_EQ(var("mode"), c.mode);
    EXPECT_EQ(var("green"), answers);
    EXPECT_EQ(var("cstate"), c.after_green_briefing ? 1 : 0);
  }
}

// Unlike the briefing on green, the one from the button can be repeated while the phase is 100.
// The second click sends command 400 again and clears the answers again.
TEST_F(Rto, BeforeTheRollTheButtonMayBeUsedAgain) {
  click(kRtoButton);
  host.tick(10);
  set("green", 2);
  const auto from = mark();
  click(kRtoButton);
  EXPECT_EQ(phrases_since(from), std::vector<std::string>{"rtobrief\\rtoheadwind"});
  EXPECT_EQ(count_sent(kSequenceBegin, from), 1);
  EXPECT_EQ(var("green"), 0);
}

// The packs-off pressurisation setting: down from above 68 with twelve 368s, then ten 367s
// once it reads 67 or less; 68 sends neither.
TEST_F(Rto, ThePacksOffSettingFollowsFieldEightThirtyEight) {
  struct Case {
    int setting;
    int ups, downs;
  };
  // 69 and 67 are the nearest values on either side of 68, the one setting that needs no change.
  for (const Case& c : {Case{80, 12, 0}, Case{60, 0, 10}, Case{68, 0, 0}, Case{69, 12, 0}, Case{67, 0, 10}}) {
    SCOPED_TRACE("field 838 = " + std::to_string(c.setting));
    restart();
    set("mode", 91);
    set("packs", 1);
    set_setting(c.setting);
    const auto from = mark();
    green();
    const auto u = now();
    host.tick(400);
    EXPECT_EQ(count_sent(kSettingUp, from), c.ups);
    EXPECT_EQ(count_sent(kSettingDown, from), c.downs);
    // At 68 nothing is sent, so there is no time to check.
    if (c.ups + c.downs > 0) {
      EXPECT_EQ(sent_at(c.ups > 0 ? kSettingUp : kSettingDown, from), u + 280);
    }
  }
}

}  // namespace
}  // namespace talvorn::host
