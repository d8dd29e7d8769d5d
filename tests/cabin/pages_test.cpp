// The cabin dialogue pages: what each button says and whether it closes its window, the cruise
// dialogue's special request and drink, and the night faces.
#include <cmath>
#include <ostream>

#include "tests/cabin/cabin_fixture.h"

namespace talvorn::host {
namespace {

// Holds the bits of both kLeftClick and kRightClick (0x20000000 | 0x80000000 = 0xA0000000) and
// 0x00200000 besides, as the stepper areas' flags are compared whole.
constexpr abi::u32 kStepper = 0xA0200000;  // left steps down, right up

// One row serves three tests: the click with its phrase and closing, the comparison with the
// gauge's mouse list, and the run without a sound library. The first of them clicks with
// kLeftClick whatever `flags` holds; `flags` is there to be compared with the mouse list.
struct Button {
  const char* gauge;
  abi::u32 window;
  const char* label;
  Box box;
  const char* says;  // "" for nothing
  bool closes;
  abi::u32 flags = kLeftClick;  // the area's mouse flags
};
// Gives PrintToString a readable trace, such as "mivra29 TAXI NRM", where it would otherwise dump
// the struct's bytes.
std::ostream& operator<<(std::ostream& out, const Button& b) { return out << b.gauge << " " << b.label; }

// Every button of the five pages, in each page's mouse-list order.
const Button kButtons[] = {
    {"mivra29", 17000, "TAXI NRM", {11, 34, 58, 32}, "fa\\okayclose", true},
    {"mivra29", 17000, "TAXI SHRT", {77, 37, 60, 28}, "fa\\okaycloseshort", true},
    {"mivra29", 17000, "STANDBY", {150, 38, 54, 25}, "fa\\standby", false},
    {"mivra34", 26000, "OKAY", {53, 31, 39, 36}, "fa2\\ok", true},
    {"mivra34", 26000, "STANDBY", {123, 33, 38, 32}, "misc\\standby", false},
    {"mivra35", 27000, "CRW MLS", {20, 24, 25, 24}, "jetset\\crewmeals", true},
    {"mivra35", 27000, "CUPS", {54, 22, 30, 25}, "jetset\\cups", true},
    {"mivra35", 27000, "PILL", {92, 27, 28, 22}, "jetset\\pillows", true},
    {"mivra35", 27000, "MLS", {19, 59, 27, 26}, "jetset\\paxmeals", true},
    {"mivra35", 27000, "BLKTS", {57, 59, 29, 25}, "jetset\\blan", true},
    {"mivra35", 27000, "SEAT BTM", {137, 26, 23, 19}, "jetset\\seatbtm", true},
    {"mivra35", 27000, "SEAT BACK", {172, 26, 26, 19}, "jetset\\seatback", true},
    {"mivra35", 27000, "IFE", {138, 60, 30, 28}, "jetset\\ife", true},
    {"mivra35", 27000, "title bar", {2, 2, 216, 16}, "", true},
    {"mivra36", 28000, "ANSWER", {51, 10, 117, 24}, "facruise\\turb", false},
    {"mivra36", 28000, "TURB", {53, 44, 38, 37}, "facruise\\justturb", true},
    {"mivra36", 28000, "DEP", {123, 44, 41, 36}, "facruise\\depres", true},
    {"mivra30", 19000, "title bar", {1, 2, 217, 19}, "", true},
    {"mivra30", 19000, "CRZ", {19, 26, 31, 20}, "facruise\\incruise", false},
    {"mivra30", 19000, "SPCL REQ", {55, 26, 32, 20}, "facruise\\special1", false},  // at clock second 0
    {"mivra30", 19000, "NO DSRB", {95, 26, 30, 20}, "facruise\\nodist", false},
    {"mivra30", 19000, "TOD", {135, 24, 28, 22}, "facruise\\descent", false},
    {"mivra30", 19000, "ARR EARLY", {172, 20, 29, 26}, "facruise\\arrearly", false},
    {"mivra30", 19000, "ARR LATE", {18, 59, 30, 20}, "facruise\\arrlate", false},
    {"mivra30", 19000, "HOLD", {55, 56, 30, 25}, "facruise\\hold", false},
    {"mivra30", 19000, "DRINK", {93, 56, 32, 24}, "facruise\\coffee", false},
    {"mivra30", 19000, "FOOD", {133, 58, 29, 21}, "facruise\\food", false},
    {"mivra30", 19000, "DVRT", {172, 54, 31, 27}, "facruise\\divertmech", false},
    {"mivra22", 10000, "title bar", {1, 0, 346, 26}, "", true},
    {"mivra22", 10000, "WELCOME", {39, 32, 31, 28}, "capa\\welcome", false},
    {"mivra22", 10000, "DEP DELAY", {118, 29, 34, 29}, "capa\\depdelay", false},
    {"mivra22", 10000, "RAMP HOLD", {198, 30, 35, 30}, "capa\\depdelayatc", false},
    {"mivra22", 10000, "GATE RTRN", {277, 31, 34, 28}, "capa\\gatereturn", false},
    {"mivra22", 10000, "T/O SEQ", {39, 93, 29, 29}, "capa\\no1", false},
    {"mivra22", 10000, "T/O SEQ display", {128, 99, 38, 22}, "", false, kStepper},
    {"mivra22", 10000, "RTO", {200, 86, 32, 31}, "capa\\rejected", false},
    {"mivra22", 10000, "RTO CONT", {280, 86, 30, 33}, "capa\\rejectedcont", false},
    {"mivra22", 10000, "CRZ MSG", {36, 168, 34, 29}, "", false},
    {"mivra22", 10000, "CITY display", {197, 145, 90, 21}, "", false, kStepper},
    {"mivra22", 10000, "RIDE display", {198, 173, 89, 20}, "", false},
    {"mivra22", 10000, "TIME display", {197, 200, 88, 22}, "", false, kStepper},
    {"mivra22", 10000, "TOD", {21, 236, 31, 28}, "capa\\tod", false},
    {"mivra22", 10000, "MAP", {73, 235, 33, 29}, "capa\\mapann", false},
    {"mivra22", 10000, "NO SMOKE LAV", {129, 234, 30, 28}, "capa\\nosmoke", false},
    {"mivra22", 10000, "TURB", {184, 236, 30, 25}, "capa\\turb", false},
    {"mivra22", 10000, "DIVERT (WX)", {36, 310, 34, 28}, "capa\\divertwx", false},
    {"mivra22", 10000, "DIVERT(MECH)", {118, 310, 34, 30}, "capa\\divertmech", false},
    {"mivra22", 10000, "DIVERT(SICK)", {199, 313, 31, 29}, "capa\\sickpax", false},
    {"mivra22", 10000, "DIVERT (AR)", {278, 313, 32, 27}, "capa\\airrage", false},
};
// A gauge left out here still has its rows clicked, but its mouse list is not compared with them.
constexpr const char* kPagesWithButtons[] = {"mivra29", "mivra34", "mivra35", "mivra36", "mivra30", "mivra22"};

// The same boxes as the SPCL REQ and DRINK rows above; a moved area has to be changed in both
// places.
constexpr Box kSpec{55, 26, 32, 20}, kDrink{93, 56, 32, 24};

using Pages = Cabin;

TEST_F(Pages, EveryButtonSaysItsPhraseAndClosesItsPageOrNot) {
  for (const Button& b : kButtons) {
    SCOPED_TRACE(::testing::PrintToString(b));
    // A closing button leaves its window shut, and the rows share one host, so each row opens its
    // own window again before the mark.
    open(b.window);
    const std::size_t from = mark();
    ASSERT_TRUE(click(b.gauge, b.box)) << "no area takes the click";
    // An empty `says` expects no phrase at all. CRZ MSG has one because its message is a sentence,
    // built in the update after the click, and phrases_since() leaves sentences out.
    const std::vector<std::string> expected = *b.says ? std::vector<std::string>{b.says} : std::vector<std::string>{};
    EXPECT_EQ(phrases_since(from), expected) << "said at once, without waiting for silence";
    EXPECT_EQ(host.window_open(b.window), !b.closes);
    const auto closes = events_since(from, EventKind::KeyEvent);
    if (b.closes) {
      ASSERT_EQ(closes.size(), 1u);
      EXPECT_EQ(closes[0].code, 66508);
      EXPECT_EQ(closes[0].value, static_cast<int>(b.window));
    }
    // The public address page tells the aircraft before it closes.
    std::vector<std::string> order;
    // events_since() picks one kind and so loses the order between kinds; this pass keeps commands
    // and key events in one list, written as code/value. The page of window 10000 must give
    // "379/1" and then "66508/10000".
    for (std::size_t i = from; i < host.transcript().size(); ++i) {
      const Event& e = host.transcript()[i];
      if (e.kind == EventKind::Command || e.kind == EventKind::KeyEvent)
        order.push_back(std::to_string(e.code) + "/" + std::to_string(e.value));
    }
    if (b.closes && b.window == 10000) {
      EXPECT_EQ(order, (std::vector<std::string>{"379/1", "66508/10000"}));
    } else if (b.closes) {
      EXPECT_EQ(order, std::vector<std::string>{"66508/" + std::to_string(b.window)});
    } else {
      EXPECT_TRUE(order.empty());
    }
    // The first update since the click: whatever was checked above happened without one.
    host.tick();
  }
}

TEST_F(Pages, EachPageHasExactlyItsButtonsInOrder) {
  for (const char* gauge : kPagesWithButtons) {
    SCOPED_TRACE(gauge);
    std::vector<Button> expected;
    // Filtering keeps the table's order, and the loop below compares index by index, so the rows
    // of one page must stand in the order of its mouse list. The size check has to stop the test
    // first, as expected[i] is read for each area.
    for (const Button& b : kButtons)
      if (std::string(b.gauge) == gauge) expected.push_back(b);
    const auto areas = host.mouse_areas(gauge);
    ASSERT_EQ(areas.size(), expected.size());
    for (std::size_t i = 0; i < areas.size(); ++i) {
      SCOPED_TRACE(expected[i].label);
      EXPECT_EQ(areas[i].x, expected[i].box.x);
      EXPECT_EQ(areas[i].y, expected[i].box.y);
      EXPECT_EQ(areas[i].width, expected[i].box.width);
      EXPECT_EQ(areas[i].height, expected[i].box.height);
      EXPECT_EQ(areas[i].flags, expected[i].flags);
    }
  }
}

TEST_F(Pages, TheClockSecondPicksTheSpecialRequest) {
  struct Case {
    double second;
    const char* says;
    int specl;
  };
  // The second is cut to a whole number before it is compared with 30: 30.99 counts as 30 and
  // gives special1, while 31 gives special2.
  const Case cases[] = {
      {30, "facruise\\special1", 0}, {31, "facruise\\special2", 1}, {0, "facruise\\special1", 0},
      {59, "facruise\\special2", 1}, {30.5, "facruise\\special1", 0}, {30.99, "facruise\\special1", 0},
  };
  open(19000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second);
    // Starts `specl` at the opposite value, so that the check after the click fails unless the
    // click wrote it.
    host.set_variable("specl", 1 - c.specl);
    host.set_token(5, c.second);
    host.tick();
    const std::size_t from = mark();
    ASSERT_TRUE(click("mivra30", kSpec));
    EXPECT_EQ(phrases_since(from), std::vector<std::string>{c.says});
    EXPECT_EQ(var("specl"), c.specl);
    EXPECT_TRUE(host.window_open(19000));
  }
}

TEST_F(Pages, TheCoffeeComesOnTheUpdateAfterThirtyTwoHundredEvenWithThePageClosed) {
  open(19000);
  const std::size_t from = mark();
  ASSERT_TRUE(click("mivra30", kDrink));
  host.tick(100);
  ASSERT_TRUE(click("mivra30", kDrink)) << "a second click while the coffee is on its way";
  host.set_window_open(19000, false);
  // 100 + 3100 = 3200 updates since the first click, with the page shut for the last 3100. Had the
  // second click started the wait again, the coffee would come 100 updates later and the check on
  // the 3201st would fail.
  host.tick(3100);
  EXPECT_EQ(count_said("new\\coffee", from), 0) << "3200 updates after the first click";
  host.tick();
  EXPECT_EQ(count_said("new\\coffee", from), 1) << "the 3201st update";
  host.tick(4000);
  EXPECT_EQ(count_said("new\\coffee", from), 1) << "one coffee for the two clicks";
  EXPECT_EQ(count_said("facruise\\coffee", from), 2) << "the pilot asked twice";
}

TEST_F(Pages, NightFacesFollowTheCabinLightingAndThePageThePanelLighting) {
  struct Face {
    const char* gauge;
    abi::i32 face, lit;
    bool by_panel_lighting;  // record field 608 rather than `lighton`
  };
  const Face faces[] = {
      {"mivra29", 0x1200, 0x1300, false}, {"mivra34", 0x1200, 0x1300, false}, {"mivra35", 0x1100, 0x1300, false},
      {"mivra36", 0x1200, 0x1400, false}, {"mivra30", 0x1300, 0x1400, false}, {"mivra23", 0x2400, 0x2500, false},
      {"mivra22", 0x1600, 0x1700, true},
  };
  struct Case {
    abi::i32 panel_lighting, lighton;
  };
  // The two mixed cases tell the sources apart: with field 608 at 1 and `lighton` at 0 the night
  // face shows on mivra22 and stays hidden on the other six, and with the values swapped it is the
  // other way round.
  for (const Case c : {Case{0, 0}, Case{1, 0}, Case{0, 1}, Case{1, 1}}) {
    SCOPED_TRACE(::testing::Message() << "field 608 " << c.panel_lighting << " lighton " << c.lighton);
    host.aircraft().set(kPanelLighting, c.panel_lighting);
    host.set_variable("lighton", c.lighton);
    host.tick();
    for (const Face& f : faces) {
      SCOPED_TRACE(f.gauge);
      EXPECT_EQ(element(f.gauge, 0).kind, abi::kStaticPicture);
      EXPECT_EQ(element(f.gauge, 0).resource, f.face);
      EXPECT_EQ(element(f.gauge, 1).kind, abi::kSlider);
      EXPECT_EQ(element(f.gauge, 1).resource, f.lit);
      EXPECT_EQ(element(f.gauge, 1).hidden, (f.by_panel_lighting ? c.panel_lighting : c.lighton) == 0);
    }
    const ElementView answer = element("mivra36", 2);
    EXPECT_EQ(answer.text, "ANSWER");
    EXPECT_FALSE(answer.hidden);
    EXPECT_EQ(answer.bright, c.lighton == 1);
    // These four texts stay bright in all four cases, unlike ANSWER, which brightens with
    // `lighton`.
    for (int text : {2, 3, 4, 6}) {
      EXPECT_FALSE(element("mivra22", text).hidden) << text;
      EXPECT_TRUE(element("mivra22", text).bright) << text;
    }
    EXPECT_TRUE(element("mivra22", 5).hidden) << "the cruise message's tick element";
  }
}

// The pages with buttons and the oxygen panel, mivra23, which has no rows in kButtons.
constexpr const char* kCabinGauges[] = {"mivra22", "mivra23", "mivra29", "mivra30", "mivra34", "mivra35", "mivra36"};

// A plain TEST with its own Host, because the fixtures build theirs without options. mivra22 is
// the one gauge expected to refuse to load without the SDK; the comparison also requires the other
// six to load.
TEST(CabinLibraries, WithoutTheAircraftSdkOnlyThePublicAddressPageIsMissing) {
  Host host(Options{.aircraft_sdk = false});
  for (const char* gauge : kCabinGauges) EXPECT_EQ(host.load(gauge), std::string(gauge) != "mivra22") << gauge;
}

TEST(CabinLibraries, WithoutTheSoundLibraryTheCabinIsSilent) {
  Host host(Options{.sound_library = false});
  ASSERT_TRUE(host.load("mivra1"));
  for (const char* gauge : kCabinGauges) ASSERT_TRUE(host.load(gauge)) << gauge << ": " << host.last_error();
  host.start();
  host.tick(2);
  for (const Button& b : kButtons) {
    host.set_window_open(b.window, true);
    host.click(b.gauge, b.box.centre_x(), b.box.centre_y());
  }
  host.set_window_open(11000, true);
  // The point (60, 100) lies in the oxygen panel's reset test area, x 50 to 128 and y 84 to 163.
  // No release follows, so the area is held through the updates below.
  host.click("mivra23", 60, 100, kLeftClick);  // oxygen held
  host.tick(20);                                // the cruise message, the oxygen flow
  for (const Event& e : host.transcript())
    EXPECT_TRUE(e.kind != EventKind::Phrase && e.kind != EventKind::Sentence && e.kind != EventKind::SoundStopped)
        << e.module << " " << e.text;
  // The fixtures report faults in TearDown; this test has no fixture and has to look for itself.
  EXPECT_TRUE(host.faults().empty());
}

}  // namespace
}  // namespace talvorn::host
