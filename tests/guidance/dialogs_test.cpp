// The engineer's dialog (window 9100) and the first officer's EICAS question (window 19100).
#include "tests/guidance/commands_fixture.h"

namespace talvorn::host {
namespace {

// Checks what the engineer says after his window is answered and what the EICAS answers do, by
// running the host update by update. An Engineer test taps an answer, runs until no sound plays,
// and measures the reports from that first silent update. An Eicas test measures from its first
// click instead and compares commands as well as phrases. The mark must be taken before the tap,
// since phrases and commands are read back from it.
class Engineer : public Commands {
 protected:
  const char* gauge() const override { return "mivra14"; }

  // The engineer's fault fields in report order, and the phrase of each.
  struct Fault {
    RecordField<abi::i32> field;
    const char* report;
  };
  static constexpr Fault kFaults[] = {
      {record::fault_flight_controls, "eng\\fltcon"}, {record::fault_electrical_a, "eng\\elec"},
      {record::fault_autopilot, "eng\\autopilot"},    {record::fault_navigation, "eng\\nav"},
      {record::fault_engine, "eng\\engine"},          {record::fault_electrical_b, "eng\\elec"},
      {record::fault_hydraulics, "eng\\hyd"},         {record::fault_pneumatics, "eng\\pneu"},
      {record::fault_pressurisation, "eng\\press"},
  };

