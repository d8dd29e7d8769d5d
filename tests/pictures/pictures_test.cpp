// Every bitmap a gauge's elements name is in the module's resources, in the size and depth the
// simulator draws it at, and shows what it should: black is what the simulator leaves see-through.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "framework/gauge_abi.h"
#include "host/host.h"

namespace talvorn::host {
namespace {

enum class Look {
  Clear,    // every pixel black: nothing drawn
  Overlay,  // drawn on black: something to see, the rest see-through
  Opaque,   // no black pixel: a panel that hides what is behind it
};

struct Expected {
  const char* gauge;
  int resource;
  int width, height, bits;
  Look look;
};

constexpr Expected kPictures[] = {
    {"mivra1", 0x1600, 796, 387, 8, Look::Clear},     // the windshield background
    {"mivra1", 0x1700, 796, 387, 8, Look::Overlay},   // the shattered windshield
    {"mivra1", 0x1701, 796, 387, 8, Look::Clear},
    {"mivra52", 0x1100, 1229, 410, 24, Look::Clear},  // the windshield background
    {"mivra52", 0x1200, 1229, 410, 8, Look::Overlay},  // St. Elmo's fire, eight frames
    {"mivra52", 0x1201, 1229, 410, 8, Look::Overlay},
    {"mivra52", 0x1202, 1229, 410, 8, Look::Overlay},
    {"mivra52", 0x1203, 1229, 410, 8, Look::Overlay},
    {"mivra52", 0x1204, 1229, 410, 8, Look::Overlay},
    {"mivra52", 0x1205, 1229, 410, 8, Look::Overlay},
    {"mivra52", 0x1206, 1229, 410, 8, Look::Overlay},
    {"mivra52", 0x1207, 1229, 410, 8, Look::Overlay},
    {"mivra13", 0x100, 194, 335, 24, Look::Opaque},   // the ground operations panel
    {"mivra13", 0x101, 194, 335, 24, Look::Opaque},   // the same panel lit
    {"mivra13", 0x102, 194, 335, 24, Look::Clear},    // the lit overlay's second picture
    {"mivra32", 0x1100, 220, 100, 24, Look::Opaque},  // the first officer's takeoff window
    {"mivra33", 0x1100, 220, 100, 24, Look::Opaque},  // the monitored approach window
    {"mivra37", 0x1100, 450, 140, 24, Look::Opaque},  // the ETOPS window, and its lit copy
    {"mivra37", 0x1200, 450, 140, 24, Look::Opaque},
    {"mivra39", 0x1100, 220, 100, 24, Look::Opaque},  // the situation window
    {"mivra39", 0x1200, 220, 100, 24, Look::Opaque},
    {"mivra43", 0x1100, 220, 100, 24, Look::Opaque},  // the bird-strike window
    {"mivra43", 0x1200, 220, 100, 24, Look::Opaque},
    {"mivra40", 0x1100, 220, 100, 24, Look::Opaque},  // the end-of-flight window
    {"mivra40", 0x1200, 220, 100, 24, Look::Opaque},
    {"mivra24", 0x1400, 450, 300, 24, Look::Opaque},  // the first officer's command panel
    {"mivra24", 0x1500, 450, 300, 24, Look::Opaque},
    {"mivra14", 0x1400, 220, 100, 24, Look::Opaque},  // the engineer's dialog
    {"mivra14", 0x1500, 220, 100, 24, Look::Opaque},
    {"mivra31", 0x1200, 220, 100, 24, Look::Opaque},  // the EICAS question
    {"mivra31", 0x1400, 220, 100, 24, Look::Opaque},
    {"mivra42", 0x100, 220, 100, 24, Look::Opaque},   // the first officer's dialogue
    {"mivra42", 0x101, 220, 100, 24, Look::Opaque},   // lit
    {"mivra42", 0x102, 220, 100, 24, Look::Clear},
    {"mivra20", 0x100, 194, 257, 24, Look::Opaque},   // the pushback crew
    {"mivra20", 0x101, 194, 257, 24, Look::Opaque},
    {"mivra20", 0x102, 194, 257, 24, Look::Clear},
    {"mivra21", 0x100, 220, 100, 24, Look::Opaque},   // the crew without pushback
    {"mivra21", 0x101, 220, 100, 24, Look::Opaque},
    {"mivra21", 0x102, 220, 100, 24, Look::Clear},
    {"mivra17", 0x100, 192, 480, 24, Look::Opaque},   // the departure briefing page
    {"mivra17", 0x101, 192, 480, 24, Look::Opaque},   // the same page lit
    {"mivra12", 0x1500, 100, 300, 24, Look::Opaque},  // the crew menu's seven buttons
    {"mivra12", 0x1600, 100, 300, 24, Look::Overlay}, // the column lit
    {"mivra25", 0x1200, 259, 97, 24, Look::Opaque},   // EVENT RECORD beside AUTO L/R
    {"mivra25", 0x1300, 259, 97, 24, Look::Overlay},
    {"mivra11", 0x100, 72, 115, 24, Look::Opaque},    // the CABIN SECURE housing
    {"mivra11", 0x1100, 72, 115, 24, Look::Opaque},   // the sign dark
    {"mivra11", 0x1101, 72, 115, 24, Look::Opaque},   // and lit
    {"mivra53", 0x1700, 250, 74, 24, Look::Opaque},   // the scale L 0 R
    {"mivra53", 0x1800, 250, 74, 24, Look::Overlay},  // lit
    {"mivra53", 0x1900, 69, 74, 24, Look::Overlay},   // the knob
    {"mivra18", 0x1300, 367, 509, 8, Look::Opaque},   // the fuel receipt
    {"mivra18", 0x1400, 367, 509, 8, Look::Opaque},
    {"mivra28", 0x1100, 446, 314, 24, Look::Opaque},  // the load distribution sheet
    {"mivra19", 0x1100, 446, 314, 24, Look::Opaque},
    {"mivra19", 0x1200, 446, 314, 24, Look::Opaque},
    {"mivra16", 0x1300, 653, 898, 8, Look::Opaque},   // the takeoff performance sheet
    {"mivra16", 0x1500, 653, 898, 8, Look::Opaque},
    {"mivra15", 0x1200, 561, 821, 8, Look::Opaque},   // the loadsheet
    {"mivra15", 0x1300, 561, 821, 8, Look::Opaque},
    {"mivra27", 0x1100, 200, 308, 8, Look::Opaque},   // the fuel service record
    {"mivra29", 0x1200, 220, 100, 24, Look::Opaque},  // the cabin dialogue pages, by day and lit
    {"mivra29", 0x1300, 220, 100, 24, Look::Opaque},
    {"mivra34", 0x1200, 220, 100, 24, Look::Opaque},
    {"mivra34", 0x1300, 220, 100, 24, Look::Opaque},
    {"mivra35", 0x1100, 220, 100, 24, Look::Opaque},
    {"mivra35", 0x1300, 220, 100, 24, Look::Opaque},
    {"mivra36", 0x1200, 220, 100, 24, Look::Opaque},
    {"mivra36", 0x1400, 220, 100, 24, Look::Opaque},
    {"mivra30", 0x1300, 220, 100, 24, Look::Opaque},
    {"mivra30", 0x1400, 220, 100, 24, Look::Opaque},
    {"mivra22", 0x1600, 350, 370, 24, Look::Opaque},  // the public address page
    {"mivra22", 0x1700, 350, 370, 24, Look::Opaque},
    {"mivra23", 0x2400, 412, 323, 24, Look::Opaque},  // the oxygen mask panel
    {"mivra23", 0x2500, 412, 323, 24, Look::Opaque},
    {"mivra23", 0x2100, 129, 68, 24, Look::Opaque},   // its flow indicator: dark, cross, and lit
    {"mivra23", 0x2101, 129, 68, 24, Look::Opaque},
    {"mivra23", 0x2102, 129, 68, 24, Look::Opaque},
    {"mivra23", 0x2103, 129, 68, 24, Look::Opaque},
    {"mivra5", 0x2100, 533, 104, 24, Look::Clear},    // the autopilot panel's layers: see-through
    {"mivra41", 0x2400, 836, 146, 24, Look::Clear},
    {"mivra38", 0x1800, 228, 55, 24, Look::Opaque},   // the flight-mode board, and lit
    {"mivra38", 0x2000, 228, 55, 24, Look::Opaque},
};

const char* const kGauges[] = {"mivra1",  "mivra52", "mivra13", "mivra32", "mivra33", "mivra37", "mivra39",
                               "mivra43", "mivra40", "mivra42", "mivra20", "mivra21", "mivra12", "mivra25",
                               "mivra11", "mivra53", "mivra18", "mivra28", "mivra19", "mivra16", "mivra15",
                               "mivra27", "mivra17", "mivra29", "mivra34", "mivra35", "mivra36", "mivra30",
                               "mivra22", "mivra23", "mivra24", "mivra14", "mivra31", "mivra5",  "mivra41",
                               "mivra38"};

// A bitmap resource as the simulator would read it.
struct Bitmap {
  const BITMAPINFOHEADER* info = nullptr;
  const RGBQUAD* palette = nullptr;
  const unsigned char* bits = nullptr;
  DWORD row = 0;

