// The crew on the window the pilot sees: the main-panel gauges in the aircraft's main panel,
// scaled to its size, the two autopilot layers over the aircraft's own autopilot panel, and every
// crew gauge inside its window, on files in the shapes real airliner and trainer files have.
#include "paneltools/panel_merge.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>

#include "files.h"
#include "paneltools/panel_text.h"

namespace {

namespace ps = talvorn::panelswitch;

constexpr ps::AutopilotLayers kLayers{"LVLD\\B767Afds!MCP", "talvorn\\767\\mivra5!mivra5",
                                      "talvorn\\767\\mivra41!mivra41"};

// An airliner's file in the shape of the 767's own: a hidden upper panel as [Window00], the
// visible 2D main panel in [Window01], the MAIN_PANEL ident on a third window, the autopilot panel
// as a gauge of two 2D windows and of a virtual-cockpit section, three virtual-cockpit sections.
const std::string kAirliner = R"([Window Titles]
Window00=Upper Panel
Window01=Main Panel
Window02=Captain's Panel
Window03=Mode Control Panel

[Window00]
file=upper.bmp
size_mm=1600,400
visible=0
ident=UPPER_PANEL
gauge00=LVLD\B767Upper!Upper, 0,0,1600,400

[Window01]
file=main.bmp
size_mm=1280,1024
visible=1
ident=100
gauge00=LVLD\B767Main!Main, 0,0,1280,1024

[Window02]
size_mm=1024,768
visible=1
ident=MAIN_PANEL
gauge00=LVLD\B767Main!Captain, 0,0,1024,768
gauge01=LVLD\B767Afds!MCP, 245,12,533,104
gauge02=LVLD\B767Main!Clock, 900,600,100,100

[Window03]
size_mm=836,146
visible=0
ident=MCP_ZOOM
gauge00=LVLD\B767Afds!MCP, 0,0,836,146

[VCockpit01]
size_mm=1024,1024
texture=$VC01
gauge00=LVLD\B767Afds!MCP, 0,0,1024,200

[VCockpit02]
size_mm=512,512
texture=$VC02
gauge00=LVLD\B767Main!Pedestal, 0,0,512,512

[VCockpit03]
size_mm=512,512
texture=$VC03
gauge00=LVLD\B767Main!Overhead, 0,0,512,512
)";

struct Placed {
  std::string window;  // the section the entry is in
  long x, y, w, h;
};

// Every crew gauge of the merged file, by gauge, with the window it lies in.
std::multimap<std::string, Placed> crew_gauges(const std::string& file) {
  std::multimap<std::string, Placed> found;
  const ps::PanelText text = ps::read_panel_text(file);
  for (const ps::PanelLine& line : text.lines) {
    if (line.kind != ps::PanelLine::Kind::entry || line.section < 0) continue;
    const std::string gauge = ps::gauge_of_entry(text.value(line));
    if (gauge.rfind("talvorn\\767\\", 0) != 0) continue;
    Placed placed{text.sections[size_t(line.section)].name, 0, 0, 0, 0};
    const std::string value(text.value(line));
    std::sscanf(value.c_str() + value.find(','), ",%ld,%ld,%ld,%ld", &placed.x, &placed.y, &placed.w, &placed.h);
    found.emplace(gauge, placed);
  }
  return found;
}

// The size_mm of each [WindowNN] section of the file ("width,height" only).
std::map<std::string, std::pair<long, long>> window_sizes(const std::string& file) {
  std::map<std::string, std::pair<long, long>> sizes;
  const ps::PanelText text = ps::read_panel_text(file);
  for (const ps::PanelLine& line : text.lines)
    if (line.kind == ps::PanelLine::Kind::entry && line.section >= 0 && ps::same_name(text.name(line), "size_mm")) {
      long w = 0, h = 0;
      if (std::sscanf(std::string(text.value(line)).c_str(), "%ld,%ld", &w, &h) == 2)
        sizes[text.sections[size_t(line.section)].name] = {w, h};
    }
  return sizes;
}

