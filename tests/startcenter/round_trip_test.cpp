// The pilot's choice from the Start Center to the cockpit: the core saves it into a copy of the
// crew's panel.cfg, the simulator loads that file with the real hub and answer-button gauge (the
// other gauges it names are not installed in the test's simulator), and presses by scan code and
// joystick button index count into "green" and "red" as chosen.
#include <gtest/gtest.h>

#include "host/host.h"
#include "start_center_fixture.h"

namespace talvorn::startcenter {
namespace {

constexpr int kNone = 0, kReturn = 28, kSubtract = 74, kAdd = 78, kPgdn = 135;

class RoundTrip : public StartCenterTest {};

TEST_F(RoundTrip, PressesCountAsChosenInTheStartCenter) {
  const std::string panel = "SimObjects\\Airplanes\\LVLD_B763\\Panel\\panel.cfg";
  const std::optional<std::string> crew = testfiles::read(TALVORN_CREW_PANEL_CFG);
  ASSERT_TRUE(crew);
  const struct {
    const char* what;
    ListPositions lists;
    int green_key, red_key, green_button, red_button;  // what pelto0 must answer to
  } cases[] = {
      {"defaults", {kSubtract, kAdd, 2, 3}, 0x4A, 0x4E, 2, 3},
      {"RETURN and button 10", {kReturn, kAdd, 9, 3}, 0x1C, 0x4E, 9, 3},
      {"NONE green: its built-in key", {kNone, kAdd, 2, 3}, 0x4A, 0x4E, 2, 3},
      {"PGDN and button 25", {kSubtract, kPgdn, 2, 24}, 0x4A, 0xD1, 2, 24},
  };
  // The simulator with the hub and the answer buttons installed, and none of the crew that
  // answers to the buttons itself: the counters keep what the presses counted.
  const fs::path installed = host::default_sim_folder();
  for (const auto& entry : fs::directory_iterator(installed))
    if (entry.is_regular_file()) fs::copy_file(entry.path(), simulator / entry.path().filename());
  fs::create_directories(at("Gauges\\talvorn\\767"));
  for (const char* gauge : {"mivra1.gau", "pelto0.gau"})
    fs::copy_file(installed / "Gauges" / "talvorn" / "767" / gauge, at("Gauges\\talvorn\\767") / gauge);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    put(panel, *crew);
    for (KeyList list : {KeyList::green_key, KeyList::red_key, KeyList::green_joystick, KeyList::red_joystick})
      center.select(KeyTab::b767, list, list == KeyList::green_key ? c.lists.green_key
                                        : list == KeyList::red_key ? c.lists.red_key
                                        : list == KeyList::green_joystick ? c.lists.green_joystick
                                                                          : c.lists.red_joystick);
    center.save_buttons(KeyTab::b767, c.lists);
    ASSERT_EQ(take_shown(), std::vector{info_dialog("Selected Keyboard and Joystick settings saved!.")});

    host::Host host(host::Options{.sim_folder = simulator});
    const host::PanelLoad load = host.load_panel(at(panel));
    ASSERT_TRUE(load.read) << load.error;
    ASSERT_TRUE(host.loaded("mivra1"));
    ASSERT_TRUE(host.loaded("pelto0"));
    host.start();
    host.tick();
    auto count = [&](const char* name) { return host.variable(name).value_or(-1); };
    ASSERT_EQ(count("green"), 0);
    ASSERT_EQ(count("red"), 0);
    const struct {
      bool key;
      int code;
      int green, red;
    } presses[] = {{true, c.green_key, 1, 0}, {true, c.red_key, 1, 1}, {false, c.green_button, 2, 1},
                   {false, c.red_button, 2, 2}, {true, 0x39, 2, 2}, {false, 30, 2, 2}};
    for (const auto& p : presses) {
      p.key ? host.input().press_key(static_cast<std::uint8_t>(p.code)) : host.input().press_button(p.code);
      host.tick();
      p.key ? host.input().release_key(static_cast<std::uint8_t>(p.code)) : host.input().release_button(p.code);
      host.tick();
      EXPECT_EQ(count("green"), p.green) << (p.key ? "key " : "button ") << p.code;
      EXPECT_EQ(count("red"), p.red) << (p.key ? "key " : "button ") << p.code;
    }
    host.unload();
  }
}

}  // namespace
}  // namespace talvorn::startcenter