  bool black(int x, int y) const {
    const unsigned char* p = bits + DWORD(y) * row;
    if (info->biBitCount == 8) {
      const RGBQUAD c = palette[p[x]];
      return c.rgbRed == 0 && c.rgbGreen == 0 && c.rgbBlue == 0;
    }
    return p[3 * x] == 0 && p[3 * x + 1] == 0 && p[3 * x + 2] == 0;
  }
  // Pixels that are black, and all pixels.
  std::pair<long, long> black_count() const {
    long black_pixels = 0;
    for (int y = 0; y < info->biHeight; ++y)
      for (int x = 0; x < info->biWidth; ++x) black_pixels += black(x, y) ? 1 : 0;
    return {black_pixels, long(info->biWidth) * info->biHeight};
  }
  std::vector<unsigned char> pixels() const {
    return {bits, bits + DWORD(info->biHeight) * row};
  }
};

class Pictures : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* gauge : kGauges) ASSERT_TRUE(host.load(gauge)) << gauge << ": " << host.last_error();
  }
  void TearDown() override { EXPECT_TRUE(host.faults().empty()) << host.faults().front(); }

  static HMODULE module(const std::string& gauge) {
    const auto file = default_sim_folder() / "Gauges" / "talvorn" / "767" / (gauge + ".gau");
    return GetModuleHandleW(file.wstring().c_str());
  }

  // The bitmaps the gauge's element chain names: each picture's resource, each icon picture.
  static std::set<int> named_resources(const std::string& gauge) {
    std::set<int> named;
    const auto* linkage = reinterpret_cast<const abi::ModuleLinkage*>(GetProcAddress(module(gauge), "Linkage"));
    if (linkage == nullptr) return named;
    for (const abi::ElementHeader* e = linkage->gauges[0]->element_list[0]; e != nullptr;
         e = e->next_list != nullptr ? e->next_list[0] : nullptr) {
      if (e->kind == abi::kIcon) {
        const auto* icon = reinterpret_cast<const abi::IconElement*>(e);
        for (int i = 0; i < icon->picture_count; ++i) named.insert(e->resource + i);
      } else if (e->kind != abi::kText) {
        named.insert(e->resource);
      }
    }
    return named;
  }

  static Bitmap bitmap(const std::string& gauge, int resource) {
    Bitmap b;
    const HMODULE m = module(gauge);
    HRSRC found = FindResourceW(m, MAKEINTRESOURCEW(resource), MAKEINTRESOURCEW(2) /* bitmap */);
    if (found == nullptr) return b;
    b.info = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(m, found)));
    if (b.info == nullptr) return b;
    const DWORD colours = b.info->biBitCount == 8 ? (b.info->biClrUsed != 0 ? b.info->biClrUsed : 256) : 0;
    b.palette = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const unsigned char*>(b.info) + b.info->biSize);
    b.bits = reinterpret_cast<const unsigned char*>(b.palette + colours);
    b.row = (DWORD(b.info->biWidth) * b.info->biBitCount / 8 + 3) / 4 * 4;
    return b;
  }

  Host host;
};