  // Runs until nothing plays: the update returned, already run, is the first the engineer counts.
  std::uint64_t until_silent() {
    // EXPECT rather than ASSERT, since a function that returns a value cannot use gtest's fatal
    // checks. After 2000 updates with sound the test is marked failed and goes on from the present
    // update.
    EXPECT_TRUE(host.tick_until([&] { return !host.sound().playing(host.now()); }, 2000));
    return host.now();
  }
  // The engineer's reports (anything said but the answers), with their update after `since`.
  std::vector<std::pair<std::string, int>> reports_after(std::size_t from, std::uint64_t since) const {
    std::vector<std::pair<std::string, int>> found;
    for (const Event& e : events_since(from, EventKind::Phrase)) {
      const std::string s = short_name(e.text);
      // Dropping just the three answers means that an unexpected phrase stays in the list and
      // fails the caller's comparison.
      if (s != "eng\\great" && s != "eng\\soso" && s != "eng\\bad") found.push_back({s, int(e.update - since)});
    }
    return found;
  }
};

TEST_F(Engineer, EachAnswerClosesTheWindowAndTheEngineerReportsAfterTwentySilentUpdates) {
  for (const char* answer : {"GREAT", "SO-SO", "BAD"}) {
    SCOPED_TRACE(answer);
    restart();
    const std::size_t from = mark();
    ASSERT_TRUE(tap(answer));
    EXPECT_FALSE(window_open());
    const std::string said = std::string("eng\\") + (answer[0] == 'G' ? "great" : answer[0] == 'S' ? "soso" : "bad");
    EXPECT_EQ(said_since(from), std::vector<std::string>{said});
    host.tick();  // the first update polls the answer's sound
    const std::uint64_t silent = until_silent();
    // Running well past the expected update lets a second report, or one that comes at 60 instead
    // of 20, show up in the list.
    host.tick(100);
    // The first silent update counts 1: the 21st is 20 updates later.
    EXPECT_EQ(reports_after(from, silent), (std::vector<std::pair<std::string, int>>{{"eng\\nosnags", 20}}));
  }
}

TEST_F(Engineer, OneFaultIsReportedTheFirstInTheEngineersOrderAfterSixtySilentUpdates) {
  for (const Fault& f : kFaults) {
    SCOPED_TRACE(f.report);
    restart();
    host.aircraft().set(f.field, 1);
    const std::size_t from = mark();
    tap("GREAT");
    host.tick();
    const std::uint64_t silent = until_silent();
    host.tick(100);
    EXPECT_EQ(reports_after(from, silent), (std::vector<std::pair<std::string, int>>{{f.report, 60}}));
  }
  restart();
  // Hydraulics is set first but stands seventh in kFaults; electrical A stands second, so
  // "eng\\elec" is expected and the order of setting plays no part.
  host.aircraft().set(record::fault_hydraulics, 1);
  host.aircraft().set(record::fault_electrical_a, 1);
  host.aircraft().set(record::fault_pressurisation, 2);  // only 1 is a fault
  const std::size_t from = mark();
  tap("BAD");
  host.tick();
  const std::uint64_t silent = until_silent();
  host.tick(100);
  EXPECT_EQ(reports_after(from, silent), (std::vector<std::pair<std::string, int>>{{"eng\\elec", 60}}));
}

TEST_F(Engineer, TheConditionIsDecidedAtTheTwentyFirstSilentUpdate) {
  struct Case {
    int counted;  // silent updates counted before the fault shows
    std::vector<std::pair<std::string, int>> reports;
  };
  // With 20 counted the fault is there for the 21st update and is reported at 60; with 21 counted
  // the decision has already fallen, so the late fault changes nothing and "no snags" comes at 20.
  const Case cases[] = {{19, {{"eng\\nav", 60}}}, {20, {{"eng\\nav", 60}}}, {21, {{"eng\\nosnags", 20}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counted);
    restart();
    const std::size_t from = mark();
    tap("GREAT");
    host.tick();
    const std::uint64_t silent = until_silent();  // its update was the first counted
    // One less than `counted`, because until_silent() has already run the first counted update:
    // for 20 it runs 19 more, and the fault is first seen at the 21st.
    host.tick(c.counted - 1);
    host.aircraft().set(record::fault_navigation, 1);
    host.tick(100);
    EXPECT_EQ(reports_after(from, silent), c.reports);
  }
}

TEST_F(Engineer, ASecondAnswerWhileTheEngineerWaitsRestartsNothing) {
  const std::size_t from = mark();
  tap("GREAT");
  host.tick();
  const std::uint64_t silent = until_silent();
  host.tick(9);  // the first silent update and nine more counted
  // The first answer closed the window, so it has to be opened again before a second one can be
  // tapped.
  host.set_window_open(9100, true);
  tap("SO-SO");
  host.tick();
  const std::uint64_t silent_again = until_silent();
  host.tick(100);
  // Ten updates were counted before the second answer. The first silent one after it counts as the
  // 11th, so the 21st falls 10 updates after `silent_again`; a count begun afresh would give 20.
  EXPECT_EQ(reports_after(from, silent), (std::vector<std::pair<std::string, int>>{
                                             {"eng\\nosnags", int(silent_again - silent) + 10}}));
}

class Eicas : public Commands {
 protected:
  const char* gauge() const override { return "mivra31"; }
};

TEST_F(Eicas, EicasOffTurnsTheSelectorOffSixtyOneUpdatesLaterWhateverFollows) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, int>> clicks;  // (button, updates after the first)
    std::vector<std::string> said;
    std::vector<Expected> sent;
  };
  // The delay runs from the first EICAS OFF: a click at 30 adds its phrase but neither cancels,
  // moves nor repeats the command at 61. A click at 61 finds the first delay over and starts
  // another, 61 + 61 = 122.
  const Case cases[] = {
      {"EICAS OFF", {{"EICAS OFF", 0}}, {"focon\\vib"}, {{315, 0, 61}}},
      {"LEAVE ON", {{"LEAVE ON", 0}}, {"focon\\neg"}, {}},
      {"LEAVE ON after EICAS OFF", {{"EICAS OFF", 0}, {"LEAVE ON", 30}}, {"focon\\vib", "focon\\neg"}, {{315, 0, 61}}},
      {"EICAS OFF twice", {{"EICAS OFF", 0}, {"EICAS OFF", 30}}, {"focon\\vib", "focon\\vib"}, {{315, 0, 61}}},
      {"EICAS OFF after the selector", {{"EICAS OFF", 0}, {"EICAS OFF", 61}}, {"focon\\vib", "focon\\vib"},
       {{315, 0, 61}, {315, 0, 122}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    const std::size_t from = mark();
    const std::uint64_t first = host.now();
    for (const auto& [button, at] : c.clicks) {
      // Ticks up to an update fixed relative to `first`, so the offsets in the table are not added
      // to one another.
      host.tick(int(first + at - host.now()));
      host.set_window_open(19100, true);
      ASSERT_TRUE(tap(button));
      EXPECT_FALSE(window_open());
    }
    host.tick(200);
    EXPECT_EQ(said_since(from), c.said);
    EXPECT_EQ(commands_after(from, first), c.sent);
  }
}

TEST_F(Eicas, TheLitPictureShowsWithThePanelLighting) {
  // On comes before off, so the second pass sees the picture hidden again and not merely in its
  // first state.
  for (const bool on : {true, false}) {
    set_lighting(on);
    host.tick();
    EXPECT_EQ(host.elements(gauge())[1].hidden, !on);
  }
}

}  // namespace
}  // namespace talvorn::host
