// The cabin dialogue pages: what each button says and whether it closes its window, the cruise
// dialogue's special request and drink, and the night faces.
#include <cmath>
#include <ostream>

#include "tests/cabin/cabin_fixture.h"

namespace talvorn::host {
namespace {

struct Button {
  const char* gauge;
  abi::u32 window;
  const char* label;
  Box box;
  const char* says;  // "" for nothing
  bool closes;
};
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
    {"mivra30", 19000, "SPEC", {55, 26, 32, 20}, "facruise\\special1", false},  // at clock second 0
    {"mivra30", 19000, "NO DSRB", {95, 26, 30, 20}, "facruise\\nodist", false},
    {"mivra30", 19000, "TOD", {135, 24, 28, 22}, "facruise\\descent", false},
    {"mivra30", 19000, "ARR EARLY", {172, 20, 29, 26}, "facruise\\arrearly", false},
    {"mivra30", 19000, "ARR LATE", {18, 59, 30, 20}, "facruise\\arrlate", false},
    {"mivra30", 19000, "HOLD", {55, 56, 30, 25}, "facruise\\hold", false},
    {"mivra30", 19000, "DRINK", {93, 56, 32, 24}, "facruise\\coffee", false},
    {"mivra30", 19000, "FOOD", {133, 58, 29, 21}, "facruise\\food", false},
    {"mivra30", 19000, "DVRT", {172, 54, 31, 27}, "facruise\\divertmech", false},
};

constexpr Box kSpec{55, 26, 32, 20}, kDrink{93, 56, 32, 24};

using Pages = Cabin;

TEST_F(Pages, EveryButtonSaysItsPhraseAndClosesItsPageOrNot) {
  for (const Button& b : kButtons) {
    SCOPED_TRACE(::testing::PrintToString(b));
    open(b.window);
    const std::size_t from = mark();
    ASSERT_TRUE(click(b.gauge, b.box)) << "no area takes the click";
    const std::vector<std::string> expected = *b.says ? std::vector<std::string>{b.says} : std::vector<std::string>{};
    EXPECT_EQ(phrases_since(from), expected) << "said at once, without waiting for silence";
    EXPECT_EQ(host.window_open(b.window), !b.closes);
    const auto closes = events_since(from, EventKind::KeyEvent);
    if (b.closes) {
      ASSERT_EQ(closes.size(), 1u);
      EXPECT_EQ(closes[0].code, 66508);
      EXPECT_EQ(closes[0].value, static_cast<int>(b.window));
    }
    host.tick();
  }
}

TEST_F(Pages, EachPageHasExactlyItsButtonsAsLeftClicks) {
  for (const char* gauge : {"mivra29", "mivra34", "mivra35", "mivra36", "mivra30"}) {
    SCOPED_TRACE(gauge);
    std::vector<Box> expected;
    for (const Button& b : kButtons)
      if (std::string(b.gauge) == gauge) expected.push_back(b.box);
    const auto areas = host.mouse_areas(gauge);
    ASSERT_EQ(areas.size(), expected.size());
    for (std::size_t i = 0; i < areas.size(); ++i) {
      EXPECT_EQ(areas[i].x, expected[i].x) << i;
      EXPECT_EQ(areas[i].y, expected[i].y) << i;
      EXPECT_EQ(areas[i].width, expected[i].width) << i;
      EXPECT_EQ(areas[i].height, expected[i].height) << i;
      EXPECT_EQ(areas[i].flags, kLeftClick) << i;
    }
  }
}

TEST_F(Pages, TheClockSecondPicksTheSpecialRequest) {
  struct Case {
    double second;
    const char* says;
    int specl;
  };
  const Case cases[] = {
      {30, "facruise\\special1", 0}, {31, "facruise\\special2", 1}, {0, "facruise\\special1", 0},
      {59, "facruise\\special2", 1}, {30.5, "facruise\\special1", 0}, {30.99, "facruise\\special1", 0},
  };
  open(19000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second);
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
  host.tick(3100);
  EXPECT_EQ(count_said("new\\coffee", from), 0) << "3200 updates after the first click";
  host.tick();
  EXPECT_EQ(count_said("new\\coffee", from), 1) << "the 3201st update";
  host.tick(4000);
  EXPECT_EQ(count_said("new\\coffee", from), 1) << "one coffee for the two clicks";
  EXPECT_EQ(count_said("facruise\\coffee", from), 2) << "the pilot asked twice";
}

TEST_F(Pages, NightFacesFollowTheCabinLighting) {
  struct Page {
    const char* gauge;
    abi::i32 face, lit;
  };
  const Page pages[] = {
      {"mivra29", 0x1200, 0x1300}, {"mivra34", 0x1200, 0x1300}, {"mivra35", 0x1100, 0x1300},
      {"mivra36", 0x1200, 0x1400}, {"mivra30", 0x1300, 0x1400},
  };
  for (int lighton : {1, 0}) {
    SCOPED_TRACE(lighton);
    host.set_variable("lighton", lighton);
    host.tick();
    for (const Page& p : pages) {
      SCOPED_TRACE(p.gauge);
      EXPECT_EQ(element(p.gauge, 0).kind, abi::kStaticPicture);
      EXPECT_EQ(element(p.gauge, 0).resource, p.face);
      EXPECT_EQ(element(p.gauge, 1).kind, abi::kSlider);
      EXPECT_EQ(element(p.gauge, 1).resource, p.lit);
      EXPECT_EQ(element(p.gauge, 1).hidden, lighton == 0);
    }
    const ElementView answer = element("mivra36", 2);
    EXPECT_EQ(answer.text, "ANSWER");
    EXPECT_FALSE(answer.hidden);
    EXPECT_EQ(answer.bright, lighton == 1);
  }
}

}  // namespace
}  // namespace talvorn::host