TEST_F(Pictures, EachGaugeNamesExactlyItsPictures) {
  for (const char* gauge : kGauges) {
    ASSERT_NE(module(gauge), nullptr) << gauge;
    std::set<int> expected;
    for (const Expected& p : kPictures)
      if (std::string(p.gauge) == gauge) expected.insert(p.resource);
    EXPECT_EQ(named_resources(gauge), expected) << gauge;
  }
}

TEST_F(Pictures, EachBitmapHasItsSizeDepthAndLook) {
  for (const Expected& p : kPictures) {
    char name[48];
    std::snprintf(name, sizeof name, "%s bitmap 0x%X", p.gauge, unsigned(p.resource));
    SCOPED_TRACE(name);
    const Bitmap b = bitmap(p.gauge, p.resource);
    ASSERT_NE(b.info, nullptr) << "not in the module's resources";
    EXPECT_EQ(b.info->biWidth, p.width);
    EXPECT_EQ(b.info->biHeight, p.height) << "rows bottom-up";
    EXPECT_EQ(b.info->biBitCount, p.bits);
    EXPECT_EQ(b.info->biCompression, DWORD(BI_RGB));
    if (b.info->biWidth != p.width || b.info->biHeight != p.height || b.info->biBitCount != p.bits) continue;
    const auto [black, all] = b.black_count();
    switch (p.look) {
      case Look::Clear: EXPECT_EQ(black, all) << "nothing drawn"; break;
      case Look::Overlay:
        EXPECT_LT(black, all) << "something drawn";
        EXPECT_GT(black, all / 2) << "mostly see-through";
        break;
      case Look::Opaque: EXPECT_EQ(black, 0) << "no see-through pixel"; break;
    }
  }
}