void expect_every_crew_gauge_inside(const std::string& merged, const std::map<std::string, std::pair<long, long>>& sizes,
                                    const char* name) {
  for (const auto& [gauge, placed] : crew_gauges(merged)) {
    const auto size = sizes.find(placed.window);
    ASSERT_NE(size, sizes.end()) << name << ": " << gauge << " in [" << placed.window << "] of no known size";
    EXPECT_TRUE(placed.x >= 0 && placed.y >= 0 && placed.x + placed.w <= size->second.first &&
                placed.y + placed.h <= size->second.second)
        << name << ": " << gauge << " at " << placed.x << "," << placed.y << "," << placed.w << "," << placed.h
        << " outside [" << placed.window << "] of " << size->second.first << "x" << size->second.second;
  }
}

const std::string& crew_file() {
  static const std::string crew = talvorn::testfiles::read(TALVORN_CREW_PANEL_CFG).value_or("");
  return crew;
}

TEST(CrewOnTheAircraftsPanel, TheShownMainPanelAndTheAutopilotPanelOfAnAirliner) {
  ASSERT_FALSE(crew_file().empty());
  const ps::PanelMerge merged = ps::merge_crew_panel(kAirliner, crew_file(), kLayers);
  EXPECT_TRUE(merged.problems.empty()) << merged.problems.front().text;
  EXPECT_EQ(merged.file.substr(0, kAirliner.find("Window03=Mode Control Panel\n") + 28),
            kAirliner.substr(0, kAirliner.find("Window03=Mode Control Panel\n") + 28));

  const auto gauges = crew_gauges(merged.file);
  // The crew's main panel in the window with the MAIN_PANEL ident, not in the hidden [Window00].
  for (const char* main_gauge : {"talvorn\\767\\mivra1!mivra1", "talvorn\\767\\mivra12!mivra12",
                                 "talvorn\\767\\pelto0!pelto0"}) {
    ASSERT_EQ(gauges.count(main_gauge), 1u) << main_gauge;
    EXPECT_EQ(gauges.find(main_gauge)->second.window, "Window02") << main_gauge;
  }
  // The layers take the place and size of the aircraft's autopilot panel: as the main panel shows
  // it, and the larger view of its own.
  ASSERT_EQ(gauges.count("talvorn\\767\\mivra5!mivra5"), 1u);
  ASSERT_EQ(gauges.count("talvorn\\767\\mivra41!mivra41"), 1u);
  const Placed over_panel = gauges.find("talvorn\\767\\mivra5!mivra5")->second;
  const Placed over_larger = gauges.find("talvorn\\767\\mivra41!mivra41")->second;
  EXPECT_EQ(over_panel.window, "Window02");
  EXPECT_EQ((std::array{over_panel.x, over_panel.y, over_panel.w, over_panel.h}), (std::array{245L, 12L, 533L, 104L}));
  EXPECT_EQ(over_larger.window, "Window03");
  EXPECT_EQ((std::array{over_larger.x, over_larger.y, over_larger.w, over_larger.h}), (std::array{0L, 0L, 836L, 146L}));
  // Scaled from the crew's 1600 x 1200 to 1024 x 768: the crew menu on the right-hand edge.
  const Placed menu = gauges.find("talvorn\\767\\mivra12!mivra12")->second;
  EXPECT_EQ((std::array{menu.x, menu.y, menu.w, menu.h}), (std::array{960L, 192L, 64L, 192L}));
  expect_every_crew_gauge_inside(merged.file, window_sizes(merged.file), "airliner");

  // The answer buttons' entry is found where the crew now is; the virtual cockpit is untouched.
  const auto entry = ps::find_answer_button_entry(merged.file);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->section, "Window02");
  EXPECT_EQ(entry->key, "gauge07");  // after the aircraft's gauge02, the layer and three crew gauges
  EXPECT_NE(merged.file.find(kAirliner.substr(kAirliner.find("[VCockpit01]"))), std::string::npos);
  // The same files always give the same result.
  EXPECT_EQ(ps::merge_crew_panel(kAirliner, crew_file(), kLayers).file, merged.file);
}

// A BMP file's header of the given size.
std::string bmp(long width, long height) {
  std::string header(54, '\0');
  header[0] = 'B';
  header[1] = 'M';
  for (int i = 0; i < 4; ++i) {
    header[size_t(18 + i)] = char((width >> (8 * i)) & 0xFF);
    header[size_t(22 + i)] = char((height >> (8 * i)) & 0xFF);
  }
  return header;
}

