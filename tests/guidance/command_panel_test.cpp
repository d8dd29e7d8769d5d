// The first officer's command panel (window 12000): the buttons' phrases, windows and timed
// tasks, as the pilot hears and the aircraft receives them.
#include <functional>

#include "tests/guidance/commands_fixture.h"

namespace talvorn::host {
namespace {

// The CLOSE row below expects this number as the value of its key event.
constexpr abi::u32 kCommandWindow = 12000;

// Each case is a full list, so a missing, extra or reordered command fails. A row {353, 1, 51}
// means command 353 with value 1, 51 updates after the click.
TEST_F(CommandPanel, EachTaskSendsItsCommandsTheUpdateAfterItsTimePasses) {
  struct Case {
    const char* name;
    const char* button;
    std::function<void(Host&)> before;
    std::vector<std::string> said;
    std::vector<Commands::Expected> sent;
  };
  // Lets the loop call `before` for each case without testing for an empty function.
  const auto nothing = [](Host&) {};
  // Captures the field and value by copy because the returned function runs later, in the loop,
  // after this one has returned.
  const auto field = [](RecordField<abi::i32> f, int v) { return [f, v](Host& h) { h.aircraft().set(f, v); }; };
  // The doubled rows of the termination are intended: 239, 241 and 243 are each expected twice in
  // the same update. Its list has 20 entries, the number the later termination test builds on.
  const Case cases[] = {
      {"packs", "PACKS ON", nothing, {"focon\\packson"}, {{353, 1, 51}, {366, 1, 81}, {352, 1, 121}}},
      {"climb thrust", "CLB THR", nothing, {"to\\callclimb"}, {{83, 1, 41}}},
      {"speeds", "DEL SPDS", nothing, {"focon\\delspd"},
       {{117, 1, 41}, {169, 1, 61}, {167, 1, 81}, {104, 1, 101}, {167, 1, 121}, {103, 1, 141}, {127, 1, 161}}},
      {"engine anti-ice on", "EAI", field(record::engine_anti_ice, 0), {"focon\\eaion"}, {{256, 1, 51}, {255, 1, 91}}},
      {"engine anti-ice off", "EAI", field(record::engine_anti_ice, 1), {"focon\\eaioff"}, {{256, 0, 51}, {255, 0, 91}}},
      {"engine anti-ice neither", "EAI", field(record::engine_anti_ice, 2), {}, {}},
      {"wing anti-ice on", "WAI", field(record::wing_anti_ice, 0), {"focon\\waion"}, {{254, 1, 81}}},
      {"wing anti-ice off", "WAI", field(record::wing_anti_ice, 1), {"focon\\waioff"}, {{254, 0, 81}}},
      {"belts to auto", "S/BELTS", field(record::seatbelt_sign, 2), {"focon\\sbauto"}, {{512, 1, 71}}},
      {"belts on", "S/BELTS", field(record::seatbelt_sign, 1), {"focon\\sbon"}, {{512, 2, 71}}},
      {"turbulence on", "TURB", nothing, {"fot\\turbon", "misc\\chime"}, {{512, 2, 91}}},
      {"raw data", "RAW DATA", nothing, {"focon\\rawdata", "focon\\good"}, {{74, 1, 41}}},
      {"termination", "TERM", nothing, {"misc\\sterm", "misc\\foterm"},
       {{239, 1, 71},  {239, 1, 71},  {241, 1, 91},  {241, 1, 91},  {243, 1, 111}, {243, 1, 111},
        {508, 0, 177}, {250, 0, 231}, {251, 0, 251}, {252, 0, 271}, {253, 0, 291}, {257, 0, 321},
        {258, 0, 341}, {352, 0, 391}, {353, 0, 411}, {357, 0, 431}, {359, 0, 461}, {202, 0, 591},
        {33, 0, 641},  {200, 1, 681}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    c.before(host);
    // The gauge needs an update to read the field just set, since the click already chooses its
    // phrase by it.
    host.tick();
    const std::size_t from = mark();
    const std::uint64_t clicked = host.now();
    ASSERT_TRUE(tap(c.button));
    // Must outlast the longest task, the termination, whose last command comes at update 681.
    host.tick(800);
    EXPECT_EQ(said_since(from), c.said);
    EXPECT_EQ(commands_after(from, clicked), c.sent);
  }
}

// The clicks fall at updates 0, 60, 120 and 121. Only the first and the last start a run, so the
// second run's commands are the first's moved by 121: 51 becomes 172, 81 becomes 202 and 121
// becomes 242.
TEST_F(CommandPanel, AClickWhileATaskRunsRestartsNothingAndOneAfterItsEndRunsItAgain) {
  const std::size_t from = mark();
  const std::uint64_t clicked = host.now();
  tap("PACKS ON");
  host.tick(60);
  tap("PACKS ON");  // between the first and the second command
  host.tick(60);
  tap("PACKS ON");  // the task's last update is still to come: nothing restarts
  host.tick();      // the task ends
  tap("PACKS ON");
  host.tick(200);
  const std::vector<Expected> expected = {{353, 1, 51},  {366, 1, 81},  {352, 1, 121},
                                          {353, 1, 172}, {366, 1, 202}, {352, 1, 242}};
  EXPECT_EQ(commands_after(from, clicked), expected);
  // The phrase is not tied to the task: the refused clicks at 60 and 120 speak as well.
  EXPECT_EQ(said_at(from, clicked, "focon\\packson"), (std::vector<int>{0, 60, 120, 121}));
}

// The phrase follows the switch as it reads at the click, the command as it reads when the task's
// time has come, so the two can disagree.
TEST_F(CommandPanel, TheWingAntiIceSideIsTakenWhenTheFirstOfficerActsAndAnUnreadableSwitchKeepsHimWaiting) {
  host.aircraft().set(record::wing_anti_ice, 5);
  host.tick();
  const std::size_t from = mark();
  const std::uint64_t clicked = host.now();
  tap("WAI");
  EXPECT_EQ(said_since(from), std::vector<std::string>{}) << "a switch reading neither side: nothing to say";
  // Well past update 81, when the command would go out with a readable switch.
  host.tick(150);
  EXPECT_EQ(commands_after(from, clicked), std::vector<Expected>{});
  tap("WAI");  // the task runs: nothing restarts
  host.aircraft().set(record::wing_anti_ice, 1);
  host.tick();
  // The time has long passed, so the command leaves in the first update with a readable switch,
  // 150 + 1.
  EXPECT_EQ(commands_after(from, clicked), (std::vector<Expected>{{254, 0, 151}}));

  // The switch reads off at the next update (the aircraft took the command); the next click
  // switches it on, even if it reads on again by the time the first officer acts.
  host.tick();
  const std::uint64_t again = host.now();
  tap("WAI");
  host.tick(40);
  // Changes the reading between the click and update 81: "on" has been said by now, yet the
  // command sent will be 254 with value 0.
  host.aircraft().set(record::wing_anti_ice, 1);
  host.tick(60);
  EXPECT_EQ(said_at(from, again, "focon\\waion"), std::vector<int>{0});
  // The list starts at `from` and still holds the earlier command, so only its last entry belongs
  // to this click.
  EXPECT_EQ(commands_after(from, again).back(), (Expected{254, 0, 81}));
}

TEST_F(CommandPanel, BeltsToAutoClearTheCabinSecureReportAtTheEnd) {
  host.aircraft().set(record::seatbelt_sign, 2);
  host.set_variable("cstate", 1);
  host.tick();
  tap("S/BELTS");
  // Stops one update short of the end. Command 512 went out at update 71, but the report is
  // cleared by the task's end at update 111, not by the command.
  host.tick(110);
  EXPECT_EQ(var("cstate"), 1);
  EXPECT_EQ(host.aircraft().get(record::seatbelt_sign), 1) << "the selector reads AUTO after the command";
  host.tick();
  EXPECT_EQ(var("cstate"), 0);
}

// The panel remembers which way each toggle stands: the second TURB click sends 512 with value 1
// instead of 2, and the third speaks the "on" phrase again.
TEST_F(CommandPanel, TurbulenceAndControlToggleAndTheTurbulenceWindowOpensAtTheEnd) {
  const std::size_t from = mark();
  const std::uint64_t clicked = host.now();
  tap("TURB");
  host.tick(300);
  EXPECT_EQ(said_at(from, clicked, "misc\\chime"), std::vector<int>{261});
  EXPECT_EQ(opened_at(from, clicked, 28000), std::vector<int>{281});
  // A new mark and click time, so that the commands of the first run stay out of the second
  // comparison.
  const std::size_t turned_off = mark();
  const std::uint64_t off = host.now();
  tap("TURB");
  host.tick(100);
  EXPECT_EQ(commands_after(turned_off, off), (std::vector<Expected>{{512, 1, 91}}));
  tap("TURB");
  EXPECT_EQ(said_since(from).back(), "fot\\turbon");

  const std::size_t control = mark();
  // No update runs between these clicks, so the toggle has to flip in the click itself.
  for (int i = 0; i < 3; ++i) tap("CONTROL");
  EXPECT_EQ(said_since(control),
            (std::vector<std::string>{"focon\\passcontrol", "focon\\takecontrol", "focon\\passcontrol"}));
}

// Two conditions hold back "good", and they are met one at a time: first the display value, then
// the end of the RVSM call.
TEST_F(CommandPanel, TheRawDataCheckWaitsForTheDisplayAndForSilence) {
  host.set_behaviour("raw data", false);  // the display stays dark until the test lights it
  const std::size_t from = mark();
  const std::uint64_t clicked = host.now();
  tap("RAW DATA");
  host.tick(300);
  EXPECT_EQ(said_at(from, clicked, "focon\\good"), std::vector<int>{});
  // Still too low: 127 leaves him waiting while 129 below is enough, so the limit lies between
  // them.
  host.set_token(46, 127.0);
  host.tick(20);
  EXPECT_EQ(said_at(from, clicked, "focon\\good"), std::vector<int>{});
  tap("RVSM");  // something is said when the display lights
  host.set_token(46, 129.0);
  const bool said = run_until_said("focon\\good", 400);
  EXPECT_TRUE(said);
  // Asks about the update before, as "good" itself may be sounding at the current one.
  EXPECT_FALSE(host.sound().playing(host.now() - 1)) << "the first officer did not talk over the RVSM call";
}

// The refused click in the air must not use up the first time. The three commands 357, 359 and 33
// belong to the first run on the ground, so the second run sends 20 - 3 = 17.
TEST_F(CommandPanel, TheTerminationsOnceAPanelLoadItemsComeOnlyTheFirstTimeAndOnlyOnTheGround) {
  in_the_air();
  host.tick();
  const std::size_t airborne = mark();
  tap("TERM");
  host.tick(700);
  EXPECT_EQ(said_since(airborne), std::vector<std::string>{});
  EXPECT_EQ(commands_since(airborne), std::vector<Sent>{});

  host.set_token(60, 1.0);
  host.tick();
  tap("TERM");
  host.tick(350);
  tap("TERM");  // while it runs: nothing new
  // 350 + 350 updates take the first run past its last command at 681, so the next click starts a
  // new one.
  host.tick(350);
  const std::size_t second = mark();
  const std::uint64_t clicked = host.now();
  tap("TERM");
  host.tick(700);
  const auto sent = commands_after(second, clicked);
  for (int once : {357, 359, 33})
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [&](const Expected& e) { return e.code == once; }), 0) << once;
  EXPECT_EQ(sent.size(), 17u);
  EXPECT_EQ(sent.back(), (Expected{200, 1, 681}));
  // Counted from the airborne mark, across the refused click and both ground runs, so the event
  // must occur exactly once in all of them.
  const auto events = key_events_since(airborne);
  EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const Sent& k) { return k.code == 0x10209; }), 1);
}

