// Walks from RTO BRIEF to the climb with the stand-in aircraft flying: thrust levers, flaps and
// a flight path that accelerates at about 2.5 kt a second, rotates at VR and climbs at 2,500 ft
// a minute. Everything the crew said and sent, in order.
#include <cstdio>

#include "host/aircraft_flightpath.h"
#include "tests/departure/departure_fixture.h"

namespace talvorn::host {
namespace {

class Walk : public Departure {
 protected:
  void SetUp() override {
    Departure::SetUp();
    set("mode", 91);
    host.set_token(74, 13);
    host.set_token(644, 90);  // the engines are stable once spooled
    host.aircraft().set(record::selected_altitude, 5000.0);
    path_ = dynamic_cast<FlightPath*>(host.behaviour("flightpath"));
    ASSERT_NE(path_, nullptr);
    from_ = mark();
  }

  // Runs updates, noting each phase the crew enters.
  void run(int updates) {
    for (int i = 0; i < updates; ++i) step();
  }
  void step() {
    host.tick();
    if (phases_.empty() || phases_.back() != var("mode")) phases_.push_back(var("mode"));
  }
  void run_until(const std::function<bool()>& done, int limit = 5000) {
    for (int i = 0; i < limit && !done(); ++i) step();
    ASSERT_TRUE(done());
  }
  void press(const char* colour) {
    set(colour, var(colour) + 1);
    step();
  }

  // The RTO briefing and the actions, then thrust set and the roll to the positive-climb call.
  void take_off() {
    press("green");
    run_until([&] { return count_sent(191, from_) == 1 && host.sound().playing(now()) == false; });
    if (var("packs") == 1) {
      run_until([&] { return count_sent(368, from_) == 12; });
      host.aircraft().set(record::packs_off_setting, std::int16_t{67});
      step();
    }
    press("green");
    run_until([&] { return count_sent(177, from_) == 1; });
    path_->fly_speed(180, 2.5);
    run_until([&] { return host.token(61) >= 158; });
    path_->fly_altitude(5000, 2500);
    run_until([&] { return var("mode") == 120; }, 100);
  }
  // A press of the captain's, then `updates` for the crew to do what it asked.
  void answer(const char* colour, int updates) {
    press(colour);
    run(updates);
  }

  // Everything said and sent since the walk began: "say to\set60", "cmd 177/1", "key 65600/0".
  std::vector<std::string> done_in_order() const {
    std::vector<std::string> out;
    const auto& t = host.transcript();
    char line[64];
    for (std::size_t i = from_; i < t.size(); ++i) {
      const Event& e = t[i];
      if (e.kind == EventKind::Phrase) out.push_back("say " + short_name(e.text));
      if (e.kind == EventKind::Command) {
        std::snprintf(line, sizeof line, "cmd %d/%d", e.code, e.value);
        out.emplace_back(line);
      }
      if (e.kind == EventKind::KeyEvent) {
        std::snprintf(line, sizeof line, "key %X/%d", static_cast<unsigned>(e.code), e.value);
        out.emplace_back(line);
      }
    }
    return out;
  }

  FlightPath* path_ = nullptr;
  std::size_t from_ = 0;
  std::vector<int> phases_;
};

const std::vector<std::string> kRoll = {
    "say to\\set60",  "key 10040/0",   "say to\\stabfo", "key 10040/0", "key 10040/0", "key 10040/0",
    "key 10040/0",    "key 10040/0",   "key 10040/0",    "cmd 177/1",   "say to\\thsetfo", "say to\\80fo",
    "say to\\v1fo",   "say to\\vrfo",  "say to\\posclimbfo",
};
const std::vector<int> kPhases = {91, 100, 110, 120, 7000, 8000, 9000};

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Flaps 15, heading select, packs on, the autopilot with VNAV, the cabin crew released.
TEST_F(Walk, FlapsFifteenHeadingPacksOnAndTheAutopilot) {
  take_off();
  answer("green", 399);  // heading select; the gear comes up and its lever goes off
  for (int count = 2; count <= 5; ++count) answer("green", 100);  // climb, flaps 5, 1, up
  for (int count = 6; count <= 9; ++count) answer("green", 60);   // the checklist, the release
  run(60);
  run_until([&] { return said_at("misc\\1000togo", from_) != 0; });
  const auto expected = joined({
      {"say rtobrief\\rtoheadwind", "cmd 400/0", "cmd 35/1", "cmd 44/1", "cmd 43/1", "cmd 180/2", "cmd 191/2"},
      kRoll,
      {"say to\\hdgca", "cmd 13/1", "key 1021F/0", "cmd 507/0",
       "say to\\ctnavca", "cmd 83/1", "cmd 15/1", "cmd 2/1",
       "say to\\flap5ca", "key 1003F/0", "say to\\flap5runfo", "say to\\flap1ca", "key 1003D/0", "say to\\flap1runfo",
       "say to\\flapinca", "key 1003B/0", "say to\\flapinrunfo",
       "say to\\atoca1", "say to\\atoca2", "say to\\atoca3", "say to\\releaseyes", "cmd 511/0", "cmd 511/2",
       "say misc\\1000togo"},
  });
  EXPECT_EQ(done_in_order(), expected);
  EXPECT_EQ(phases_, kPhases);
  EXPECT_EQ(static_cast<int>(host.aircraft().get(record::flap_detent)), 0);
}

// Flaps 5, LNAV, packs off, the captain hand-flying and asking for the autopilot later.
TEST_F(Walk, FlapsFiveLnavPacksOffAndManualFlightWithTheOffer) {
  set("flap", 1);
  set("packs", 1);
  click(kManualFlightValue);
  host.aircraft().set(record::packs_off_setting, std::int16_t{80});
  take_off();
  answer("red", 399);  // LNAV; the gear comes up and its lever goes off
  answer("green", 10);  // count 1: nothing in 7000
  for (int count = 2; count <= 5; ++count) answer("green", 100);  // climb, (flaps 5), flaps 1, up
  for (int count = 6; count <= 8; ++count) answer("green", 60);   // the checklist
  answer("red", 40);   // the cabin crew stays seated
  answer("red", 40);   // the autopilot, please
  run_until([&] { return said_at("misc\\1000togo", from_) != 0; });
  std::vector<std::string> settings_up(12, "cmd 368/1"), settings_down(10, "cmd 367/0");
  const auto expected = joined({
      {"say rtobrief\\rtoheadwind", "cmd 400/0", "cmd 35/1", "cmd 44/1", "cmd 43/1", "cmd 180/2", "cmd 191/2",
       "cmd 352/0", "cmd 353/0", "cmd 366/2"},
      settings_up,
      settings_down,
      kRoll,
      {"say to\\lnavca", "key 10311/0", "cmd 14/1", "key 1021F/0", "cmd 507/0",
       "say to\\ctnavca_no_ap", "cmd 83/1", "cmd 15/1", "key 10311/0",
       "say to\\flap1ca", "key 1003D/0", "say to\\flap1runfo", "say to\\flapinca", "key 1003B/0", "say to\\flapinrunfo",
       "say to\\atoca1", "say to\\atoca2", "say to\\atoca3", "say to\\releaseno", "say to\\apon", "cmd 2/1",
       "say misc\\1000togo"},
  });
  EXPECT_EQ(done_in_order(), expected);
  EXPECT_EQ(phases_, kPhases);
}

}  // namespace
}  // namespace talvorn::host
