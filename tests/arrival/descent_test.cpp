// The descent: the step counter, the top of descent, the 10,000-ft items, the cabin report,
// the arrival announcement, "1000 to go", and the approach briefing with its four sentences.
#include "tests/arrival/arrival_fixture.h"

namespace talvorn::host {
namespace {

using Descent = Arrival;

// The cruise altitude is 35,000 ft: 34,100 is 900 ft below it and keeps the phase, 33,990 is 1,010
// ft below and starts the descent.
TEST_F(Descent, TopOfDescentOnceAndTheTenThousandFootItems) {
  start_arrival();
  host.set_token(74, 34100);
  host.tick();
  EXPECT_EQ(var("mode"), 10000) << "not within 1000 ft of the cruise altitude";
  host.set_token(74, 33990);
  host.tick();
  EXPECT_EQ(var("mode"), 12000);
  host.set_token(74, 35000);
  host.tick();
  // The second click puts the phase back to 10000, so the later 33,000 ft would show a second top
  // of descent if one were taken.
  click(kArrivalLine);
  host.set_token(74, 33000);
  host.tick(3);
  EXPECT_EQ(var("mode"), 10000) << "the top of descent is taken once";
  set("mode", 12000);
  const auto from = mark();
  // Steps of 100 ft reach 10,000 and the last is cut to 9,950, so `start` is the first update
  // below 10,000 ft.
  descend_to(9950);
  const auto start = host.now();
  host.tick(200);
  EXPECT_EQ(sent_at(43, from), start + 91);
  EXPECT_EQ(sent_at(44, from), start + 101);
  EXPECT_EQ(sent_at(315, from), start + 161);
  // With the three times above, a total of 3 means that each command went out exactly once.
  EXPECT_EQ(count_sent(43, from) + count_sent(44, from) + count_sent(315, from), 3);
}

TEST_F(Descent, CabinSecureNeedsTheArrivalLineAndArrivalAnnouncementTheSwitch) {
  host.aircraft().set(record::cabin_announcements, 1);
  set("mode", 12000);
  // This flight goes down to 10,932 ft, lower than the 11,382 ft by which the second one has its
  // cabin report, so altitude is not what holds the report back here.
  descend_to(kElevation + 10500);
  host.tick(100);
  EXPECT_EQ(count_said("fo\\cabinsecure"), 0) << "no arrival line, no report";
  EXPECT_EQ(count_said("pa\\arrival"), 1) << "passing 19,500 ft in DESCEND";
  restart();
  // The two conditions are swapped: now the arrival line is clicked and the switch is off, so the
  // report is due and the announcement is not.
  host.aircraft().set(record::cabin_announcements, 0);
  into_descent();
  descend_to(kElevation + 10950);
  EXPECT_EQ(count_said("pa\\arrival"), 0);
  const auto at = said_at("fo\\cabinsecure");
  ASSERT_NE(at, 0u);
  host.tick(100);
  EXPECT_EQ(var("cstate"), 1);
  EXPECT_EQ(count_said("fo\\cabinsecure"), 1);
}

TEST_F(Descent, TheStepShowsTheOldCountForOneUpdateAfterAClear) {
  set("green", 3);
  host.tick();
  click(kArrivalLine);  // asks for the clear
  host.tick();          // made: `green` 0, the step still 30
  EXPECT_EQ(var("green"), 0);
  into_descent();
  set("green", 3);
  host.tick();
  // sentence() gives "(not played)" when there is no such event, so an empty list means that the
  // sentence was played without a single phrase.
  EXPECT_EQ(sentence("apptdze"), std::vector<std::string>{}) << "a count of 3 before the first line plays the "
                                                                "empty sentence";
}

TEST_F(Descent, ThousandToGoAndItsRearm) {
  into_descent();
  host.aircraft().set(record::selected_altitude, 11000.0);
  // 900 ft above the selected 11,000. The next selection, 10,000, is 1,900 ft below the aircraft
  // and leaves the call spent; 7,000, chosen at 10,900 ft, is 3,900 ft below and rearms it for
  // 7,990 ft.
  descend_to(11900);
  EXPECT_EQ(count_said("misc\\1000togo"), 1);
  host.aircraft().set(record::selected_altitude, 10000.0);
  host.tick(50);
  descend_to(10900);
  EXPECT_EQ(count_said("misc\\1000togo"), 1) << "a selection only 1000 ft lower does not rearm it";
  host.aircraft().set(record::selected_altitude, 7000.0);
  host.tick(50);
  descend_to(7990);
  EXPECT_EQ(count_said("misc\\1000togo"), 2);
  // Not within 900 ft of the destination, nor on the glideslope.
  host.aircraft().set(record::selected_altitude, 0.0);
  host.tick(50);
  descend_to(kElevation + 900);
  host.tick(50);
  EXPECT_EQ(count_said("misc\\1000togo"), 2);
}

// The same descent to 11,900 ft gives one call in the test above; here the autoflight mode, set
// before the descent goes on, is what silences it.
TEST_F(Descent, NoThousandToGoOnTheGlideslope) {
  into_descent();
  host.aircraft().set(record::autoflight_mode, 5);
  host.aircraft().set(record::selected_altitude, 11000.0);
  descend_to(11900);
  host.tick(10);
  EXPECT_EQ(count_said("misc\\1000togo"), 0);
}

// The briefing's sentences as the first line builds them, for the numbers of that moment.
struct Numbers {
  const char* what;
  // Feet, knots, feet as entered in the FMC, hectopascals and whole degrees.
  int elevation, vref, minimums, altimeter_hpa, course;
  // The phrases expected in each sentence, compared whole, `vref_begins` included. An empty
  // `vref_begins` limits the case to the elevation sentence.
  std::vector<std::string> tdze, vref_begins, altimeter, course_digits;
};

TEST_F(Descent, TheBriefingSentences) {
  // Numbers are spoken digit by digit without leading zeros. The speed after "through" is vref
  // plus 80: 142 gives 222 and 95 gives 175. As an unsigned 32-bit number -1 is 4294967295, hence
  // the digits 2, 9, 5.
  const Numbers cases[] = {
      {"432 ft, 142 kt, QNH 1013, course 95", 432, 142, 650, 1013, 95,
       {"app\\4", "app\\3", "app\\2", "app\\feetset"},
       {"app\\vref", "app\\1", "app\\4", "app\\2", "app\\through", "app\\2", "app\\2", "app\\2", "app\\with",
        "app\\6", "app\\5", "app\\0", "app\\feetbugged"},
       {"app\\1", "app\\0", "app\\1", "app\\3", "app\\setxchecked"},
       {"app\\identified", "app\\9", "app\\5", "app\\set"}},
      {"1005 ft, 95 kt, QNH 998, course 360", 1005, 95, 650, 998, 360,
       {"app\\1", "app\\0", "app\\0", "app\\5", "app\\feetset"},
       // The minimums carry the destination's thousand: 1650.
       {"app\\vref", "app\\9", "app\\5", "app\\through", "app\\1", "app\\7", "app\\5", "app\\with", "app\\1",
        "app\\6", "app\\5", "app\\0", "app\\feetbugged"},
       {"app\\9", "app\\9", "app\\8", "app\\setxchecked"},
       {"app\\identified", "app\\3", "app\\6", "app\\0", "app\\set"}},
      // The altimeter setting is read unsigned: a negative one is a number of ten digits whose
      // thousands are never spoken and whose last three are.
      {"altimeter setting -1 read unsigned", 432, 142, 650, -1, 95,
       {"app\\4", "app\\3", "app\\2", "app\\feetset"},
       {"app\\vref", "app\\1", "app\\4", "app\\2", "app\\through", "app\\2", "app\\2", "app\\2", "app\\with",
        "app\\6", "app\\5", "app\\0", "app\\feetbugged"},
       {"app\\2", "app\\9", "app\\5", "app\\setxchecked"},
       {"app\\identified", "app\\9", "app\\5", "app\\set"}},
      {"below sea level: -11 ft speaks its one digit", -11, 142, 650, 1013, 95,
       {"app\\0", "app\\feetset"}, {}, {}, {}},
  };
  for (const Numbers& c : cases) {
    SCOPED_TRACE(c.what);
    host.aircraft().set(record::field_elevation, c.elevation);
    host.aircraft().set(record::vref, c.vref);
    host.aircraft().set(record::fms_height, c.minimums);
    host.set_token(75, c.altimeter_hpa);
    // The fraction must be cut off, not rounded: 95.7 is still spoken as 9, 5.
    host.set_token(854, c.course + 0.7);
    // The values are set before this point because the briefing's first line builds the sentences
    // from them; a later change would come too late.
    into_descent();
    brief();
    EXPECT_EQ(sentence("apptdze"), c.tdze);
    if (!c.vref_begins.empty()) {
      EXPECT_EQ(sentence("vref"), c.vref_begins);
      EXPECT_EQ(sentence("alt"), c.altimeter);
      EXPECT_EQ(sentence("course"), c.course_digits);
    }
    restart();
  }
}

// The minimums are the FMC's plus the destination's thousands, held one update.
TEST_F(Descent, MinimumsOf650At1200BecomeAltitude1650) {
  host.aircraft().set(record::field_elevation, 1200);
  host.aircraft().set(record::fms_height, 650);
  host.tick(2);
  into_descent();
  brief();
  const auto v = sentence("vref");
  // Stops the test before `end() - 5` could reach ahead of the list, as it would with the single
  // "(not played)" entry.
  ASSERT_GE(v.size(), 5u);
  const std::vector<std::string> tail(v.end() - 5, v.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"app\\1", "app\\6", "app\\5", "app\\0", "app\\feetbugged"}));
}

