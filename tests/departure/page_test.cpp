// The departure briefing page: what the captain sets, what the page shows, what each line says.
#include "tests/departure/departure_fixture.h"

namespace talvorn::host {
namespace {

using Page = Departure;

// The fixture writes no crew choices, so these are the wordings for a value of 0 in the owner's
// variables: flap 0 reads "15", packs 0 reads "ON", pushback 0 reads "YES", mode 0 reads "OFF".
// The wind shows a wording and not dashes because the fixture puts token 368 at 1.
TEST_F(Page, AtTheRunwayThePageShowsTheTakeoffDataAsSet) {
  const std::vector<std::pair<PageText, std::string>> expected = {
      {kFlapsText, "15"},   {kSpeedsText, "DRY"},  {kSurfaceText, "DRY"}, {kDepartureText, "GENERIC"},
      {kPacksText, "ON"},   {kAntiIceText, "N/R"}, {kWeightText, "Under Wgt"}, {kWindText, "HEADWIND"},
      {kPushbackText, "YES"}, {kManualText, "NO"}, {kPhaseText, "OFF"},
  };
  for (const auto& [t, wording] : expected) EXPECT_EQ(text(t), wording) << t;
  // Asserted, not expected, because the loop below indexes up to element 17 and at() throws past
  // the end. 1 page + 1 overlay + 11 values + 5 flows = 18.
  ASSERT_EQ(host.elements("mivra17").size(), 18u) << "page, overlay, eleven values and five flows";
  for (int i = 13; i < 18; ++i) EXPECT_TRUE(element(i).hidden) << "flow element " << i;
}

// Each click, then what the page shows and the crew variables hold after one update.
TEST_F(Page, EachClickChangesItsValue) {
  struct Case {
    PageArea area;
    abi::u32 flags;
    PageText shows;
    const char* text;
    // Null where the test has no crew variable to read for the value; the text on the page is then
    // the sole check.
    const char* variable;
    int value;
  };
  const Case kCases[] = {
      {kFlapsValue, kLeft, kFlapsText, "5", "flap", 1},
      {kFlapsValue, kLeft, kFlapsText, "15", "flap", 0},
      {kFlapsValue, kRight, kFlapsText, "15", "flap", 0},  // a left-only area takes no right click
      {kSpeedsValue, kLeft, kSpeedsText, "WET", nullptr, 0},
      {kPacksValue, kLeft, kPacksText, "OFF", "packs", 1},
      {kPacksValue, kRight, kPacksText, "OFF", "packs", 1},
      {kAntiIceValue, kLeft, kAntiIceText, "EAI", "icereq", 1},
      {kWeightValue, kLeft, kWeightText, "Over Wgt", nullptr, 0},
      {kWeightValue, kRight, kWeightText, "Under Wgt", nullptr, 0},
      {kWindValue, kLeft, kWindText, "TAILWIND", nullptr, 0},
      {kWindValue, kLeft, kWindText, "HEADWIND", nullptr, 0},
      {kManualFlightValue, kLeft, kManualText, "YES", nullptr, 0},
      {kManualFlightValue, kRight, kManualText, "NO", nullptr, 0},
      {kDepartureValue, kRight, kDepartureText, "GENERIC", "sid", 0},  // 0 - 1 is not 8
      {kDepartureValue, kLeft, kDepartureText, "KSFO P3A", "sid", 1},
      {kDepartureValue, kLeft, kDepartureText, "KLAX VT4", "sid", 2},
      {kDepartureValue, kRight, kDepartureText, "KSFO P3A", "sid", 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string("area ") + std::to_string(c.area) + (c.flags == kRight ? " right" : " left"));
    // The result of the click is not checked: some rows expect a click that changes nothing, and
    // those are judged by the text and the variable alone.
    click(c.area, c.flags);
    host.tick();
    EXPECT_EQ(text(c.shows), c.text);
    if (c.variable != nullptr) {
      EXPECT_EQ(var(c.variable), c.value) << c.variable;
    }
  }
  // Counting from 0 takes in the whole session, so a phrase from any of the rows above would show
  // here.
  EXPECT_TRUE(phrases_since(0).empty()) << "setting a value says nothing";
}

// Nine left clicks from sid 0 pass 1 to 8, and the ninth comes back to 0, which reads GENERIC. The
// list therefore starts at the second departure and ends with the first.
TEST_F(Page, TheDepartureWrapsBothWaysToGeneric) {
  const char* const kNames[] = {"KSFO P3A", "KLAX VT4", "KBOS LG2", "EGLL M3J", "EGCC H1R",
                                "EHAM A1R", "EDDF K2C", "YSSY K1",  "GENERIC"};
  for (const char* name : kNames) {
    click(kDepartureValue);
    host.tick();
    EXPECT_EQ(text(kDepartureText), name);
  }
  EXPECT_EQ(var("sid"), 0);
  set("sid", -5);  // written elsewhere: below the first departure, compared unsigned
  // Read as unsigned, -5 is 4294967291, far beyond the last departure, so the right click ends at
  // 0 and not at a lower negative number. The variable is read back without a tick, since the
  // click itself writes it.
  click(kDepartureValue, kRight);
  EXPECT_EQ(var("sid"), 0);
}

// The click adds one without wrapping: DRY 0, DAMP 1, WET 2, CONT 3, then 4. The next update sets
// 4 back to 0 but leaves the old wording, and the update after that draws DRY.
TEST_F(Page, TheSurfaceWrapsOneUpdateAfterTheClickPastCont) {
  for (const char* name : {"DAMP", "WET", "CONT"}) {
    click(kSurfaceValue);
    host.tick();
    EXPECT_EQ(text(kSurfaceText), name);
  }
  click(kSurfaceValue);
  click(kSurfaceLine);  // the value is 4 until the display wraps it: no line for it
  host.tick();
  EXPECT_EQ(text(kSurfaceText), "CONT") << "the display wraps the value and keeps its wording";
  host.tick();
  EXPECT_EQ(text(kSurfaceText), "DRY");
  // Also covers the click on the line made above while the value stood at 4.
  EXPECT_TRUE(phrases_since(0).empty());
  // The same line speaks again now that the value is back in its table, so the silence before came
  // from the value and not from the area.
  click(kSurfaceLine);
  EXPECT_EQ(phrases_since(0), std::vector<std::string>{"dbrief\\drysur"});
}

// Each variable is inverted from its own value; neither is copied from the other. Starting at
// pushback 0 and pbshare 1, the pair goes to 1 and 0, then back to 0 and 1, and so stays in
// disagreement. The text follows pushback alone.
TEST_F(Page, PushbackAndItsCopyAreEachInverted) {
  set("pbshare", 1);  // the pair disagrees
  click(kPushbackValue);
  host.tick();
  EXPECT_EQ(var("pushback"), 1);
  EXPECT_EQ(var("pbshare"), 0);
  EXPECT_EQ(text(kPushbackText), "NO");
  click(kPushbackValue);
  host.tick();
  EXPECT_EQ(var("pushback"), 0);
  EXPECT_EQ(var("pbshare"), 1);
  EXPECT_EQ(text(kPushbackText), "YES");
  set("pushback", 7);
  // Any nonzero value tried here reads as NO, not just 1.
  host.tick();
  EXPECT_EQ(text(kPushbackText), "NO");
  click(kPushbackValue);
  EXPECT_EQ(var("pushback"), 0) << "any value but 0 inverts to 0";
}

TEST_F(Page, TheWindNeedsTokenThreeSixtyEightAtOne) {
  struct Case {
    double known;
    int clicks;
    const char* text;
  };
  // At 0 the page shows dashes whether or not the wind was clicked. A reading of 2 shows TAILWIND
  // without a click, so the page does not treat it like 1.
  for (const Case& c : {Case{1, 0, "HEADWIND"}, Case{1, 1, "TAILWIND"}, Case{0, 0, "------"}, Case{0, 1, "------"},
                        Case{2, 0, "TAILWIND"}}) {
    // Starts each case from the default headwind; otherwise the click of the second case would
    // carry over into the later ones.
    restart();
    host.set_token(368, c.known);
    for (int i = 0; i < c.clicks; ++i) click(kWindValue);
    host.tick();
    EXPECT_EQ(text(kWindText), c.text) << "token 368 " << c.known << ", " << c.clicks << " click(s)";
  }
}

TEST_F(Page, ValuesWrittenElsewhereOutsideTheTablesKeepTheText) {
  set("flap", 1);
  set("sid", 3);
  // This draw is needed: it puts "5" and "KBOS LG2" on the page, which are the wordings that must
  // survive the values written next. Without it the page would still hold the fixture's "15" and
  // "GENERIC".
  host.tick();
  set("flap", 2);
  set("sid", 9);
  set("packs", 5);
  host.tick();
  EXPECT_EQ(text(kFlapsText), "5");
  EXPECT_EQ(text(kDepartureText), "KBOS LG2");
  EXPECT_EQ(text(kPacksText), "ON");
  const auto from = mark();
  for (PageArea line : {kFlapsLine, kDepartureLine, kPacksLine}) click(line);
  EXPECT_TRUE(phrases_since(from).empty()) << "no line for a value outside its table";
}

TEST_F(Page, LitWithFieldSixHundredEightAtOne) {
  // Starts lit, then goes dark, so the change is seen in both directions. The 2 shows that the
  // test is for exactly 1, not for nonzero.
  for (int lighting : {1, 0, 2}) {
    host.aircraft().set(record::panel_lighting, lighting);
    host.tick();
    const bool lit = lighting == 1;
    EXPECT_EQ(element(1).hidden, !lit) << "overlay, field 608 = " << lighting;
    // The texts stay visible in both states and change brightness; the overlay is the element that
    // is hidden and shown.
    for (int t = kFlapsText; t <= kPhaseText; ++t) {
      EXPECT_FALSE(element(t).hidden) << t;
      EXPECT_EQ(element(t).bright, lit) << "text " << t << ", field 608 = " << lighting;
    }
  }
}

TEST_F(Page, ThePhaseByName) {
  // The phases are drawn one after another in one session. Several numbers share a wording, such
  // as 2, 4 and 6, and 12 is expected to read the same as 9800 drawn just before it.
  const std::vector<std::pair<int, std::string>> kPhases = {
      {0, "OFF"},       {1, "ENGINEER"},  {2, "PREFLIGHT"}, {4, "PREFLIGHT"},  {5, "B.START"},  {6, "PREFLIGHT"},
      {13, "FO SETUP"}, {30, "TAXI"},     {31, "PUSHBACK"}, {32, "A.START"},   {33, "TAXI"},    {50, "TO REVIEW"},
      {60, "B. TO"},    {70, "SEAT CAB"}, {71, "CTRL CHK"}, {91, "RTO BRIEF"}, {100, "TAKEOFF"},
      {110, "TAKEOFF"}, {120, "TAKEOFF"}, {7000, "TAKEOFF"}, {8000, "TAKEOFF"}, {9000, "TAKEOFF"},
      {9800, "FO TO"},  {12, "FO TO"},
  };
  for (const auto& [mode, name] : kPhases) {
    set("mode", mode);
    host.tick();
    EXPECT_EQ(text(kPhaseText), name) << "phase " << mode;
  }
}

TEST_F(Page, EachLineSaysTheValueSet) {
  struct Case {
    PageArea line;
    const char* variable;  // null: set by clicking `value` `clicks` times
    PageArea value;
    // The value written to the variable or, when `variable` is null, the number of clicks made
    // from the default. Two clicks on the surface give WET.
    int set;
    const char* says;
  };
  const Case kCases[] = {
      {kFlapsLine, "flap", kFlapsValue, 0, "dbrief\\rdy15"},        {kFlapsLine, "flap", kFlapsValue, 1, "dbrief\\rdy5"},
      {kSpeedsLine, nullptr, kSpeedsValue, 0, "dbrief\\dryspeeds"}, {kSpeedsLine, nullptr, kSpeedsValue, 1, "dbrief\\wetspeeds"},
      {kSurfaceLine, nullptr, kSurfaceValue, 1, "dbrief\\dampsur"}, {kSurfaceLine, nullptr, kSurfaceValue, 2, "dbrief\\wetsur"},
      {kSurfaceLine, nullptr, kSurfaceValue, 3, "dbrief\\contsur"}, {kPacksLine, "packs", kPacksValue, 0, "dbrief\\packson"},
      {kPacksLine, "packs", kPacksValue, 1, "dbrief\\packsoff"},    {kAntiIceLine, "icereq", kAntiIceValue, 0, "dbrief\\noice"},
      {kAntiIceLine, "icereq", kAntiIceValue, 1, "dbrief\\yesice"}, {kWeightLine, nullptr, kWeightValue, 0, "dbrief\\emnoweight"},
      {kWeightLine, nullptr, kWeightValue, 1, "dbrief\\emyesweight"},
  };
  for (const Case& c : kCases) {
    // The click counts start from the default, so the choices of the case before must be gone.
    restart();
    if (c.variable != nullptr) {
      set(c.variable, c.set);
    } else {
      for (int i = 0; i < c.set; ++i) click(c.value);
    }
    host.tick();
    const auto from = mark();
    click(c.line);
    EXPECT_EQ(phrases_since(from), std::vector<std::string>{c.says}) << c.says;
  }
  const char* const kDepartures[] = {"generic", "ksfo", "klax", "kbos", "egll", "egcc", "eham", "eddf", "yssy"};
  for (int sid = 0; sid < 9; ++sid) {
    set("sid", sid);
    const auto from = mark();
    // Even departures are clicked left and odd ones right, which shows that the line takes both
    // buttons. No update runs between writing sid and the click, so the line speaks from the
    // variable and not from the text drawn.
    click(kDepartureLine, sid % 2 == 0 ? kLeft : kRight);
    EXPECT_EQ(phrases_since(from), std::vector<std::string>{std::string("sid\\") + kDepartures[sid]});
  }
}

TEST_F(Page, TwoLinesInOneUpdateBothPlayAtOnceAndTheTitleClosesThePage) {
  const auto from = mark();
  click(kFlapsLine);
  click(kPacksLine);
  // Holds the phrases of the whole session; the assertion below makes sure there are two before
  // the last two are compared.
  const auto said = host.events(EventKind::Phrase);
  ASSERT_EQ(phrases_since(from), (std::vector<std::string>{"dbrief\\rdy15", "dbrief\\packson"}));
  EXPECT_EQ(said.back().update, said[said.size() - 2].update);
  // The title sends one key event with the window's number as its value, and the window is closed
  // by the time the click returns.
  click(kTitle);
  const auto keys = key_events_since(from);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].code, 66508);
  EXPECT_EQ(keys[0].value, 9400);
  EXPECT_FALSE(host.window_open(kPageWindow));
}

