// The climb calls: 1000 to go to the selected altitude, and the 10,000-ft items.
#include "tests/departure/departure_fixture.h"

namespace talvorn::host {
namespace {

// Starts each test in flight, with token 60 at 0, and `mode` at 9000. calls() counts from the
// start of the transcript, so a test compares totals; after restart() the count begins at 0 again.
class ClimbCalls : public Departure {
 protected:
  void SetUp() override {
    Departure::SetUp();
    set("mode", 9000);
    host.set_token(60, 0);
  }
  void select(double feet) { host.aircraft().set(record::selected_altitude, feet); }
  void altitude(double feet) { host.set_token(74, feet); }
  int calls() const {
    int n = 0;
    for (const std::string& s : phrases_since(0)) n += s == "misc\\1000togo" ? 1 : 0;
    return n;
  }
};

TEST_F(ClimbCalls, ThousandToGoOnceAboveTheSelectionLessAThousand) {
  select(5000);
  // The bound is strict: 5000 - 1000 = 4000 does not call and 4001 does. The altitude then stays
  // above it, and the call must not repeat.
  altitude(4000);
  host.tick(5);
  EXPECT_EQ(calls(), 0);
  altitude(4001);
  host.tick();
  EXPECT_EQ(calls(), 1);
  host.tick(100);
  EXPECT_EQ(calls(), 1);
}

TEST_F(ClimbCalls, ThousandToGoNotOnTheGroundNorOverAnotherPhrase) {
  select(5000);
  altitude(4500);
  host.set_token(60, 1);
  host.tick(5);
  EXPECT_EQ(calls(), 0);
  click(kFlapsLine);  // a phrase plays
  const auto line = now();
  host.set_token(60, 0);
  const auto from = mark();
  ASSERT_TRUE(host.tick_until([&] { return calls() == 1; }, 200));
  EXPECT_GT(now(), line + 10) << "not over the line";
  EXPECT_EQ(phrases_since(from), std::vector<std::string>{"misc\\1000togo"});
}

// After a call, only a new selection more than 1200 ft above the called one arms it again.
TEST_F(ClimbCalls, ThousandToGoAgainAfterASelectionMoreThan1200Higher) {
  struct Case {
    double new_selection;
    int calls;
  };
  // The call at 5000 sets the bar at 5000 + 1200: 6200 gives no second call, 6201 does. The
  // altitude below ends 900 ft under the new selection, inside the last thousand in each row, so
  // the arming alone decides.
  for (const Case& c : {Case{6200, 1}, Case{6201, 2}, Case{3000, 1}, Case{35000, 2}}) {
    restart();
    set("mode", 9000);
    host.set_token(60, 0);
    select(5000);
    altitude(4500);
    host.tick();
    select(c.new_selection);
    host.tick(100);
    altitude(c.new_selection - 900);
    host.tick(100);
    EXPECT_EQ(calls(), c.calls) << "selection " << c.new_selection;
  }
}

TEST_F(ClimbCalls, TenThousandFeetItemsUnlessTheSettingIsBetweenTenAndSeventeenThousand) {
  for (int setting : {0, 9999, 10000, 12000, 17000, 17001}) {
    restart();
    set("mode", 9000);
    host.set_token(60, 0);
    host.aircraft().set(record::altitude_gate, setting);
    // 10000 itself starts nothing; the items run from the update that first sees 10001, which is
    // the `t` their times are counted from.
    altitude(10000);
    host.tick(5);
    const auto from = mark();
    altitude(10001);
    host.tick();
    const auto t = now();
    host.tick(700);
    // 10000 and 17000 both suppress the items; 9999 and 17001 let them run.
    const bool runs = setting > 17000 || setting <= 9999;
    SCOPED_TRACE("field 756 = " + std::to_string(setting));
    if (!runs) {
      EXPECT_TRUE(commands_since(from).empty());
      EXPECT_TRUE(phrases_since(from).empty());
      continue;
    }
    const auto items = commands_since(from);
    ASSERT_EQ(items.size(), 3u);
    const int codes[] = {43, 44, 45};
    const std::uint64_t at[] = {t + 110, t + 110, t + 130};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(items[i].code, codes[i]);
      EXPECT_EQ(items[i].value, 0);
      EXPECT_EQ(items[i].update, at[i]);
    }
    EXPECT_EQ(said_at("focon\\lower", from), t + 600);
    EXPECT_EQ(key_at(66507, from), t + 620);
    EXPECT_TRUE(host.window_open(19100));
    // A second climb through 10,000 ft on the same host must add no commands.
    altitude(9000);
    host.tick(5);
    altitude(11000);
    host.tick(700);
    EXPECT_EQ(commands_since(from).size(), 3u) << "once a load";
  }
}

TEST_F(ClimbCalls, TheReminderToLowerTheNoseWaitsForSilence) {
  altitude(10001);
  host.tick();
  const auto t = now();
  // The line starts at t + 598 and covers t + 600, so the reminder slips. It is expected in the
  // same update as the key event due at t + 620, so the line has to outlast that time too.
  host.tick(598);
  click(kFlapsLine);  // a line plays over the 600th update
  host.tick(200);
  const auto lower = said_at("focon\\lower");
  EXPECT_GT(lower, t + 600);
  EXPECT_EQ(key_at(66507), lower) << "the window follows at once, past its own time";
}

}  // namespace
}  // namespace talvorn::host
