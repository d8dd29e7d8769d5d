// A gauge's window drawn as the simulator draws it, through a probe gauge whose pictures the
// test draws itself: what shows, where, in which colour, and what stays inside a text's box.
#include <gtest/gtest.h>

#include <stb/stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/host.h"
#include "host/snapshot.h"
#include "tests/box.h"

namespace talvorn::host {
namespace {

namespace fs = std::filesystem;
using drawing::Picture;
using drawing::Rgb;

// The tests write the probe's bitmaps to a temporary folder, load and tick the gauge, and compare
// single pixels of the window that WindowPainter draws. Each picture has a plain colour of its
// own, so a pixel tells which element it came from. The pictures are read when a test draws, not
// when the gauge loads, so a test may change the folder after the fixture is set up.
constexpr Rgb kBackground{40, 60, 80};
// Red fills the icon's first picture and blue the hidden icon's, so neither colour should appear
// in the window.
constexpr Rgb kRed{200, 0, 0}, kGreen{0, 200, 0}, kBlue{0, 0, 200}, kYellow{220, 220, 0};
constexpr Rgb kInk{255, 128, 0};  // the texts' Windows RGB value 0x0080FF

// The probe's elements, as its source places them.
constexpr Box kIcon{10, 10, 20, 20}, kHiddenIcon{40, 10, 20, 20}, kSlider{70, 40, 20, 20};
constexpr Box kPlainText{5, 40, 40, 16}, kBrightText{5, 60, 40, 16};

void write_bmp(const fs::path& file, const Picture& p) {
  const auto bytes = drawing::encode_bmp(p);
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Expects three bytes per pixel in row order, so it suits drawn windows but not indexed pictures,
// which hold one byte per pixel. In a window 100 wide, (99,79) starts at byte (79 * 100 + 99) * 3
// = 23997. The point must lie inside the picture.
Rgb at(const Picture& p, int x, int y) {
  const auto* c = &p.pixels[(std::size_t(y) * p.width + x) * 3];
  return {c[0], c[1], c[2]};
}
bool same(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
std::string text(Rgb c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// Pixels of the box that are not the background.
int inked(const Picture& p, Box b) {
  int n = 0;
  for (int y = b.y; y < b.y + b.height; ++y)
    for (int x = b.x; x < b.x + b.width; ++x) n += same(at(p, x, y), kBackground) ? 0 : 1;
  return n;
}

class WindowSnapshot : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folders.
    folder_ = fs::path(::testing::TempDir()) / ("talvorn_snapshot_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    // The folder must exist before the pictures are written, because opening an output file does
    // not create it.
    fs::create_directories(folder_ / "probe_window");
    write_pictures(true);
    ASSERT_TRUE(host_.load("probe_window")) << host_.last_error();
    // One update runs the callbacks, which choose the icon's picture, hide the other icon and
    // print the texts.
    host_.tick();
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The probe's bitmaps and their resource script, as tools/artwork writes a gauge's.
  void write_pictures(bool with_green) {
    const fs::path dir = folder_ / "probe_window";
    std::string script;
    // Writes one bitmap and adds its line to the script. The resource number appears in decimal in
    // both, so 0x100 becomes probe_window_256.bmp and a script line beginning with 256.
    auto add = [&](const Picture& p) {
      const fs::path file = dir / ("probe_window_" + std::to_string(p.resource) + ".bmp");
      write_bmp(file, p);
      script += std::to_string(p.resource) + " BITMAP \"" + file.string() + "\"\n";
    };
    add(Picture::rgb(0x100, 100, 80, kBackground));
    add(Picture::rgb(0x200, kIcon.width, kIcon.height, kRed));
    // Leaving this one out takes away the very picture the icon's callback selects: the icon
    // starts at 0x200 and its callback returns 1, which gives 0x201.
    if (with_green) {
      // 8-bit, with a black corner the window shows through.
      std::array<Rgb, 256> palette{};
      // Entry 0 stays zero from the initialisation and is the black used for the 5 by 5 corner;
      // entry 1 colours the rest.
      palette[1] = kGreen;
      Picture green = Picture::indexed(0x201, kIcon.width, kIcon.height, palette);
      for (int y = 0; y < kIcon.height; ++y)
        for (int x = 0; x < kIcon.width; ++x) green.pixels[std::size_t(y) * kIcon.width + x] = x < 5 && y < 5 ? 0 : 1;
      add(green);
    }
    // Both of the hidden icon's pictures exist, so its absence from the window can only come from
    // its being hidden, not from a missing file.
    add(Picture::rgb(0x300, kHiddenIcon.width, kHiddenIcon.height, kBlue));
    add(Picture::rgb(0x301, kHiddenIcon.width, kHiddenIcon.height, kBlue));
    add(Picture::rgb(0x400, kSlider.width, kSlider.height, kYellow));
    // The script goes out last, once every add has contributed its line.
    std::ofstream(dir / "probe_window.rc") << script;
  }

  // Builds the picture source anew on each call, so a second draw in one test sees what the folder
  // holds by then.
  Snapshot draw() { return WindowPainter(GaugePictures(folder_)).draw(host_, "probe_window"); }

  fs::path folder_;
  Host host_;
};

TEST_F(WindowSnapshot, ShowsThePictureTheIconsAndTheTextsAsTheSimulatorWould) {
  const Snapshot shot = draw();
  // The message after << is evaluated only on failure, when the list has a first entry to show.
  EXPECT_TRUE(shot.problems.empty()) << shot.problems.front();
  // The size checks are fatal because the pixel look-ups below rely on a 100 by 80 picture.
  ASSERT_EQ(shot.picture.width, 100);
  ASSERT_EQ(shot.picture.height, 80);

  struct Point {
    int x, y;
    Rgb colour;
    const char* what;
  };
  const Point kPoints[] = {
      {2, 2, kBackground, "the static picture"},
      {kIcon.x + 12, kIcon.y + 12, kGreen, "the icon's second picture, the one its callback chose"},
      {kIcon.x + 2, kIcon.y + 2, kBackground, "black in the icon: see-through"},
      {kHiddenIcon.x + 10, kHiddenIcon.y + 10, kBackground, "the hidden icon is not drawn"},
      {kSlider.x + 10, kSlider.y + 10, kYellow, "the slider's picture where it stands"},
      {kSlider.x - 1, kSlider.y + 10, kBackground, "left of the slider"},
      {99, 79, kBackground, "the far corner"},
  };
  for (const Point& p : kPoints)
    EXPECT_TRUE(same(at(shot.picture, p.x, p.y), p.colour))
        << p.what << " at (" << p.x << "," << p.y << "): " << text(at(shot.picture, p.x, p.y)) << ", not " << text(p.colour);

  // The text's ink in its colour inside its box; the text runs on past the box, but nothing of
  // it is drawn outside.
  Rgb strongest = kBackground;
  // Starting below zero lets the first pixel set the value even if the whole box is background.
  int best = -1;
  for (int y = kPlainText.y; y < kPlainText.y + kPlainText.height; ++y)
    for (int x = kPlainText.x; x < kPlainText.x + kPlainText.width; ++x) {
      const Rgb c = at(shot.picture, x, y);
      // Smoothed glyph edges are blends of ink and background, so the pixel farthest from the
      // background is the one to compare with the ink. Full ink is 215 + 68 + 80 = 363 away.
      const int distance = std::abs(c.r - kBackground.r) + std::abs(c.g - kBackground.g) + std::abs(c.b - kBackground.b);
      if (distance > best) best = distance, strongest = c;
    }
  EXPECT_TRUE(same(strongest, kInk)) << "fullest ink " << text(strongest) << ", not the text's colour " << text(kInk);
  // At least an eighth of the box must be inked: more than 80 of its 640 pixels.
  EXPECT_GT(inked(shot.picture, kPlainText), kPlainText.width * kPlainText.height / 8);
  // The strips surround the text boxes without touching the slider, which covers x 70 to 89 and y
  // 40 to 59. The first therefore stops at x 69, and the gap between the two texts, y 56 to 59, is
  // checked only up to there.
  for (const Box& outside : {Box{45, 40, 25, 16}, Box{0, 56, 70, 4}, Box{0, 36, 100, 4}, Box{45, 60, 55, 16}, Box{0, 76, 100, 4}})
    EXPECT_EQ(inked(shot.picture, outside), 0) << "ink outside the boxes at (" << outside.x << "," << outside.y << ")";

  // The same text drawn bright glows: more of its box is tinted, with the same ink.
  EXPECT_GT(inked(shot.picture, kBrightText), inked(shot.picture, kPlainText) * 5 / 4);
}

TEST_F(WindowSnapshot, APictureMissingIsNamedAndTheRestIsDrawn) {
  // The fixture has already written the full set, so the folder is emptied before the smaller set
  // goes in.
  fs::remove_all(folder_ / "probe_window");
  fs::create_directories(folder_ / "probe_window");
  write_pictures(false);
  const Snapshot shot = draw();
  ASSERT_EQ(shot.problems.size(), 1u);
  EXPECT_NE(shot.problems[0].find("no picture 0x201 of probe_window"), std::string::npos) << shot.problems[0];
  ASSERT_EQ(shot.picture.width, 100);
  // The icon's place shows background, not red: its first picture is not drawn in place of the
  // missing one.
  EXPECT_TRUE(same(at(shot.picture, kIcon.x + 12, kIcon.y + 12), kBackground));
  EXPECT_GT(inked(shot.picture, kPlainText), 0);

  // Without its static picture there is no window to draw on.
  fs::remove_all(folder_ / "probe_window");
  const Snapshot none = draw();
  EXPECT_EQ(none.picture.width, 0);
  ASSERT_FALSE(none.problems.empty());
  EXPECT_NE(none.problems[0].find("no picture 0x100 of probe_window"), std::string::npos) << none.problems[0];
}

TEST_F(WindowSnapshot, WritesThePictureAsPng) {
  const Snapshot shot = draw();
  const fs::path file = folder_ / "window.png";
  std::string error;
  ASSERT_TRUE(write_png(shot.picture, file, error)) << error;
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  int width = 0, height = 0, channels = 0;
  // Asking for three channels gives the decoded pixels the same layout as the drawn picture, so
  // the bytes can be compared directly.
  unsigned char* read = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()),
                                              &width, &height, &channels, 3);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(width, 100);
  EXPECT_EQ(height, 80);
  EXPECT_TRUE(std::equal(shot.picture.pixels.begin(), shot.picture.pixels.end(), read));
  stbi_image_free(read);
  // No .part file may remain beside the finished picture.
  EXPECT_FALSE(fs::exists(folder_ / "window.png.part"));

  EXPECT_FALSE(write_png(shot.picture, folder_ / "no such folder" / "window.png", error));
  EXPECT_NE(error.find("no such folder"), std::string::npos) << error;
}

TEST(PanelFonts, EachFaceIsDrawnWithTheClosestFreeFont) {
  struct Case {
    const char* face;
    int weight;
    const char* file;
  };
  // Weight 700 picks the bold file, while 100, 300 and 400 all give the regular one. A face with
  // no close relative, such as the last, falls back to the sans font.
  const Case kCases[] = {
      {"Arial", 400, "DejaVuSans.ttf"},          {"Arial", 700, "DejaVuSans-Bold.ttf"},
      {"Tahoma", 100, "DejaVuSans.ttf"},         {"Courier New", 100, "DejaVuSansMono.ttf"},
      {"Quartz", 400, "DejaVuSansMono.ttf"},     {"Times New Roman", 300, "DejaVuSerif.ttf"},
      {"LTFeltpen Regular", 400, "DejaVuSans.ttf"},
  };
  PanelFonts fonts;
  for (const Case& c : kCases) {
    EXPECT_EQ(PanelFonts::file_for(c.face, c.weight), c.file) << c.face << " " << c.weight;
    std::string error;
    // This loads the font file itself, so the DejaVu fonts must be installed where the test runs.
    EXPECT_NE(fonts.font(c.face, c.weight, error), nullptr) << error;
  }
  // With a folder that does not exist, the look-up returns null and the error names the full path
  // it tried.
  PanelFonts nowhere("/nonexistent/fonts");
  std::string error;
  EXPECT_EQ(nowhere.font("Arial", 400, error), nullptr);
  EXPECT_NE(error.find("/nonexistent/fonts/DejaVuSans.ttf"), std::string::npos) << error;
}

}  // namespace
}  // namespace talvorn::host
