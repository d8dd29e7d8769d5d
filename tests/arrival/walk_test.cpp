// One arrival from cruise to the window of the next flight, flown on the stand-in aircraft's
// flight path over the destination's terrain: every phase in order, every call once.
#include <functional>

#include "host/aircraft_flightpath.h"
#include "tests/arrival/arrival_fixture.h"

namespace talvorn::host {
namespace {

// Time has to pass through step() during the flight, also in the other helpers, because that is
// where phases_ is filled. An update made on the host directly could let a phase go by unrecorded.
class Walk : public Arrival {
 protected:
  void SetUp() override {
    Arrival::SetUp();
    // The cast gives null when the behaviour is not a FlightPath, and the assertion then ends the
    // setup before path_ is used.
    path_ = dynamic_cast<FlightPath*>(host.behaviour("flightpath"));
    ASSERT_NE(path_, nullptr);
    terrain(kElevation);
    // The terrain and the flight path get the same elevation, so both place the ground at the same
    // height.
    path_->set_elevation(kElevation);
  }
  void step() {
    host.tick();
    // Only changes are stored, so a phase that is left and entered again appears twice and breaks
    // the comparison at the end.
    if (phases_.empty() || phases_.back() != var("mode")) phases_.push_back(var("mode"));
  }
  void run(int updates) {
    for (int i = 0; i < updates; ++i) step();
  }
  // `limit` keeps a condition that is never met from looping forever. `done` is evaluated once
  // more after the loop, so it must not change anything.
  void run_until(const std::function<bool()>& done, int limit = 20000) {
    for (int i = 0; i < limit && !done(); ++i) step();
    ASSERT_TRUE(done());
  }
  void press() {
    set("green", var("green") + 1);
    step();
    run(100);
  }
  FlightPath* path_ = nullptr;
  std::vector<int> phases_;
};

TEST_F(Walk, FromCruiseToTheNextFlight) {
  host.aircraft().set(record::cabin_announcements, 1);
  host.set_token(783, 0.002);
  host.set_token(331, 0);
  host.set_token(324, 1);
  // The altitude is selected before the descent begins, as the call at 1000 ft to go is expected
  // once for each of the two selected altitudes.
  host.aircraft().set(record::selected_altitude, 11000.0);
  click(kArrivalLine);
  step();
  path_->fly_altitude(11000, 2500);
  run_until([&] { return var("mode") == 12000; });
  for (int i = 1; i <= 8; ++i) press();  // the approach briefing
  run_until([&] { return host.token(74) == 11000; });
  host.aircraft().set(record::selected_altitude, 3000.0);
  path_->fly_altitude(3000, 1500);
  path_->fly_speed(160, 1);
  run_until([&] { return host.token(74) == 3000; });
  for (int i = 9; i <= 12; ++i) press();  // flaps 1, 5, 15, gear down and flaps 20
  host.aircraft().set(record::roll_mode, 4);
  run(60);
  host.aircraft().set(record::autoflight_mode, 5);
  run(60);
  for (int i = 13; i <= 18; ++i) press();  // landing checklist, flaps 30
  path_->fly_altitude(kElevation, 800);
  path_->fly_speed(140, 1);
  run_until([&] { return host.token(74) < 2000; });
  host.aircraft().set(record::faf_passed, 1);
  // The autobrake is armed before touchdown and turned down after it, which is what brings the
  // manual braking call.
  host.aircraft().set(record::autobrake, 4);
  host.set_token(325, 1);
  run_until([&] { return host.token(60) == 1; });
  EXPECT_EQ(var("mode"), 20000);
  host.set_token(128, 1);
  host.aircraft().set(record::autobrake, 2);
  path_->fly_speed(20, 3);
  run_until([&] { return host.token(61) == 20; });
  host.set_token(325, 0);
  // The after-landing flow makes its last call 711 updates after the turn-off, so 720 let it
  // finish.
  run(720);
  press();  // the APU
  // The engines must be off before the secure checklist, or its sixth line would be replaced by
  // another phrase. The 520 updates also cover the shutdown, whose last key comes at +501.
  host.aircraft().set(record::state_644, 0);
  run(520);
  for (int i = 2; i <= 8; ++i) press();
  run_until([&] { return host.window_open(32000); });

  // The comparison is exact, so a skipped, repeated or additional phase fails here.
  EXPECT_EQ(phases_, (std::vector<int>{10000, 12000, 15000, 20000, 25000, 40000}));
  for (const char* once :
       {"star\\generic", "fo\\cabinsecure", "pa\\arrival", "app\\ap1", "app\\ap2", "app\\checked",
        "ldg\\flap1ca", "ldg\\flap20caldg", "ldg\\ap1", "ldg\\flap30ca", "ldg\\flap30runfo", "app\\loccap",
        "app\\gscap", "ldg\\faf", "app\\radaralive", "app\\100above", "app\\decideland", "ldg\\manbrakes",
        "ldg\\spoil", "ldg\\reverse", "ldg\\80", "ldg\\60", "pa\\taxigate", "afterldg\\apurun", "secure\\s1",
        "secure\\s6", "secure\\s7", "engf\\how"})
    EXPECT_EQ(count_said(once), 1) << once;
  EXPECT_EQ(count_said("misc\\1000togo"), 2) << "to 11,000 and to 3,000 ft";
  EXPECT_EQ(count_said("new\\missap"), 0);
  // Counts cannot be negative, so a sum of 0 means that neither deviation call was made.
  EXPECT_EQ(count_said("app\\locleft") + count_said("app\\gsbelow"), 0);
  EXPECT_EQ(host.aircraft().get(record::flap_detent), 0) << "flaps up after landing";
  EXPECT_EQ(host.token(331), 1);
  EXPECT_EQ(host.token(783), 0) << "trimmed to 0";
  EXPECT_EQ(var("cstate"), 0);
  EXPECT_EQ(var("pils"), 1);
  EXPECT_EQ(count_sent(511), 2);
}

}  // namespace
}  // namespace talvorn::host
