// The answer-button gauge as the simulator sees it, and what the pilot's clicks do. These hold
// on every build, with the stand-in's devices natively and DirectInput itself on Windows.
#include <vector>

#include "tests/input/answer_buttons.h"

namespace talvorn::host {
namespace {

// Checks the module's exported data structures field by field, first the linkage and import table,
// then the gauge header with its element and mouse lists. Both the gauge list and the import list
// must end in a zero entry, which is why index 1 is tested in each.
TEST_F(AnswerButtons, DeclaresTheNewerModuleWithOnePictureAndOneGreenArea) {
  load();
  auto* linkage = static_cast<const abi::ModuleLinkage*>(gauge.symbol("Linkage"));
  ASSERT_NE(linkage, nullptr);
  EXPECT_EQ(linkage->module_id, 0x13u);
  EXPECT_EQ(linkage->version, 0x900u);
  EXPECT_EQ(linkage->flags, 0u);
  EXPECT_EQ(linkage->priority, 0u);
  EXPECT_NE(linkage->initialize, nullptr);
  EXPECT_NE(linkage->deinitialize, nullptr);
  EXPECT_EQ(linkage->gauges[1], nullptr);
  EXPECT_EQ(imports[0].id, 0x0000000Fu);
  EXPECT_EQ(imports[1].id, 0u);

  const abi::GaugeHeader* h = host.header("pelto0");
  // The addresses are compared, not the contents: the host has to work on the module's own header,
  // so that what the test reads through h is what the gauge itself uses.
  ASSERT_EQ(h, linkage->gauges[0]);
  EXPECT_EQ(h->version, 0x320u);
  EXPECT_STREQ(h->name, "pelto0");
  EXPECT_EQ(h->size_x, 100u);
  EXPECT_NE(h->callback, nullptr);

  const auto elements = host.elements("pelto0");
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_EQ(elements[0].kind, abi::kStaticPicture);
  EXPECT_EQ(elements[0].resource, 256);
  const abi::ElementHeader* picture = h->element_list[0];
  EXPECT_EQ(picture->x, 0);
  EXPECT_EQ(picture->y, 0);
  EXPECT_EQ(picture->image_flags, 0x83u);
  EXPECT_EQ(picture->gauge, h);

  const abi::MouseRect* m = h->mouse_list;
  EXPECT_EQ(m[0].type, abi::kMouseParent);
  EXPECT_EQ(m[0].cursor, -1);
  EXPECT_EQ(m[1].type, abi::kMouseChild);
  EXPECT_EQ(m[1].x, 3);
  EXPECT_EQ(m[1].y, 2);
  EXPECT_EQ(m[1].width, 48);
  EXPECT_EQ(m[1].height, 42);
  EXPECT_EQ(m[1].cursor, 5);
  EXPECT_EQ(m[1].flags, 0x20000000u);
  EXPECT_EQ(m[2].type, abi::kMouseEndParent);
  EXPECT_EQ(m[3].type, abi::kMouseEnd);
}

// The host's element routines as the gauge calls them, by table offset.
struct RoutineCall {
  abi::u32 offset;
  const abi::ElementHeader* element;
  std::uintptr_t argument;
};
// Held outside the test because the recorders are plain functions called through a table and have
// no other way to hand back what they saw.
std::vector<RoutineCall> routine_calls;

// The offset is a template argument so that each table slot gets a function of its own; the
// recorded offset then tells which slot the gauge called through.
template <abi::u32 Offset>
void GAUGE_STDCALL record(abi::ElementHeader* e) {
  routine_calls.push_back({Offset, e, 0});
}
template <abi::u32 Offset>
void GAUGE_STDCALL record_arg(abi::ElementHeader* e, std::uintptr_t argument) {
  routine_calls.push_back({Offset, e, argument});
}

TEST_F(AnswerButtons, SevenRoutinesHandTheFirstElementToTheSimulatorsOwn) {
  load();
  // Slots not set below stay null, so the gauge may call only the seven recorded element routines
  // while this table is in place.
  void* table[abi::kServiceTableSlots] = {};
  auto set = [&](abi::ServiceOffset offset, auto fn) { table[abi::service_slot(offset)] = reinterpret_cast<void*>(fn); };
  set(abi::kElementQuery, &record<abi::kElementQuery>);
  set(abi::kElementInstall, &record_arg<abi::kElementInstall>);
  set(abi::kElementInitialize, &record<abi::kElementInitialize>);
  set(abi::kElementUpdate, &record<abi::kElementUpdate>);
  set(abi::kElementGenerate, &record_arg<abi::kElementGenerate>);
  set(abi::kElementDraw, &record<abi::kElementDraw>);
  set(abi::kElementKill, &record<abi::kElementKill>);

  auto* h = const_cast<abi::GaugeHeader*>(host.header("pelto0"));
  void* const* simulator_table = imports[0].table;
  // The gauge finds the routines through its import table, so swapping the pointer redirects its
  // calls. The simulator's table goes back before the first assertion, since a failing ASSERT
  // leaves the test at once and would leave the gauge pointing at a dead local array.
  imports[0].table = table;
  routine_calls.clear();
  h->query(h);
  h->install(h, 0x1234);
  h->initialize(h);
  h->update(h);
  h->generate(h, 77);
  h->draw(h);
  h->kill(h);
  imports[0].table = simulator_table;

  const abi::ElementHeader* first = h->element_list[0];
  // Offsets rise by four from 0x60 to 0x74, then 0x78 is passed over and kill is at 0x7c. Only
  // install and generate carry an argument, and it must arrive unchanged.
  const RoutineCall expected[] = {
      {0x60, first, 0}, {0x64, first, 0x1234}, {0x68, first, 0}, {0x6c, first, 0},
      {0x70, first, 77}, {0x74, first, 0},     {0x7c, first, 0},
  };
  ASSERT_EQ(routine_calls.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(routine_calls[i].offset, expected[i].offset) << i;
    EXPECT_EQ(routine_calls[i].element, expected[i].element) << i;
    EXPECT_EQ(routine_calls[i].argument, expected[i].argument) << i;
  }
}

TEST_F(AnswerButtons, EveryLeftClickInTheAreaCountsGreen) {
  start();
  // (27, 23) is the middle of the area, which starts at (3, 2) and measures 48 by 42.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(host.click("pelto0", 3 + 24, 2 + 21));
  EXPECT_EQ(green, 3);
  EXPECT_FALSE(host.click("pelto0", 27, 23, abi::kMouseRightSingle));
  EXPECT_FALSE(host.click("pelto0", 2, 1)) << "outside the area";
  // The far edges are exclusive: 3 + 48 = 51 and 2 + 42 = 44 are the first coordinates outside, so
  // (50, 43) below is the last point that still counts.
  EXPECT_FALSE(host.click("pelto0", 51, 44)) << "outside the area";
  EXPECT_TRUE(host.click("pelto0", 50, 43));
  host.tick(5);
  EXPECT_EQ(green, 4) << "later pre-draws change nothing";
  EXPECT_EQ(red, 0);
}

TEST_F(AnswerButtons, FirstPreDrawZeroesGreenOnceAndLeavesRed) {
  load();
  host.start();
  click_green(host);
  // The counter is the test's own variable, shared with the gauge, so it can be raised directly:
  // one click and 4 make 5.
  green += 4;
  red = 6;
  EXPECT_EQ(green, 5) << "a click before the first draw counts";
  host.tick();
  EXPECT_EQ(green, 0) << "and is lost at the first draw";
  EXPECT_EQ(red, 6);
  click_green(host);
  // One click and 1 make 2, a value that a second zeroing at the reload could not leave standing.
  green += 1;
  host.tick(3);
  host.reload_panel();
  host.tick();
  EXPECT_EQ(green, 2) << "zeroed once per load, not at a panel reload";
}

// The click is still accepted when there is no counter to raise, and the gauge must not create the
// missing variable itself.
TEST_F(AnswerButtons, WithoutTheHubItCountsIntoNothing) {
  load({}, /*counters=*/false);
  host.start();
  host.tick(3);
  EXPECT_TRUE(click_green(host));
  host.tick(3);
  EXPECT_FALSE(host.variable("green").has_value());
}

TEST_F(AnswerButtons, NothingHeldCountsNothing) {
  // The devices are read at every update (DirectInput's own keyboard on Windows).
  start(" Gx4A Rx4E GBUTTON2 RBUTTON3");
  host.tick(36);
  EXPECT_EQ(green, 0);
  EXPECT_EQ(red, 0);
}

// With the hub loaded, a click reaches the crew's own counter.
TEST(AnswerButtonsWithTheHub, ClicksCountIntoTheHubsGreen) {
  Host host;
  ASSERT_TRUE(host.load("mivra1")) << host.last_error();
  ASSERT_TRUE(host.load("pelto0", " Gx4A Rx4E GBUTTON2 RBUTTON3")) << host.last_error();
  host.start();
  // The first pre-draw zeroes green, so this update has to come before the clicks or both would be
  // lost.
  host.tick();
  click_green(host);
  click_green(host);
  host.tick();
  EXPECT_EQ(host.variable("green"), 2);
  EXPECT_EQ(host.variable("red"), 0);
  EXPECT_TRUE(host.faults().empty());
}

// Loaded from the main panel's entry, the gauge is always shown and takes the pilot's clicks.
TEST_F(AnswerButtons, FromTheMainPanelEntryItTakesClicksAndItsParameterString) {
  const PanelLoad panel =
      host.load_panel(write_panel("talvorn\\767\\pelto0!pelto0,         50,50,10,10, Gx4A Rx4E GBUTTON2 RBUTTON3"));
  ASSERT_TRUE(panel.read) << panel.error;
  ASSERT_EQ(panel.loaded, (std::vector<std::string>{"mivra1", "pelto0"}));
  EXPECT_EQ(host.window_of("pelto0"), 0u);
  ASSERT_NE(host.header("pelto0")->parameters, nullptr);
  // Searched for within the string, so spaces or other text around the parameters do not matter.
  EXPECT_NE(std::string(host.header("pelto0")->parameters).find("Gx4A Rx4E GBUTTON2 RBUTTON3"), std::string::npos);
  host.start();
  host.tick();
  EXPECT_TRUE(click_green(host));
  EXPECT_EQ(host.variable("green"), 1);
}

}  // namespace
}  // namespace talvorn::host