TEST_F(CommandPanel, ButtonsThatSpeakOrOpenWindows) {
  struct Case {
    const char* button;
    bool on_ground;
    double seconds;  // the clock's seconds at the click
    std::vector<std::string> said;
    std::vector<Sent> keys;  // key events, update relative to the click
    std::vector<Sent> sent;
  };
  // The SICK PAX rows sit on both sides of a limit, 30 seconds diverting and 31 not. FO T/O sends
  // command 400 in either case but opens its window only on the ground.
  const Case cases[] = {
      {"RVSM", true, 0, {"focon\\rvsm"}, {}, {}},
      {"ENR WX", true, 0, {"focon\\enwx"}, {}, {}},
      {"WX RADAR", true, 0, {"focon\\wxcb"}, {}, {}},
      {"B&D CHECK", true, 0, {"focon\\bdcheck"}, {}, {}},
      {"SICK PAX", true, 30, {"sit\\sickpaxdivert"}, {}, {}},
      {"SICK PAX", true, 31, {"sit\\sickpaxnodivert"}, {}, {}},
      {"OIL CHECK", true, 0, {"focon\\oil"}, {}, {}},
      {"OIL CHECK", false, 0, {}, {}, {}},
      {"MAN EVENT", false, 0, {"focon\\event"}, {{66507, 13000, 0}}, {}},
      {"ETOPS", false, 0, {}, {{66507, 29000, 0}}, {}},
      {"MON APP", false, 0, {}, {{66507, 25000, 0}}, {}},
      {"FO T/O", true, 0, {}, {{66507, 21000, 0}}, {{400, 0, 0}}},
      {"FO T/O", false, 0, {}, {}, {{400, 0, 0}}},
      {"CLOSE", true, 0, {}, {{66508, kCommandWindow, 0}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + (c.on_ground ? " on the ground" : " in the air"));
    restart();
    if (!c.on_ground) in_the_air();
    host.set_token(5, c.seconds);
    // Lets the gauge read the ground state and the clock before the click; no update follows the
    // click, so each result is expected at update 0.
    host.tick();
    const std::size_t from = mark();
    const std::uint64_t clicked = host.now();
    ASSERT_TRUE(tap(c.button));
    EXPECT_EQ(said_since(from), c.said);
    auto keys = key_events_since(from), sent = commands_since(from);
    // Events carry absolute update numbers; the table holds them relative to the click.
    for (Sent& s : keys) s.update -= clicked;
    for (Sent& s : sent) s.update -= clicked;
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(sent, c.sent);
  }
  // Relies on CLOSE being the last row, so a row added after it would leave this checking
  // something else.
  EXPECT_FALSE(window_open());
}

TEST_F(CommandPanel, TheLitPanelShowsWhileThePanelLightingIsOnAndTheTaskElementsStayHidden) {
  set_lighting(true);
  host.tick();
  auto elements = host.elements(gauge());
  ASSERT_EQ(elements.size(), 15u);
  EXPECT_FALSE(elements[1].hidden);
  EXPECT_TRUE(elements[1].bright);
  for (std::size_t i = 2; i < elements.size(); ++i) EXPECT_TRUE(elements[i].hidden) << i;
  // The value 2 does not count as lighting on, so element 1 has to hide again after the next
  // update.
  host.aircraft().set(record::panel_lighting, 2);
  host.tick();
  EXPECT_TRUE(host.elements(gauge())[1].hidden);
}

// The mouse lists follow the windows' layouts in the order of their buttons, the command
// panel's title strip last: left single clicks, the hand cursor.
TEST(CommandWindows, EachMouseListHasExactlyItsButtonsInOrder) {
  // A bare host without the fixture: the mouse lists are read right after loading, with no start
  // or update.
  Host host;
  for (const char* gauge : {"mivra24", "mivra14", "mivra31"}) {
    SCOPED_TRACE(gauge);
    ASSERT_TRUE(host.load(gauge)) << host.last_error();
    const auto& labels = sim::area_labels(gauge);
    const auto areas = host.mouse_areas(gauge);
    // Guards the loop, which indexes both lists with the same i.
    ASSERT_EQ(areas.size(), labels.size());
    for (std::size_t i = 0; i < areas.size(); ++i) {
      SCOPED_TRACE(labels[i].label);
      EXPECT_EQ(areas[i].x, labels[i].x);
      EXPECT_EQ(areas[i].y, labels[i].y);
      EXPECT_EQ(areas[i].width, labels[i].width);
      EXPECT_EQ(areas[i].height, labels[i].height);
      EXPECT_EQ(areas[i].flags, 0x20000000u);
      EXPECT_EQ(areas[i].cursor, 5);
    }
  }
}

}  // namespace
}  // namespace talvorn::host
