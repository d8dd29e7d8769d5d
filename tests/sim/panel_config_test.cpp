// The crew's panel.cfg against the crew's window table, the gauge entry format, and the host
// loading a crew from a panel.cfg as the simulator does.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>

#include "host/host.h"
#include "host/panel_config.h"
#include "host/windows_table.h"
#include "paneltools/panel_merge.h"
#include "../paneltools/panel_fixtures.h"

namespace talvorn::host {
namespace {

// The crew modules shown in windows of their own (the host's window table gives the window).
const std::set<std::string> kWindowed = {
    "mivra13", "mivra14", "mivra15", "mivra16", "mivra17", "mivra18", "mivra19", "mivra20", "mivra21", "mivra22",
    "mivra23", "mivra24", "mivra25", "mivra26", "mivra27", "mivra28", "mivra29", "mivra30", "mivra31", "mivra32",
    "mivra33", "mivra34", "mivra35", "mivra36", "mivra37", "mivra39", "mivra40", "mivra41", "mivra42", "mivra43"};
// Windows the crew opens in which no crew module lives.
const std::set<std::uint32_t> kOpenedOnly = {30000, 35000};
// The gauges without a window of their own: they sit on the main panel.
const std::set<std::string> kMainPanel = {"mivra1",  "mivra52", "mivra5",  "mivra38",
                                          "mivra12", "mivra11", "mivra53", "pelto0", "pelto1"};

// Serves two tests: as the text the crew's panel.cfg must hold for its input gauge, and as an
// entry for the parser. The first compares the raw value, so the run of spaces before the first 50
// counts.
const char kInputEntry[] = "talvorn\\767\\pelto0!pelto0,         50,50,10,10, Gx4A Rx4E GBUTTON2 RBUTTON3";

// key=value lines of the crew's panel.cfg by section: "Window Titles" -> "Window05" -> its title.
std::map<std::string, std::map<std::string, std::string>> crew_panel_lines() {
  // Reads the file apart from read_panel_config, for the lines PanelWindow does not give the
  // tests: titles and size_mm. Section names are kept as written, so a lookup by
  // PanelWindow::section needs the same spelling. A file that does not open gives an empty map,
  // and the lookups then fail in the tests.
  std::map<std::string, std::map<std::string, std::string>> sections;
  std::ifstream in(TALVORN_CREW_PANEL_CFG);
  std::string section;
  for (std::string line; std::getline(in, line);) {
    // getline takes off the line feed only. Without this, a file with CRLF line ends would leave a
    // carriage return at the end of each value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // For "[Window05]" the bracket closes at index 9, so substr(1, 8) gives "Window05". Text after
    // the bracket is ignored.
    if (line.starts_with("[") && line.find(']') != std::string::npos) section = line.substr(1, line.find(']') - 1);
    const auto equals = line.find('=');
    // Splits at the first equals sign, so a value may hold more of them. A key repeated in its
    // section keeps its last value.
    if (equals != std::string::npos) sections[section][line.substr(0, equals)] = line.substr(equals + 1);
  }
  return sections;
}

// A file that cannot be read is a non-fatal failure here, and the caller goes on with an empty
// configuration instead of an empty optional. Callers that take the first window must therefore
// check that there is one.
PanelConfig crew_panel() {
  std::string error;
  auto config = read_panel_config(TALVORN_CREW_PANEL_CFG, error);
  if (!config) ADD_FAILURE() << error;
  return config.value_or(PanelConfig{});
}

TEST(CrewPanelConfig, EveryWindowOfTheTableOnceHoldingItsModuleAndEveryModuleOnce) {
  const PanelConfig config = crew_panel();
  // The text after << is evaluated only when the check fails, that is when there is at least one
  // problem, so front() is never called on an empty list.
  EXPECT_TRUE(config.problems.empty()) << config.problems.front();

  std::map<std::uint32_t, int> idents;
  std::map<std::string, int> modules;
  for (const PanelWindow& w : config.windows) {
    // The main window stays out of this count, which lets the size check at the end compare idents
    // with the crew's own windows alone.
    if (!w.main) ++idents[w.id];
    for (const PanelGauge& g : w.gauges) {
      ++modules[g.gauge];
      EXPECT_EQ(g.file, "talvorn\\767\\" + g.gauge) << w.section << " " << g.key;
      if (w.main) {
        EXPECT_TRUE(kMainPanel.count(g.gauge)) << g.gauge << " is on the main panel";
      } else {
        ASSERT_TRUE(kWindowed.count(g.gauge)) << g.gauge << " in " << w.section << " has no window of its own";
        // The window table and panel.cfg each state where a module lives. This ties the two
        // together: a number changed in one of them must be changed in the other.
        EXPECT_EQ(w.id, crew_window(g.gauge)) << g.gauge << " is shown in the wrong window";
        EXPECT_EQ(w.gauges.size(), 1u) << w.section << " holds more than its module";
      }
    }
  }
  for (const std::string& gauge : kWindowed) {
    // Zero is also the id a window gets when its ident is a name, so a zero from the table could
    // match such a window by accident.
    ASSERT_NE(crew_window(gauge), 0u) << gauge;
    EXPECT_EQ(idents[crew_window(gauge)], 1) << "window " << crew_window(gauge);
    EXPECT_EQ(modules[gauge], 1) << gauge;
  }
  // No module names these windows, so the loop above cannot notice when one is absent or defined
  // twice.
  for (std::uint32_t window : kOpenedOnly) EXPECT_EQ(idents[window], 1) << "window " << window;
  for (const std::string& gauge : kMainPanel) EXPECT_EQ(modules[gauge], 1) << gauge;
  // The lookups above add a zero entry for a window that is absent, so an absent one fails there
  // and not here. What raises this size is a stray ident: 30 modules and 2 opened windows make 32.
  EXPECT_EQ(idents.size(), kWindowed.size() + kOpenedOnly.size()) << "a window that is not the crew's";
  EXPECT_EQ(modules.size(), kWindowed.size() + kMainPanel.size()) << "a gauge that is not the crew's";
}

TEST(CrewPanelConfig, MainPanelIsWindow00WithTheInputGaugeAsGauge03) {
  const PanelConfig config = crew_panel();
  // Has to be fatal, since front() on an empty list is undefined, and crew_panel() returns an
  // empty one when the file cannot be read.
  ASSERT_FALSE(config.windows.empty());
  const PanelWindow& main = config.windows.front();
  EXPECT_EQ(main.section, "Window00");
  EXPECT_TRUE(main.main);
  const PanelGauge* input = nullptr;
  for (const PanelGauge& g : main.gauges)
    if (g.key == "gauge03") input = &g;
  ASSERT_NE(input, nullptr);
  // Compares the entry as it stands in the file, spacing included, while the next check looks at
  // the part the parser split off.
  EXPECT_EQ(input->value, kInputEntry);
  EXPECT_EQ(input->parameters, "Gx4A Rx4E GBUTTON2 RBUTTON3");
}

// The simulator stretches a gauge's picture to its entry's box, and a click lands where the
// stretched picture shows it. Every crew gauge is drawn at the pixel size of its own artwork, so
// its panel and paper forms keep their shape; the answer-button gauge is drawn small on purpose.
TEST(CrewPanelConfig, EveryGaugeIsDrawnAtTheSizeOfItsPicture) {
  // Width and height in pixels by gauge name. New artwork of another size needs its new numbers
  // both here and in panel.cfg.
  const std::map<std::string, std::pair<int, int>> kPictureSizes = {
      {"mivra1", {796, 387}},  {"mivra52", {1229, 410}}, {"mivra13", {194, 335}}, {"mivra14", {220, 100}},
      {"mivra17", {192, 480}},
      {"mivra15", {561, 821}}, {"mivra16", {653, 898}},  {"mivra18", {367, 509}}, {"mivra19", {446, 314}},
      {"mivra20", {194, 257}}, {"mivra21", {220, 100}},  {"mivra22", {350, 370}}, {"mivra23", {412, 323}},
      {"mivra24", {450, 300}}, {"mivra25", {259, 97}},   {"mivra27", {200, 308}}, {"mivra28", {446, 314}},
      {"mivra29", {220, 100}}, {"mivra30", {220, 100}},  {"mivra31", {220, 100}}, {"mivra34", {220, 100}},
      {"mivra35", {220, 100}}, {"mivra36", {220, 100}},  {"mivra42", {220, 100}}, {"mivra5", {533, 104}},
      {"mivra41", {836, 146}}, {"mivra38", {228, 55}},   {"mivra12", {100, 300}}, {"mivra11", {72, 115}},
      {"mivra53", {250, 74}},
  };
  const PanelConfig config = crew_panel();
  int checked = 0;
  for (const PanelWindow& w : config.windows)
    for (const PanelGauge& g : w.gauges) {
      auto size = kPictureSizes.find(g.gauge);
      // Gauges that are not in the table are passed over, among them pelto0, whose entry is 10 by
      // 10.
      if (size == kPictureSizes.end()) continue;
      ++checked;
      EXPECT_EQ(std::make_pair(g.width, g.height), size->second) << g.gauge << " in " << w.section;
    }
  // The loop sees only gauges that are in panel.cfg, so one that was dropped from it would go
  // unnoticed without this count.
  EXPECT_EQ(checked, static_cast<int>(kPictureSizes.size()));
}

// The simulator's window menu lists the windows by their [Window Titles]: each title names what
// the crew module in that window shows.
TEST(CrewPanelConfig, EveryWindowTitleNamesWhatItsModuleShows) {
  // Part of the title that must appear, with the same capitals. Modules may share a phrase: four
  // windows say Cabin Crew, and their titles are free to add what tells them apart.
  const std::map<std::string, std::string> kShows = {
      {"mivra13", "Ground Operations"}, {"mivra14", "Engineer"},          {"mivra15", "Loadsheet"},
      {"mivra16", "Performance"},       {"mivra17", "Departure Briefing"}, {"mivra18", "Fuel Receipt"},
      {"mivra19", "Load Distribution"}, {"mivra20", "Pushback"},          {"mivra21", "Ground Crew"},
      {"mivra22", "Public Address"},    {"mivra23", "Oxygen"},            {"mivra24", "Commands"},
      {"mivra25", "Event Record"},      {"mivra26", "Approach Briefing"}, {"mivra27", "Fuel Service"},
      {"mivra28", "Load Distribution"}, {"mivra29", "Cabin Crew"},        {"mivra30", "Cabin Crew"},
      {"mivra31", "EICAS"},             {"mivra32", "Takeoff"},           {"mivra33", "Monitored Approach"},
      {"mivra34", "Cabin Crew"},        {"mivra35", "Company"},           {"mivra36", "Cabin Crew"},
      {"mivra37", "ETOPS"},             {"mivra39", "Situation"},         {"mivra40", "End of Flight"},
      {"mivra41", "Autopilot Panel"},   {"mivra42", "Dialogue"},          {"mivra43", "Bird Strike"},
  };
  // Takes a copy, because the map the function returns is gone at the end of this statement.
  auto titles = crew_panel_lines()["Window Titles"];
  int checked = 0;
  // The loop binds to a member of the returned configuration, which keeps the whole temporary
  // alive until the loop ends.
  for (const PanelWindow& w : crew_panel().windows)
    for (const PanelGauge& g : w.gauges) {
      auto shows = kShows.find(g.gauge);
      if (w.main || shows == kShows.end()) continue;
      ++checked;
      // A section without a title gets an empty string from the lookup, in which nothing is found,
      // so a missing title fails like a wrong one.
      EXPECT_NE(titles[w.section].find(shows->second), std::string::npos)
          << w.section << " (" << g.gauge << ") is titled \"" << titles[w.section] << "\"";
    }
  EXPECT_EQ(checked, static_cast<int>(kShows.size()));
}

// A click lands on the first gauge of its window whose box holds it: two crew gauges that take
// clicks must not lie over one another, and every gauge lies inside its window.
TEST(CrewPanelConfig, NoTwoClickableGaugesOverlapAndEachLiesInsideItsWindow) {
  // Needs a real host and not just the parsed file: which gauges take clicks is asked of the
  // loaded modules through mouse_areas.
  Host host;
  const PanelLoad load = host.load_panel(TALVORN_CREW_PANEL_CFG);
  ASSERT_TRUE(load.read) << load.error;
  for (const auto& n : load.not_loaded) ADD_FAILURE() << n.gauge << " in " << n.window << ": " << n.reason;
  auto lines = crew_panel_lines();
  int clickable = 0;
  for (const PanelWindow& w : load.config.windows) {
    int width = 0, height = 0;
    // A missing size_mm reads as an empty string, for which sscanf does not return 2. The test
    // then stops instead of measuring against a window of 0 by 0.
    ASSERT_EQ(std::sscanf(lines[w.section]["size_mm"].c_str(), "%d,%d", &width, &height), 2) << w.section;
    std::vector<const PanelGauge*> takes_clicks;
    for (const PanelGauge& g : w.gauges) {
      // Touching the border is allowed: a gauge 796 wide at x 0 just fits a window 796 wide, and
      // at x 1 it would reach 797 and fail.
      EXPECT_TRUE(g.x >= 0 && g.y >= 0 && g.x + g.width <= width && g.y + g.height <= height)
          << g.gauge << " at " << g.x << "," << g.y << "," << g.width << "," << g.height << " outside " << w.section
          << " (" << width << "x" << height << ")";
      // Gauges without mouse areas are left out, so a plain display may lie under or over another
      // gauge.
      if (!host.mouse_areas(g.gauge).empty()) takes_clicks.push_back(&g);
    }
    clickable += static_cast<int>(takes_clicks.size());
    // Starting j at i + 1 takes each pair once and never sets a gauge against itself.
    for (std::size_t i = 0; i < takes_clicks.size(); ++i)
      for (std::size_t j = i + 1; j < takes_clicks.size(); ++j) {
        const PanelGauge& a = *takes_clicks[i];
        const PanelGauge& b = *takes_clicks[j];
        // Two boxes are apart if one ends before the other begins on either axis. A shared edge is
        // no overlap: a box at x 0 of width 100 ends at 100, so a neighbour at x 100 passes, while
        // one at x 99 fails unless their rows are apart.
        const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                           b.y + b.height <= a.y;
        EXPECT_TRUE(apart) << a.gauge << " and " << b.gauge << " overlap in " << w.section;
      }
  }
  // With no modules loaded there would be no clickable gauges and the overlap loop would pass
  // without comparing anything.
  EXPECT_GT(clickable, 30) << "the crew's windows were loaded";
}

TEST(PanelConfigEntries, GaugeEntriesAreReadAsTheSimulatorReadsThem) {
  struct Case {
    const char* value;
    const char* file;
    const char* gauge;
    int x, y, width, height;
    const char* parameters;
  };
  // The rows go from full to odd: with parameters, without them, without a size, which reads as 0
  // by 0, and in quotes. In the last, the quotes and the comment after them go, while the comma
  // between the parameters stays.
  const Case cases[] = {
      {kInputEntry, "talvorn\\767\\pelto0", "pelto0", 50, 50, 10, 10, "Gx4A Rx4E GBUTTON2 RBUTTON3"},
      {"talvorn\\767\\mivra13!mivra13, 0,0,194,335", "talvorn\\767\\mivra13", "mivra13", 0, 0, 194, 335, ""},
      {"talvorn\\767\\mivra13!mivra13, 10, 20", "talvorn\\767\\mivra13", "mivra13", 10, 20, 0, 0, ""},
      {"\"talvorn\\767\\pelto0!pelto0, 1,2,3,4, Gx1C, RBUTTON12\" // keys", "talvorn\\767\\pelto0", "pelto0", 1, 2, 3,
       4, "Gx1C, RBUTTON12"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto g = parse_gauge_entry(c.value, error);
    ASSERT_TRUE(g.has_value()) << c.value << ": " << error;
    EXPECT_EQ(g->file, c.file) << c.value;
    EXPECT_EQ(g->gauge, c.gauge) << c.value;
    // Compared as one list so that a failure prints all four numbers. The outer parentheses are
    // needed because the preprocessor would split the macro's arguments at the commas inside the
    // braces.
    EXPECT_EQ((std::vector<int>{g->x, g->y, g->width, g->height}), (std::vector<int>{c.x, c.y, c.width, c.height}))
        << c.value;
    EXPECT_EQ(g->parameters, c.parameters) << c.value;
  }
  // In turn: no exclamation mark, no position, a position that is not a number, and no file before
  // the mark. Each must also leave a message.
  for (const char* bad : {"talvorn\\767\\mivra13, 0,0,10,10", "talvorn\\767\\mivra13!mivra13", "x!y, a,0,1,1", "!y, 0,0"}) {
    std::string error;
    EXPECT_FALSE(parse_gauge_entry(bad, error).has_value()) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(PanelConfigEntries, WindowsAndEntriesThatCannotBeReadAreNamedByLine) {
  const PanelConfig config = parse_panel_config(
      "[Window Titles]\r\nWindow00=Main\r\n"
      "[Window00]\r\nident=MAIN_PANEL\r\ngauge00=talvorn\\767\\mivra1!mivra1, 0,0,10,10\r\n"
      "[Window01]\r\nvisible=1\r\nident=9000\r\n// a comment\r\ngauge00=talvorn\\767\\mivra13!mivra13, 0,0\r\n"
      "gauge01=broken entry\r\n"
      "[WINDOW02]\r\nident=GPS_PANEL\r\n[Vcockpit01]\r\ngauge00=a!b, 0,0\r\n[Window03]\r\nident=12ab\r\n");
  // Window00, Window01, WINDOW02 and Window03 count, whatever their capitals. Window Titles and
  // Vcockpit01 are no windows here, and the gauge below Vcockpit01 is not taken into the window
  // before it.
  ASSERT_EQ(config.windows.size(), 4u);
  EXPECT_TRUE(config.windows[0].main);
  // Window00 has no visible line, yet it is visible as the main panel.
  EXPECT_TRUE(config.windows[0].visible);
  EXPECT_EQ(config.windows[1].id, 9000u);
  EXPECT_TRUE(config.windows[1].visible);
  // The broken gauge01 is left out and reported below, and the good entry before it is kept.
  ASSERT_EQ(config.windows[1].gauges.size(), 1u);
  EXPECT_EQ(config.windows[1].gauges[0].line, 10);
  // An ident given as a name has no number, so the id stays 0 and no problem is reported. The
  // ident "12ab" starts like a number and is reported, but its window still counts among the four.
  EXPECT_EQ(config.windows[2].id, 0u);
  ASSERT_EQ(config.problems.size(), 2u);
  // rfind with position 0 can match only at the start, so this checks how the message begins and
  // leaves its ending open.
  EXPECT_EQ(config.problems[0].rfind("line 11: [Window01] gauge01:", 0), 0u) << config.problems[0];
  EXPECT_EQ(config.problems[1].rfind("line 17: [Window03] ident \"12ab\" is not a window number", 0), 0u)
      << config.problems[1] << "; a named ident such as GPS_PANEL is the simulator's own";
}

// Twenty nines are far beyond the range of an int, yet the section must neither be dropped nor
// taken for the main panel. A run of zeros is still window zero and so the main one.
TEST(PanelConfigEntries, AWindowNumberTooLongForAnIntIsAWindowLikeAnyOther) {
  const PanelConfig config = parse_panel_config(
      "[Window99999999999999999999]\nident=9000\n[Window0000000000000000000000]\n");
  ASSERT_EQ(config.windows.size(), 2u);
  EXPECT_FALSE(config.windows[0].main);
  EXPECT_EQ(config.windows[0].id, 9000u);
  EXPECT_TRUE(config.windows[1].main);
}

// Gives each test a fresh host and one temporary panel.cfg. The check for faults runs in TearDown,
// while the host still exists, so a gauge that faults fails a test whose own checks all passed.
class LoadPanel : public ::testing::Test {
 protected:
  void TearDown() override {
    std::remove(file_.c_str());
    EXPECT_TRUE(host.faults().empty()) << host.faults().front();
  }
  PanelLoad load(const std::string& text) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the host opens the file. Binary mode keeps the line ends as the test wrote them.
    std::ofstream(file_, std::ios::binary) << text;
    return host.load_panel(file_);
  }
  std::string file_ = ::testing::TempDir() + "talvorn_load_panel.cfg";
  Host host;
};

TEST_F(LoadPanel, LoadsTheInstalledGaugesInTheirWindowsWithTheirParametersAndNamesTheOthers) {
  const PanelLoad result = load(
      "[Window00]\nident=MAIN_PANEL\n"
      "gauge00=talvorn\\767\\mivra1!mivra1, 0,0,796,387\n"
      "gauge01=talvorn\\767\\mivra99!mivra99, 0,0,10,10\n"
      "[Window01]\nident=4242\nvisible=1\n"
      "gauge00=talvorn\\767\\probe!probe,  0,0,100,100, Gx1C RBUTTON12\n"
      "[Window02]\nident=4343\n"
      "gauge00=lvld\\767\\probe!probe, 0,0,10,10\n"
      "gauge01=..\\..\\Gauges\\talvorn\\767\\probe!probe, 0,0,10,10\n");
  ASSERT_TRUE(result.read) << result.error;
  // Named in the order of the file. The probe entries of Window02 are refused for their paths,
  // though a gauge called probe is installed.
  EXPECT_EQ(result.loaded, (std::vector<std::string>{"mivra1", "probe"}));
  ASSERT_EQ(result.not_loaded.size(), 3u);
  EXPECT_EQ(result.not_loaded[0].gauge, "mivra99");
  EXPECT_NE(result.not_loaded[0].reason.find("not installed"), std::string::npos) << result.not_loaded[0].reason;
  EXPECT_EQ(result.not_loaded[1].window, "Window02 (ident 4343)");
  EXPECT_NE(result.not_loaded[1].reason.find("lvld\\767\\probe"), std::string::npos) << result.not_loaded[1].reason;
  EXPECT_NE(result.not_loaded[2].reason.find("does not lie below the simulator's Gauges folder"), std::string::npos)
      << result.not_loaded[2].reason;
  // A missing gauge in the crew's own folder is a fault of the installation, whereas one from
  // another folder belongs to the aircraft. This flag lets a caller tell them apart.
  EXPECT_FALSE(result.not_loaded[0].aircraft_own);
  EXPECT_TRUE(result.not_loaded[1].aircraft_own);

  EXPECT_EQ(host.window_of("probe"), 4242u);
  EXPECT_EQ(host.window_of("mivra1"), 0u);
  EXPECT_TRUE(host.window_open(4242)) << "visible=1 opens the window with the aircraft";
  // Fatal, because the string comparison that follows needs a pointer that is not null.
  ASSERT_NE(host.header("probe")->parameters, nullptr);
  EXPECT_STREQ(host.header("probe")->parameters, "Gx1C RBUTTON12");
  EXPECT_EQ(host.header("mivra1")->parameters, nullptr) << "no parameter string, none handed over";
  // The panel is loaded before the start, and the variable is looked for after two updates.
  host.start();
  host.tick(2);
  EXPECT_TRUE(host.variable("glass").has_value()) << "the hub runs";
}

// An aircraft's own panel.cfg with the crew added, as the panel programs write it: the crew loads
// in its windows, the aircraft's gauges and named windows are the simulator's own.
TEST_F(LoadPanel, TheCrewLoadsFromAnAircraftsPanelConfigurationWithTheCrewAdded) {
  const std::string crew =
      "[Window Titles]\r\nWindow01=Probe\r\n"
      "[Window00]\r\ngauge00=talvorn\\767\\mivra1!mivra1, 0,0,796,387\r\n"
      "[Window01]\r\nident=4242\r\nvisible=1\r\ngauge00=talvorn\\767\\probe!probe, 0,0,100,100, Gx1C\r\n";
  // The merged text goes through the same file and loader as a hand-written one, so this covers
  // the merge and the loading together.
  const PanelLoad result = load(talvorn::panelswitch::merge_crew_panel(talvorn::testfiles::kAirliner, crew).file);
  ASSERT_TRUE(result.read) << result.error;
  EXPECT_TRUE(result.config.problems.empty()) << result.config.problems.front();
  EXPECT_EQ(result.loaded, (std::vector<std::string>{"mivra1", "probe"}));
  EXPECT_EQ(result.not_loaded.size(), 8u) << "the airliner's gauges of its 2D windows";
  for (const auto& n : result.not_loaded) EXPECT_TRUE(n.aircraft_own) << n.gauge << ": " << n.reason;
  // The ident and the visible line of the crew's window have to come through the merge unchanged
  // for these two checks to hold.
  EXPECT_EQ(host.window_of("probe"), 4242u);
  EXPECT_TRUE(host.window_open(4242));
  EXPECT_STREQ(host.header("probe")->parameters, "Gx1C");
}

TEST_F(LoadPanel, AFileThatCannotBeReadLoadsNothingAndSaysWhich) {
  // Calls the host directly, since load() would first create the file.
  const PanelLoad result = host.load_panel(::testing::TempDir() + "no_such_panel.cfg");
  EXPECT_FALSE(result.read);
  EXPECT_NE(result.error.find("no_such_panel.cfg"), std::string::npos) << result.error;
  EXPECT_TRUE(host.gauges().empty());
}

}  // namespace
}  // namespace talvorn::host
