// The public address page: the takeoff number, city, ride and arrival time set on its displays,
// and the cruise message put together from them, held for two minutes once said.
#include <ostream>

#include "tests/cabin/cabin_fixture.h"

namespace talvorn::host {
namespace {

constexpr abi::u32 kPage = 10000;
constexpr Box kTakeoffButton{39, 93, 29, 29}, kTakeoffDisplay{128, 99, 38, 22}, kCruiseMessage{36, 168, 34, 29},
    kCity{197, 145, 90, 21}, kRide{198, 173, 89, 20}, kTime{197, 200, 88, 22};
// Elements: 0 face, 1 night face, 2 takeoff number, 3 ride, 4 arrival time, 5 tick, 6 city.
constexpr int kTakeoffText = 2, kRideText = 3, kTimeText = 4, kCityText = 6;

class PublicAddress : public Cabin {
 protected:
  void SetUp() override {
    Cabin::SetUp();
    open(kPage);
    host.tick();
  }
  std::string text(int element_index) const { return element("mivra22", element_index).text; }
  // Counts the sentences of group "crw" alone, so that one from another group cannot pass for the
  // cruise message.
  int sentences_since(std::size_t from) const {
    int n = 0;
    for (const Event& e : events_since(from, EventKind::Sentence)) n += e.text == "crw" ? 1 : 0;
    return n;
  }
};

TEST_F(PublicAddress, TheDisplaysStepDownOnLeftAndUpOnRightWithinTheirBounds) {
  struct Case {
    const char* display;
    Box box;
    int element;
    abi::u32 flags;
    int clicks;
    const char* shows;
  };
  // Each row starts from a fresh host: number 1, city 0, on time, smooth. Steps stop at the ends:
  // nine right clicks take the number from 1 to 5, not 10, and 71 or 80 take the city to 71, shown
  // as dashes. The ride flips on a left click and ignores a right one, and a release steps
  // nothing.
  const Case cases[] = {
      {"T/O SEQ", kTakeoffDisplay, kTakeoffText, kLeftClick, 1, "1"},
      {"T/O SEQ", kTakeoffDisplay, kTakeoffText, kRightClick, 3, "4"},
      {"T/O SEQ", kTakeoffDisplay, kTakeoffText, kRightClick, 9, "5"},
      {"CITY", kCity, kCityText, kLeftClick, 1, "Amsterdam"},
      {"CITY", kCity, kCityText, kRightClick, 2, "Atlanta"},
      {"CITY", kCity, kCityText, kRightClick, 71, "-----"},
      {"CITY", kCity, kCityText, kRightClick, 80, "-----"},
      {"TIME", kTime, kTimeText, kLeftClick, 1, "ON TIME"},
      {"TIME", kTime, kTimeText, kRightClick, 1, "EARLY"},
      {"TIME", kTime, kTimeText, kRightClick, 5, "LATE"},
      {"RIDE", kRide, kRideText, kRightClick, 1, "SMOOTH"},
      {"RIDE", kRide, kRideText, kLeftClick, 1, "BUMPY"},
      {"RIDE", kRide, kRideText, kLeftClick, 2, "SMOOTH"},
      {"T/O SEQ", kTakeoffDisplay, kTakeoffText, kLeftRelease, 3, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.display << " " << std::hex << c.flags << std::dec << " x" << c.clicks);
    restart();
    open(kPage);
    for (int i = 0; i < c.clicks; ++i) click("mivra22", c.box, c.flags);
    host.tick();
    EXPECT_EQ(text(c.element), c.shows);
  }
  // Back down from the top ends.
  for (int i = 0; i < 80; ++i) click("mivra22", kCity, kRightClick);
  // The city stops at 71, so one step down gives 70; clicks counted past the end would leave it
  // higher.
  click("mivra22", kCity, kLeftClick);
  EXPECT_EQ(var("padest"), 70);
  for (int i = 0; i < 80; ++i) click("mivra22", kCity, kLeftClick);
  EXPECT_EQ(var("padest"), 0);
}

TEST_F(PublicAddress, TheTakeoffAnnouncementSaysTheNumberOnItsDisplay) {
  for (int number = 1; number <= 5; ++number) {
    const std::size_t from = mark();
    click("mivra22", kTakeoffButton);
    EXPECT_EQ(phrases_since(from), std::vector<std::string>{"capa\\no" + std::to_string(number)});
    // Steps up for the next pass; the click after number 5 leaves the display at its upper bound.
    click("mivra22", kTakeoffDisplay, kRightClick);
  }
}

TEST_F(PublicAddress, TheCruiseMessageIsPutTogetherFromTheHourAndThePage) {
  struct Case {
    double hour;
    int padest, ride, time;
    std::vector<std::string> parts;
  };
  // The greeting is capa\1 from 18, capa\2 from 12 and capa\3 before that, so 17.99 still gives
  // capa\2 and 11.99 capa\3. Cities outside 0 to 70 become city\blank. City 25 takes capa\scheda,
  // its neighbour 24 capa\sched. Arrival 0, 1 and 2 (on time, early, late) end in 1a, 2a and 3a.
  const Case cases[] = {
      {18, 0, 0, 0, {"capa\\1", "capa\\sched", "city\\0", "capa\\smooth", "capa\\1a"}},
      {17, 25, 1, 1, {"capa\\2", "capa\\scheda", "city\\25", "capa\\bumpy", "capa\\2a"}},
      {17.99, 24, 0, 2, {"capa\\2", "capa\\sched", "city\\24", "capa\\smooth", "capa\\3a"}},
      {12, 71, 1, 0, {"capa\\2", "capa\\sched", "city\\blank", "capa\\bumpy", "capa\\1a"}},
      {11, 70, 0, 1, {"capa\\3", "capa\\sched", "city\\70", "capa\\smooth", "capa\\2a"}},
      {11.99, 15, 0, 0, {"capa\\3", "capa\\sched", "city\\15", "capa\\smooth", "capa\\1a"}},
      {23, 200, 0, 0, {"capa\\1", "capa\\sched", "city\\blank", "capa\\smooth", "capa\\1a"}},
      {0, -4, 0, 0, {"capa\\3", "capa\\sched", "city\\blank", "capa\\smooth", "capa\\1a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "hour " << c.hour << " padest " << c.padest);
    restart();
    open(kPage);
    host.set_token(3, c.hour);
    // Set directly, because the display's clicks cannot reach values such as 200 or -4.
    host.set_variable("padest", c.padest);
    if (c.ride == 1) click("mivra22", kRide);
    for (int i = 0; i < c.time; ++i) click("mivra22", kTime, kRightClick);
    // The greeting uses the hour read in the update before the click, so one has to run after the
    // token is set.
    host.tick();
    const std::size_t from = mark();
    ASSERT_TRUE(click("mivra22", kCruiseMessage));
    EXPECT_EQ(sentences_since(from), 0) << "built in the update after the click";
    host.tick();
    EXPECT_EQ(sentences_since(from), 1);
    EXPECT_EQ(sentence("crw"), c.parts);
  }
}

TEST_F(PublicAddress, TheGreetingTakesTheHourOfTheUpdateBeforeTheClick) {
  host.set_token(3, 11);
  host.tick();
  host.set_token(3, 18);
  // The token already says 18 but no update has run since it said 11, so the morning greeting
  // capa\3 is expected rather than capa\1.
  click("mivra22", kCruiseMessage);
  host.tick();
  ASSERT_FALSE(sentence("crw").empty());
  EXPECT_EQ(sentence("crw")[0], "capa\\3");
}

TEST_F(PublicAddress, ACityOutsideTheTableShowsNoCityAndStepsFromIt) {
  for (int outside : {72, 1000, -1}) {
    SCOPED_TRACE(outside);
    host.set_variable("padest", outside);
    host.tick();
    EXPECT_EQ(text(kCityText), "-----");
    // An outside value steps as if it were 71, the last: right stays there and left gives 70, so
    // 1000 does not become 1001 nor -1 become 0.
    click("mivra22", kCity, kRightClick);
    EXPECT_EQ(var("padest"), 71) << "right: stays at the last";
    host.set_variable("padest", outside);
    click("mivra22", kCity, kLeftClick);
    EXPECT_EQ(var("padest"), 70) << "left: one below the last";
  }
}

TEST_F(PublicAddress, OnceSaidTheCruiseMessageHoldsForTwoMinutes) {
  const std::size_t from = mark();
  click("mivra22", kCruiseMessage);
  host.tick();  // the sentence's update
  ASSERT_EQ(sentences_since(from), 1);
  host.tick(100);
  click("mivra22", kCruiseMessage);
  // The click at 2159 must be dropped, not stored: the 50 updates after it run past the end of the
  // hold and still bring no second sentence.
  host.tick(2059);  // 2159 updates after the sentence's
  click("mivra22", kCruiseMessage);
  host.tick(50);
  EXPECT_EQ(sentences_since(from), 1) << "clicks during the hold are swallowed";

  restart();
  open(kPage);
  const std::size_t again = mark();
  click("mivra22", kCruiseMessage);
  host.tick();
  // 2160 updates are two minutes at 18 a second. They are counted from the sentence's own update,
  // which is the tick before, so the next click on the message comes just as the hold is over.
  host.tick(2160);
  click("mivra22", kRide);
  host.set_variable("padest", 25);
  click("mivra22", kCruiseMessage);
  host.tick();
  EXPECT_EQ(sentences_since(again), 2);
  EXPECT_EQ(sentence("crw"),
            (std::vector<std::string>{"capa\\3", "capa\\scheda", "city\\25", "capa\\bumpy", "capa\\1a"}))
      << "the second sentence alone, with the new settings";
}

}  // namespace
}  // namespace talvorn::host