TEST_F(Descent, TheBriefingInOrderWithItsCourseItem) {
  into_descent();
  // Marked after the descent has begun, so that nothing from the set-up enters the lists and
  // counts below.
  const auto from = mark();
  green();
  host.tick(60);
  green_to(2);
  host.tick(60);
  for (int i = 3; i <= 8; ++i) {
    green();
    host.tick(120);
  }
  // The spoken sentences are not among these phrases, so eight presses leave four entries.
  const std::vector<std::string> lines = phrases_since(from);
  EXPECT_EQ(lines, (std::vector<std::string>{"app\\ap1", "app\\ap2", "app\\aboff",
                                             "app\\checked"}));
  EXPECT_EQ(count_sent(92, from), 1);
  EXPECT_EQ(sentence("course").front(), "app\\identified");
}

// Jumping straight to a count of 2 leaves the second line silent; it is heard once the count has
// stood at 1 and comes to 2 again.
TEST_F(Descent, TheSecondLineWaitsForTheFirst) {
  into_descent();
  set("green", 2);
  host.tick(50);
  EXPECT_EQ(count_said("app\\ap2"), 0);
  set("green", 1);
  host.tick(50);
  set("green", 2);
  host.tick(50);
  EXPECT_EQ(phrases_since(0).back(), "app\\ap2");
}