TEST(CrewOnTheAircraftsPanel, MainPanelsOfOtherSizesAreReadAsTheSimulatorReadsThem) {
  const std::map<std::string, std::string> pictures = {{"panel.bmp", bmp(1280, 1024)}, {"small.bmp", bmp(1024, -768)}};
  const ps::BitmapSize bitmaps = [&](std::string_view name) -> std::optional<ps::PixelSize> {
    const auto found = pictures.find(std::string(name));
    if (found == pictures.end()) return std::nullopt;
    return ps::bitmap_size(found->second);
  };
  struct Case {
    const char* name;
    std::string main_panel;  // the aircraft's [Window00] below its header
    std::pair<long, long> size;
  } cases[] = {
      {"1024 x 768", "size_mm=1024,768\nvisible=1\n", {1024, 768}},
      {"size_mm with the width alone: the height from the picture's shape",
       "file=panel.bmp\nsize_mm=1280\nvisible=1\n", {1280, 1024}},
      {"no size_mm: the picture's size (rows from the top)", "file=small.bmp\nvisible=1\n", {1024, 768}},
      {"spaces around = and a comment", "size_mm = 800, 600 // the trainer's\nvisible = 1\n", {800, 600}},
  };
  for (const Case& c : cases) {
    const std::string own = "[Window00]\n" + c.main_panel + "gauge00=Trainer!Panel, 0,0,10,10\n";
    const ps::PanelMerge merged = ps::merge_crew_panel(own, crew_file(), kLayers, bitmaps);
    auto sizes = window_sizes(merged.file);
    sizes["Window00"] = c.size;
    expect_every_crew_gauge_inside(merged.file, sizes, c.name);
    // Without the aircraft's autopilot panel the layers stay on the main panel and the pilot is told.
    const auto gauges = crew_gauges(merged.file);
    EXPECT_EQ(gauges.find("talvorn\\767\\mivra5!mivra5")->second.window, "Window00") << c.name;
    ASSERT_FALSE(merged.problems.empty()) << c.name;
    EXPECT_EQ(merged.problems[0].text,
              "the aircraft's autopilot panel (LVLD\\B767Afds!MCP) is not in the main panel: the crew's "
              "talvorn\\767\\mivra5!mivra5 lies at the crew's place")
        << c.name;
  }
}

TEST(CrewOnTheAircraftsPanel, WhichWindowTheCrewJoins) {
  struct Case {
    const char* name;
    std::string own;
    std::string crew_main;  // the section the crew's main-panel gauges are in afterwards
  } cases[] = {
      {"MAIN_PANEL wins over the first visible window",
       "[Window00]\nvisible=1\n[Window01]\nident=main_panel\n", "Window01"},
      {"else the first visible window, however numbered", "[Window00]\nvisible=0\n[Window04]\nvisible=1\n",
       "Window04"},
      {"no window shown: the crew's main panel of its own after the aircraft's",
       "[Window00]\nvisible=0\n[Window03]\nident=20\n", "Window04"},
      {"no 2D window at all: the crew's main panel as [Window00]", "[VCockpit01]\nsize_mm=512,512\n", "Window00"},
  };
  for (const Case& c : cases) {
    const ps::PanelMerge merged = ps::merge_crew_panel(c.own, crew_file());
    const auto gauges = crew_gauges(merged.file);
    ASSERT_EQ(gauges.count("talvorn\\767\\mivra1!mivra1"), 1u) << c.name;
    EXPECT_EQ(gauges.find("talvorn\\767\\mivra1!mivra1")->second.window, c.crew_main) << c.name;
    EXPECT_EQ(merged.file.substr(0, c.own.size()), c.own) << c.name;
  }
  // A window of its own is shown and titled.
  const std::string own = "[Window Titles]\nWindow00=Upper\n[Window00]\nvisible=0\n";
  const std::string merged = ps::merge_crew_panel(own, crew_file()).file;
  EXPECT_NE(merged.find("Window01=Main Panel\n"), std::string::npos) << merged;
  EXPECT_NE(merged.find("[Window01]\nsize_mm=1600,1200\nposition=7\nvisible=1\nident=MAIN_PANEL\n"), std::string::npos);
}

}  // namespace
