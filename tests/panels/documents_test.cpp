// The paper forms: what each writes in its blanks for the flight, how each is handed back, and
// their lit copies. Blanks are found by their place on the form.
#include <map>

#include "tests/panels/panels_fixture.h"

namespace talvorn::host {
namespace {

using Place = std::pair<int, int>;
using Written = std::map<Place, std::string>;

// Each text is an offset and a size, and the three lie end to end: 760 + 10 = 770 and 770 + 5 =
// 775. A text that fills its field therefore has no terminator before the next one starts.
const RecordText kFlightNumber{760, 10}, kDestination{770, 5}, kOrigin{775, 5};
const RecordField<std::int32_t> kLighting{608}, kZeroFuelWeight{800}, kTrafficLoad{804}, kV1{1020}, kVR{1024},
    kV2{1028};
const RecordField<float> kMactow{812}, kStabTrim{816};

// Sets up one form at a time on a known flight and reads back what it draws. Call open() first; it
// writes every figure again, so a test that changes one must do so after open(), then tick before
// reading.
class Documents : public Panels {
 protected:
  // The hub, ground operations (it keeps `lighton`) and the form, at the gate on 15 December
  // at 14:17, with the flight's figures in the aircraft.
  void open(const char* gauge, bool metric = false) {
    fly({"mivra1", "mivra13", gauge});
    host().set_token(745, 15);
    host().set_token(746, 12);
    host().set_token(3, 14);
    host().set_token(4, 17);
    host().set_token(791, 52000);
    // Token 335 selects the units: 0 gives pounds and inches of mercury, 1 gives kilograms and
    // hectopascals.
    host().set_token(335, metric ? 1 : 0);
    host().set_token(341, 18);
    host().set_token(75, 1013.25);
    host().set_token(76, 29.92);
    auto& a = host().aircraft();
    a.set_chars(kFlightNumber.offset, kFlightNumber.size, "TV1234");
    a.set_chars(kDestination.offset, kDestination.size, "KSEA");
    a.set_chars(kOrigin.offset, kOrigin.size, "KSFO");
    a.set(kZeroFuelWeight, 95000);
    a.set(kTrafficLoad, 12000);
    a.set(kMactow, 1.115f);
    a.set(kStabTrim, 2.5f);
    a.set(kV1, 152);
    a.set(kVR, 158);
    a.set(kV2, 163);
    a.set(kLighting, 1);
    host().set_window_open(host().window_of(gauge), true);
    host().tick(2);
  }
  // What the form shows, blank by blank; every blank is drawn.
  Written written(const char* gauge) {
    // Keyed by position, so two visible texts at the same place would leave only the later one.
    Written w;
    for (const ElementView& v : host().elements(gauge))
      if (v.kind == abi::kText && !v.hidden) w[{v.x, v.y}] = v.text;
    return w;
  }
  // Checks only the places listed and ignores further texts, so a test may pass just the blanks it
  // cares about. Tests that must rule out extra texts compare texts().size() as well.
  void expect_written(const char* gauge, const Written& expected) {
    const Written w = written(gauge);
    for (const auto& [place, text] : expected) {
      auto it = w.find(place);
      if (it == w.end()) {
        ADD_FAILURE() << gauge << ": nothing written at (" << place.first << "," << place.second << ")";
      } else {
        EXPECT_EQ(it->second, text) << gauge << " at (" << place.first << "," << place.second << ")";
      }
    }
  }
  // The form's blanks, without the hidden tick element of the performance sheet.
  std::vector<ElementView> texts(const char* gauge) {
    // The tick element is recognised by its font, not by being hidden, so hidden texts of other
    // fonts are still returned and their visibility can be tested.
    std::vector<ElementView> found;
    for (const ElementView& v : host().elements(gauge))
      if (v.kind == abi::kText && v.font != "Courier New") found.push_back(v);
    return found;
  }
};

// --- The fuel receipt.

const Written kReceipt = {
    {{3, 17}, "15/"},       {{26, 17}, "12"},       {{270, 78}, "AIR CN"},  {{270, 122}, "TV1234"},
    {{270, 144}, "763"},    {{270, 169}, "G-BNWH"}, {{270, 187}, "A1"},     {{270, 210}, "KSEA"},
    {{270, 233}, "REFUEL"}, {{270, 255}, "34"},     {{271, 279}, "13:"},    {{291, 279}, "57"},
    {{270, 299}, "14:"},    {{291, 299}, "00"},     {{270, 320}, "14:"},    {{291, 320}, "12"},
    {{270, 343}, "7378393"}, {{270, 365}, "7375455"}, {{270, 390}, "12533"},
};

TEST_F(Documents, TheFuelReceiptIsFilledInForTheFlight) {
  open("mivra18");
  Written expected = kReceipt;
  expected[{291, 279}] = "29";  // arrival at 13:29: the service's minute across the hour
  expect_written("mivra18", expected);
  for (const ElementView& v : texts("mivra18")) {
    SCOPED_TRACE(v.text);
    // The comparison with 366 is exact because the printed number at y 365 is only one pixel
    // higher and must stay in Arial.
    const bool signed_by_hand = v.y == 366 || v.y >= 460;
    EXPECT_EQ(v.font, signed_by_hand ? "LTFeltpen Regular" : "Arial");
    EXPECT_EQ(v.colour, signed_by_hand ? 0xFF8000u : 0x000000u);
    EXPECT_EQ(v.height, 20);
    EXPECT_FALSE(v.text.empty()) << "at (" << v.x << "," << v.y << ")";
  }
  EXPECT_EQ(texts("mivra18").size(), kReceipt.size() + 3) << "and the signature with two initials";

  open("mivra18", true);
  expected[{270, 390}] = "23378";
  expect_written("mivra18", expected);
}

// Each time is a pair of texts, the hour with its colon and the minute, because the form draws
// them as two separate blanks.
struct ReceiptTimes {
  int hour, minute;
  const char* arrival[2];
  const char* start[2];
  const char* finish[2];
};

// While the minute allows, arrival, start and finish lie 20, 17 and 5 minutes back: 14:20 gives
// 14:00, 14:03 and 14:15. A time that would fall before the full hour takes the previous hour with
// a fixed minute instead, 29, 30 or 35. At 14:17 only the arrival does so, and at 0:03 all three
// do, with hour 23.
TEST_F(Documents, ReceiptTimesBorrowFromTheHourBeforeAndMidnightFromTheDayBefore) {
  open("mivra18");
  const ReceiptTimes kCases[] = {
      {14, 0, {"13:", "29"}, {"13:", "30"}, {"13:", "35"}},  {14, 3, {"13:", "29"}, {"13:", "30"}, {"13:", "35"}},
      {14, 5, {"13:", "29"}, {"13:", "30"}, {"14:", "00"}},  {14, 17, {"13:", "29"}, {"14:", "00"}, {"14:", "12"}},
      {14, 20, {"14:", "00"}, {"14:", "03"}, {"14:", "15"}}, {14, 59, {"14:", "39"}, {"14:", "42"}, {"14:", "54"}},
      {0, 3, {"23:", "29"}, {"23:", "30"}, {"23:", "35"}},
  };
  for (const ReceiptTimes& c : kCases) {
    SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
    // Only the clock changes between cases; the form stays open and must rewrite all six blanks
    // within one update.
    host().set_token(3, c.hour);
    host().set_token(4, c.minute);
    host().tick();
    expect_written("mivra18", {{{271, 279}, c.arrival[0]}, {{291, 279}, c.arrival[1]}, {{270, 299}, c.start[0]},
                               {{291, 299}, c.start[1]},   {{270, 320}, c.finish[0]},  {{291, 320}, c.finish[1]}});
  }
}

TEST_F(Documents, ReceiptQuantityFromTheFuelOnBoardAndNeverBelowNothing) {
  open("mivra18");
  struct Case {
    double fuel;
    int units;
    const char* quantity;
  };
  // The pound figures fit (fuel - 5000) * 4 / 15 with the fraction dropped: 52000 gives 12533.
  // 30001.5 stays at 6666 only if the fuel is cut to 30001 first, as 25001.5 * 4 / 15 would reach
  // 6667. At 4000 the result would be negative and is shown as 0, and so is the quantity for unit
  // setting 2.
  const Case kCases[] = {{30000, 0, "6666"}, {30001.5, 0, "6666"}, {52000, 0, "12533"}, {52000, 1, "23378"},
                         {52000, 2, "0"},    {4000, 0, "0"},       {4000, 1, "0"}};
  for (const Case& c : kCases) {
    host().set_token(791, c.fuel);
    host().set_token(335, c.units);
    host().tick();
    expect_written("mivra18", {{{270, 390}, c.quantity}});
  }
}

TEST_F(Documents, AFlightNumberWithoutTerminatorIsPrintedToItsTenCharactersOnly) {
  open("mivra18");
  // Ten characters fill 760 to 769 exactly. A reader that looked only for a terminator would run
  // on into the destination and print KSEA after the number.
  host().aircraft().set_chars(kFlightNumber.offset, kFlightNumber.size, "TALVORN123");  // runs into 770
  host().tick();
  expect_written("mivra18", {{{270, 122}, "TALVORN123"}, {{270, 210}, "KSEA"}});
  open("mivra15");
  // Written again because open() has put TV1234 back. All three fields are now filled to the last
  // character, so each blank must stop at its own field size.
  host().aircraft().set_chars(kFlightNumber.offset, kFlightNumber.size, "TALVORN123");
  host().aircraft().set_chars(kDestination.offset, kDestination.size, "EGLLX");
  host().aircraft().set_chars(kOrigin.offset, kOrigin.size, "KSFOY");
  host().tick();
  expect_written("mivra15", {{{140, 51}, "TALVORN123"}, {{82, 51}, "EGLLX"}, {{35, 51}, "KSFOY"}});
}

// --- The loadsheet.

TEST_F(Documents, TheLoadsheetInPoundsAndInKilograms) {
  // The traffic load is held in kilograms, so 12000 is shown as 12000 * 2.2 = 26400 here. Zero
  // fuel weight and fuel are held in pounds and shown as they are. The two ratios are printed with
  // two decimals, so 1.115 becomes 1.12.
  const Written kImperial = {
      {{35, 51}, "KSFO"},    {{82, 51}, "KSEA"},    {{140, 51}, "TV1234"}, {{372, 53}, "15/"},  {{401, 53}, "12"},
      {{214, 132}, "26400"}, {{212, 155}, "95000"}, {{212, 170}, "52000"}, {{106, 307}, "1.12"}, {{106, 327}, "2.50"},
  };
  open("mivra15");
  expect_written("mivra15", kImperial);
  EXPECT_EQ(texts("mivra15").size(), kImperial.size());
  for (const ElementView& v : texts("mivra15")) {
    EXPECT_EQ(v.font, "Arial");
    EXPECT_EQ(v.weight, 400);
    EXPECT_EQ(v.colour, 0u);
    EXPECT_TRUE(v.bright) << "lit panel";
  }
  Written metric = kImperial;
  // In kilograms the conversion turns round: the traffic load is shown as stored, while 95000 and
  // 52000 pounds become 43091 and 23587. No other blank may change.
  metric[{214, 132}] = "12000";
  metric[{212, 155}] = "43091";
  metric[{212, 170}] = "23587";
  open("mivra15", true);
  expect_written("mivra15", metric);
}

// --- The takeoff performance sheet.

TEST_F(Documents, ThePerformanceSheetInTheFirstOfficersHand) {
  Written expected = {
      {{424, 64}, "15-"},    {{441, 64}, "12"},     {{502, 62}, "18"},     {{425, 80}, "TV1234"},
      {{502, 81}, "29.92"},  {{171, 379}, "152"},   {{226, 379}, "158"},   {{279, 379}, "163"},
  };
  open("mivra16");
  expect_written("mivra16", expected);
  EXPECT_EQ(texts("mivra16").size(), expected.size());
  for (const ElementView& v : texts("mivra16")) {
    EXPECT_EQ(v.font, "LTFeltpen Regular");
    EXPECT_EQ(v.weight, 400);
    EXPECT_EQ(v.colour, 0x1F1F1Fu);
    // Only the three takeoff speeds stand on this line, and they are written larger.
    if (v.y == 379) {
      EXPECT_EQ(v.height, 26);
    }
  }
  // The pressure comes from another token in metric units, 1013.25 from 75 instead of 29.92 from
  // 76, and loses its decimals.
  expected[{502, 81}] = "1013";
  open("mivra16", true);
  expect_written("mivra16", expected);
}

TEST_F(Documents, ThePerformanceSheetIsThankedForOnceOverTwoHandBacks) {
  open("mivra16");
  // The mark is set before the click, so that everything the click causes is counted.
  auto from = mark();
  ASSERT_TRUE(click("mivra16", Box{1, 1, 668, 73}));
  EXPECT_EQ(happened_since(from), std::vector<std::string>{"key 66508 9300"}) << "the click only closes it";
  // The thanks comes with the next update and not with the click, unlike the forms in the table of
  // EachFormClosesItsWindowThenItsBearerSaysThanks.
  host().tick();
  EXPECT_EQ(phrases_since(from), std::vector<std::string>{phrase("misc\\pcsthanks")});
  host().set_window_open(9300, true);
  from = mark();
  ASSERT_TRUE(click("mivra16", Box{1, 1, 668, 73}));
  // Several updates are run, so that a late thanks would still be caught.
  host().tick(5);
  EXPECT_FALSE(host().window_open(9300));
  EXPECT_TRUE(phrases_since(from).empty()) << "the second hand-back is not thanked";
}

// --- The load distribution sheets.

TEST_F(Documents, BothLoadDistributionSheetsShowRouteDateAndSignatory) {
  const Written kSheet = {{{45, 38}, "TV1234"}, {{117, 37}, "KSFO"}, {{254, 36}, "KSEA"}, {{275, 262}, "15/"},
                          {{295, 262}, "12"}};
  for (const char* gauge : {"mivra28", "mivra19"}) {
    SCOPED_TRACE(gauge);
    open(gauge);
    expect_written(gauge, kSheet);
    const bool dispatch_copy = std::string(gauge) == "mivra19";
    EXPECT_EQ(texts(gauge).size(), kSheet.size() + 2) << "and the printed name with its signature";
    for (const ElementView& v : texts(gauge)) {
      SCOPED_TRACE(v.text);
      EXPECT_EQ(v.font, "LTFeltpen Regular");
      EXPECT_EQ(v.colour, 0x4F4F4Fu);
      // The two sheets share their blanks but not their lettering: mivra28 is light throughout,
      // while on mivra19 only the destination at (254, 36) is light and the rest is heavier and
      // larger.
      const bool light = !dispatch_copy || (v.x == 254 && v.y == 36);
      EXPECT_EQ(v.weight, light ? 300 : 400);
      EXPECT_EQ(v.height, light ? 17 : 20);
    }
  }
}

// --- Handing back.

struct HandBack {
  const char* gauge;
  Box box;
  int window;
  const char* thanks;  // null: none at the click
};

TEST_F(Documents, EachFormClosesItsWindowThenItsBearerSaysThanks) {
  // mivra15 closes without a word at the click. mivra16 is left out because its thanks follows an
  // update later and has a test of its own.
  const HandBack kForms[] = {
      {"mivra18", {2, 4, 360, 155}, 9500, "misc\\thanksfuel"}, {"mivra28", {0, 0, 829, 81}, 16000, "dist\\thanks"},
      {"mivra19", {0, 0, 829, 81}, 9600, "dist\\thanks"},      {"mivra15", {1, 2, 565, 111}, 9200, nullptr},
      {"mivra27", {8, 0, 181, 300}, 15000, "eng\\eng3"},
  };
  for (const HandBack& f : kForms) {
    SCOPED_TRACE(f.gauge);
    open(f.gauge);
    EXPECT_FALSE(host().click(f.gauge, f.box.x - 1, f.box.y + 1)) << "left of the area";
    // Taken after open() and the refused click, so that only the accepted click's events are
    // compared.
    const auto from = mark();
    ASSERT_TRUE(click(f.gauge, f.box));
    std::vector<std::string> expected = {"key 66508 " + std::to_string(f.window)};
    if (f.thanks) expected.push_back(phrase(f.thanks));
    // The whole list is compared, so the closing key must come before the phrase and nothing else
    // may happen.
    EXPECT_EQ(happened_since(from), expected);
    EXPECT_FALSE(host().window_open(f.window));
  }
}

// --- Lit copies.

struct LitCopy {
  const char* gauge;
  int resource;  // of the lit copy
};

TEST_F(Documents, LitCopiesShowWhileThePanelIsLit) {
  const LitCopy kCopies[] = {{"mivra18", 0x1400}, {"mivra19", 0x1200}, {"mivra16", 0x1500}, {"mivra15", 0x1300}};
  for (const LitCopy& c : kCopies) {
    SCOPED_TRACE(c.gauge);
    open(c.gauge);
    // Element 1 is the lit copy. This view is a copy taken now, so the element is fetched again
    // after the light goes out.
    const ElementView copy = host().elements(c.gauge)[1];
    EXPECT_EQ(copy.kind, abi::kSlider);
    EXPECT_EQ(copy.resource, c.resource);
    EXPECT_TRUE(copy.bright && !copy.hidden);
    host().aircraft().set(kLighting, 0);  // mivra13 copies it into `lighton`
    host().tick(2);
    EXPECT_TRUE(host().elements(c.gauge)[1].hidden);
    // Switching off the light hides only the copy. The texts stay visible, and on mivra16 and
    // mivra15 they lose their brightness.
    for (const ElementView& v : texts(c.gauge)) {
      EXPECT_FALSE(v.hidden) << "the forms' texts are always shown";
      if (std::string(c.gauge) == "mivra16" || std::string(c.gauge) == "mivra15") {
        EXPECT_FALSE(v.bright) << "bright only while lit";
      }
    }
  }
  for (const char* gauge : {"mivra28", "mivra27"}) {
    open(gauge);
    // A form with a single element has no index 1 to read; it then counts as kText, which passes,
    // since either way there is no slider.
    EXPECT_EQ(host().elements(gauge).size() > 1 ? host().elements(gauge)[1].kind : abi::kText, abi::kText)
        << gauge << " has no lit copy";
  }
}

TEST_F(Documents, WithoutTheSdkOnlyTheFuelServiceRecordLoads) {
  fly({}, Options{.aircraft_sdk = false}, false);
  // Each of these must be refused at load, not merely stay blank, when the aircraft's SDK is off.
  for (const char* gauge : {"mivra18", "mivra28", "mivra19", "mivra16", "mivra15"})
    EXPECT_FALSE(host().load(gauge)) << gauge;
  ASSERT_TRUE(host().load("mivra27")) << host().last_error();
  host().start();
  host().tick();
  host().set_window_open(15000, true);
  const auto from = mark();
  EXPECT_TRUE(click("mivra27", Box{8, 0, 181, 300}));
  // No update is run after the click, so the phrase has to come from the click itself, even
  // without the SDK.
  EXPECT_EQ(phrases_since(from), std::vector<std::string>{phrase("eng\\eng3")});
}

}  // namespace
}  // namespace talvorn::host