// From position 3 the level spoken is the selector less 2: 3 gives level 1 and 6 gives level 4.
// Position 2 differs between the crews: level 0 for the full one, autobrake off for the reduced
// one.
TEST_F(Descent, TheAutobrakeLineByTheSelector) {
  struct Case {
    int selector;
    const char* full;
    const char* reduced;
  };
  const Case cases[] = {{0, "app\\aboff", "app\\aboff"},   {1, "app\\aboff", "app\\aboff"},
                        {2, "app\\level0", "app\\aboff"},  {3, "app\\level1", "app\\level1"},
                        {6, "app\\level4", "app\\level4"}, {7, "app\\maxauto", "app\\maxauto"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selector);
    host.aircraft().set(record::autobrake, c.selector);
    into_descent();
    set("green", 6);
    // The count was set straight to 6, so this line, unlike the second, does not wait for those
    // before it.
    host.tick(3);
    EXPECT_EQ(phrases_since(0).back(), kReduced ? c.reduced : c.full);
    restart();
  }
}

TEST_F(Descent, TheMissedBriefingReminderOnce) {
  into_descent();
  // Heights are above the destination's 432 ft: no reminder down to 4,532 ft, one by 3,432 ft.
  descend_to(kElevation + 4100);
  EXPECT_EQ(count_said("new\\missap"), 0);
  descend_to(kElevation + 3000);
  EXPECT_EQ(count_said("new\\missap"), 1);
  restart();
  into_descent();
  // One press, the first line alone, is enough to count as a briefing begun and to suppress the
  // reminder.
  green();
  descend_to(kElevation + 3000);
  EXPECT_EQ(count_said("new\\missap"), 0) << "the briefing was begun";
}

}  // namespace
}  // namespace talvorn::host