TEST_F(Pictures, TheFireFramesDifferAndEachLitPanelIsNotTheUnlitOne) {
  // St. Elmo's fire's eight frames, and the oxygen flow indicator's four pictures.
  struct Series {
    const char* gauge;
    int first, last;
  };
  for (const auto& [gauge, first, last] : {Series{"mivra52", 0x1200, 0x1207}, Series{"mivra23", 0x2100, 0x2103}}) {
    std::vector<std::vector<unsigned char>> frames;
    for (int resource = first; resource <= last; ++resource) {
      const Bitmap b = bitmap(gauge, resource);
      ASSERT_NE(b.info, nullptr) << gauge << " " << std::hex << resource;
      frames.push_back(b.pixels());
    }
    for (std::size_t i = 0; i < frames.size(); ++i)
      for (std::size_t j = i + 1; j < frames.size(); ++j) EXPECT_NE(frames[i], frames[j]) << gauge << " " << i << " and " << j;
  }

  struct LitCopy {
    const char* gauge;
    int unlit, lit;
  };
  const LitCopy kLitCopies[] = {{"mivra13", 0x100, 0x101},   {"mivra37", 0x1100, 0x1200}, {"mivra39", 0x1100, 0x1200},
                                {"mivra43", 0x1100, 0x1200}, {"mivra40", 0x1100, 0x1200}, {"mivra42", 0x100, 0x101},
                                {"mivra20", 0x100, 0x101},   {"mivra21", 0x100, 0x101},
                                {"mivra11", 0x1100, 0x1101}, {"mivra18", 0x1300, 0x1400}, {"mivra19", 0x1100, 0x1200},
                                {"mivra16", 0x1300, 0x1500}, {"mivra15", 0x1200, 0x1300}, {"mivra17", 0x100, 0x101},
                                {"mivra29", 0x1200, 0x1300}, {"mivra34", 0x1200, 0x1300}, {"mivra35", 0x1100, 0x1300},
                                {"mivra36", 0x1200, 0x1400}, {"mivra30", 0x1300, 0x1400}, {"mivra22", 0x1600, 0x1700},
                                {"mivra23", 0x2400, 0x2500}, {"mivra24", 0x1400, 0x1500}, {"mivra14", 0x1400, 0x1500},
                                {"mivra31", 0x1200, 0x1400}, {"mivra38", 0x1800, 0x2000}};
  for (const auto& [gauge, unlit_resource, lit_resource] : kLitCopies) {
    const Bitmap unlit = bitmap(gauge, unlit_resource), lit = bitmap(gauge, lit_resource);
    ASSERT_NE(unlit.info, nullptr) << gauge;
    ASSERT_NE(lit.info, nullptr) << gauge;
    // An 8-bit form may keep its pixels and light its palette.
    const bool palettes_differ =
        unlit.info->biBitCount == 8 && std::memcmp(unlit.palette, lit.palette, 256 * sizeof(RGBQUAD)) != 0;
    EXPECT_TRUE(unlit.pixels() != lit.pixels() || palettes_differ) << gauge << ": the lit copy looks like the unlit one";
  }
}

// Panels of the same size are different pictures: each has its own title and buttons.
TEST_F(Pictures, TheDialogueAndTheCrewWithoutPushbackAreNotTheSamePanel) {
  const Bitmap dialogue = bitmap("mivra42", 0x100), no_pushback = bitmap("mivra21", 0x100);
  ASSERT_NE(dialogue.info, nullptr);
  ASSERT_NE(no_pushback.info, nullptr);
  EXPECT_NE(dialogue.pixels(), no_pushback.pixels());
}

}  // namespace
}  // namespace talvorn::host