// Loaded and started: the session at post-install, then the first draw sets back what the
// departure owns of the crew's state and leaves the takeoff data and the phase.
TEST(PageFrame, TheFirstDrawClearsThePushbackChoiceAndKeepsTheTakeoffData) {
  Host host;
  for (const char* gauge : {"mivra1", "mivra52", "probe_crew", "mivra17"}) ASSERT_TRUE(host.load(gauge)) << host.last_error();
  host.start();
  int sessions = 0;
  for (const Event& e : host.events(EventKind::Session)) sessions += e.module == "mivra17" ? 1 : 0;
  EXPECT_EQ(sessions, 1) << "the aircraft session opens at post-install";
  // All of these are nonzero, so a reset to 0 in the first draw would show.
  const std::vector<std::pair<const char*, int>> kept = {{"flap", 1}, {"packs", 1}, {"icereq", 1}, {"sid", 4}, {"mode", 91}};
  for (const auto& [name, value] : kept) host.set_variable(name, value);
  host.set_variable("pushback", 1);
  host.set_variable("toclimbpower", 3);
  host.tick();
  for (const auto& [name, value] : kept) EXPECT_EQ(host.variable(name), value) << name;
  EXPECT_EQ(host.variable("pushback"), 0);
  EXPECT_EQ(host.variable("toclimbpower"), 0);
  EXPECT_TRUE(host.faults().empty());
}

}  // namespace
}  // namespace talvorn::host
