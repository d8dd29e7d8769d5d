// artwork: draws the pictures of one crew gauge and writes them as Windows bitmaps, with the
// resource script that compiles them into the gauge module.
//
//   artwork --set <gauge> --font <file.ttf> --out <folder>
//
// Writes <folder>/<gauge>_<resource in hex>.bmp for every picture of the gauge (8-bit with a
// palette or 24-bit, rows bottom-up and padded to 4 bytes) and then <folder>/<gauge>.rc, one
// line `<resource> BITMAP "<file>"` per picture. Black (0,0,0) is what the simulator leaves
// transparent: overlays are drawn on it, opaque panels never use it. The pictures are drawn
// from fixed seeds, so every build writes the same files.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "drawing.h"

namespace {

using talvorn::drawing::encode_bmp;
using talvorn::drawing::Font;
using talvorn::drawing::Picture;
using talvorn::drawing::Rgb;

namespace fs = std::filesystem;
using u8 = std::uint8_t;

constexpr double kPi = 3.14159265358979323846;

[[noreturn]] void die(const std::string& message) {
  std::fprintf(stderr, "artwork: %s\n", message.c_str());
  std::exit(1);
}

// ---------------------------------------------------------------------------------------------
// Windows bitmap files.

// Writes beside the final name and renames into place, so a failed run leaves no half file.
void write_file(const fs::path& file, const std::string_view bytes) {
  const fs::path temporary = file.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) die("cannot write " + temporary.string());
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out.flush()) die("cannot write " + temporary.string());
  }
  std::error_code ec;
  fs::rename(temporary, file, ec);
  if (ec) die("cannot rename " + temporary.string() + " to " + file.string() + ": " + ec.message());
}

// ---------------------------------------------------------------------------------------------
// Drawing helpers.

// Fixed-seed numbers, the same on every build machine (the standard distributions may differ).
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : engine_(seed) {}
  double uniform(double lo, double hi) { return lo + (hi - lo) * (engine_() / 4294967296.0); }
  int between(int lo, int hi) { return lo + int(engine_() % std::uint32_t(hi - lo + 1)); }
  bool chance(double p) { return uniform(0, 1) < p; }

 private:
  std::mt19937 engine_;
};

// An 8-bit line with a soft edge: the core value on the line, falling off over `glow` pixels.
void glow_line(Picture& p, double x0, double y0, double x1, double y1, u8 core, double glow) {
  const double length = std::hypot(x1 - x0, y1 - y0);
  const int steps = std::max(1, int(length * 2));
  const int reach = int(std::ceil(glow)) + 1;
  for (int s = 0; s <= steps; ++s) {
    const double t = double(s) / steps;
    const double cx = x0 + (x1 - x0) * t, cy = y0 + (y1 - y0) * t;
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx) {
        const int x = int(std::floor(cx)) + dx, y = int(std::floor(cy)) + dy;
        const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
        if (d <= 0.6) {
          p.raise(x, y, core);
        } else if (d < glow + 0.6) {
          const double fall = 1.0 - (d - 0.6) / glow;
          p.raise(x, y, u8(core * fall * fall));
        }
      }
  }
}

// Signed distance from a pixel centre to a rounded rectangle (negative inside).
double rounded_box_distance(double px, double py, double x, double y, double w, double h, double radius) {
  const double qx = std::abs(px - (x + w / 2)) - (w / 2 - radius);
  const double qy = std::abs(py - (y + h / 2)) - (h / 2 - radius);
  return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
}

// A filled rounded rectangle with smooth edges; the colour may vary down the box.
void fill_rounded(Picture& p, double x, double y, double w, double h, double radius,
                  const std::function<Rgb(double)>& colour_at) {
  for (int py = int(y) - 1; py <= int(y + h) + 1; ++py)
    for (int px = int(x) - 1; px <= int(x + w) + 1; ++px) {
      const double d = rounded_box_distance(px + 0.5, py + 0.5, x, y, w, h, radius);
      p.blend(px, py, colour_at((py + 0.5 - y) / h), std::clamp(0.5 - d, 0.0, 1.0));
    }
}

void fill_rounded(Picture& p, double x, double y, double w, double h, double radius, Rgb colour) {
  fill_rounded(p, x, y, w, h, radius, [colour](double) { return colour; });
}

Rgb mix(Rgb a, Rgb b, double t) {
  auto m = [t](u8 u, u8 v) { return u8(std::lround(u + (v - u) * t)); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

std::array<Rgb, 256> grey_palette() {
  std::array<Rgb, 256> palette{};
  for (int i = 0; i < 256; ++i) palette[i] = {u8(i), u8(i), u8(i)};
  return palette;
}

// A line that wanders from (x, y) and now and then forks: glass cracks, electric discharges.
struct Jagged {
  double step_min, step_max;    // length of a segment
  double wander;                // largest turn from one segment to the next, radians
  double fork_chance;           // of a fork after a segment
  double fork_min, fork_max;    // turn of a fork, either way
  double share_min, share_max;  // part of the remaining length that a fork runs
  int depth_max;                // forks of forks
  std::array<u8, 4> core;       // brightness on the line, by depth
  std::array<double, 4> glow;   // width of its soft edge, by depth
};

void jagged(Picture& p, Dice& dice, const Jagged& look, double x, double y, double angle, double length,
            int depth = 0) {
  double run = 0;
  while (run < length && p.inside(int(x), int(y))) {
    const double step = dice.uniform(look.step_min, look.step_max);
    angle += dice.uniform(-look.wander, look.wander);
    const double nx = x + std::cos(angle) * step, ny = y + std::sin(angle) * step;
    glow_line(p, x, y, nx, ny, look.core[depth], look.glow[depth]);
    if (depth < look.depth_max && dice.chance(look.fork_chance))
      jagged(p, dice, look, nx, ny,
             angle + dice.uniform(look.fork_min, look.fork_max) * (dice.chance(0.5) ? 1 : -1),
             (length - run) * dice.uniform(look.share_min, look.share_max), depth + 1);
    x = nx;
    y = ny;
    run += step;
  }
}

// ---------------------------------------------------------------------------------------------
// mivra1: the windshield, clear or shattered, over the pilot's view.

constexpr int kWindshieldWidth = 796, kWindshieldHeight = 387;
constexpr Jagged kCrack{7, 18, 0.32, 0.10, 0.35, 0.8, 0.25, 0.5, 2, {255, 255, 255, 255}, {1.6, 1.1, 1.1, 1.1}};

std::vector<Picture> mivra1_pictures(const Font&) {
  const auto palette = grey_palette();
  Picture background = Picture::indexed(0x1600, kWindshieldWidth, kWindshieldHeight, palette);

  Picture shattered = Picture::indexed(0x1700, kWindshieldWidth, kWindshieldHeight, palette);
  Dice dice(1700);
  const double ix = 520, iy = 165;  // the point of impact
  constexpr int kCracks = 11;
  std::array<double, kCracks> angles{};
  for (int i = 0; i < kCracks; ++i) {
    angles[i] = 2 * kPi * i / kCracks + dice.uniform(-0.2, 0.2);
    jagged(shattered, dice, kCrack, ix, iy, angles[i], dice.uniform(160, 480));
  }
  // The spider web: jagged rings joining neighbouring cracks near the impact.
  for (const double radius : {16.0, 38.0, 70.0, 112.0}) {
    for (int i = 0; i < kCracks; ++i) {
      if (radius > 60 && dice.chance(0.35)) continue;
      const double a0 = angles[i], a1 = angles[(i + 1) % kCracks] + (i + 1 == kCracks ? 2 * kPi : 0);
      double px = ix + std::cos(a0) * radius, py = iy + std::sin(a0) * radius;
      for (int s = 1; s <= 3; ++s) {
        const double a = a0 + (a1 - a0) * s / 3;
        const double r = radius * dice.uniform(0.88, 1.12);
        const double nx = ix + std::cos(a) * r, ny = iy + std::sin(a) * r;
        glow_line(shattered, px, py, nx, ny, 230, 1.0);
        px = nx;
        py = ny;
      }
    }
  }
  // Crushed glass at the impact itself.
  for (int i = 0; i < 24; ++i) {
    const double a = dice.uniform(0, 2 * kPi), r = dice.uniform(3, 14);
    glow_line(shattered, ix, iy, ix + std::cos(a) * r, iy + std::sin(a) * r, 255, 1.2);
  }

  Picture clear = Picture::indexed(0x1701, kWindshieldWidth, kWindshieldHeight, palette);
  return {background, shattered, clear};
}

// ---------------------------------------------------------------------------------------------
// mivra52: St. Elmo's fire crawling over the windshield, eight frames.

constexpr int kFireWidth = 1229, kFireHeight = 410;
constexpr Jagged kFilament{4, 11, 0.55, 0.16, 0.4, 1.1, 0.3, 0.6, 3, {255, 215, 175, 135}, {4, 3, 2, 1}};

// Dark blue at the faint end of the glow, white in the filament's core.
std::array<Rgb, 256> discharge_palette() {
  std::array<Rgb, 256> palette{};
  for (int i = 1; i < 256; ++i) {
    const double t = i / 255.0;
    palette[i] = {u8(std::lround(255 * t * t)), u8(std::lround(255 * std::pow(t, 1.4))),
                  u8(std::lround(60 + 195 * std::sqrt(t)))};
  }
  return palette;
}

std::vector<Picture> mivra52_pictures(const Font&) {
  std::vector<Picture> pictures;
  pictures.push_back(Picture::rgb(0x1100, kFireWidth, kFireHeight, {0, 0, 0}));
  // The fire keeps to the same spots on the frames and the glass; only its filaments change.
  struct Root {
    double x, y, angle, length;
  };
  std::vector<Root> roots;
  Dice place(5200);
  for (int i = 0; i < 7; ++i) {
    const bool from_frame = i % 2 == 0;  // from the lower frame upwards, or from the posts sideways
    const double x = from_frame ? place.uniform(80, kFireWidth - 80) : (i % 4 == 1 ? 8.0 : kFireWidth - 8.0);
    const double y = from_frame ? kFireHeight - 6.0 : place.uniform(60, kFireHeight - 60);
    const double angle = from_frame ? -kPi / 2 : (x < kFireWidth / 2 ? 0.0 : kPi);
    roots.push_back({x, y, angle, place.uniform(140, 300)});
  }
  const auto palette = discharge_palette();
  for (int frame = 0; frame < 8; ++frame) {
    Picture p = Picture::indexed(0x1200 + frame, kFireWidth, kFireHeight, palette);
    Dice dice(5300 + frame);
    for (const Root& root : roots)
      jagged(p, dice, kFilament, root.x, root.y, root.angle + dice.uniform(-0.4, 0.4),
             root.length * dice.uniform(0.7, 1.2));
    pictures.push_back(std::move(p));
  }
  return pictures;
}

// ---------------------------------------------------------------------------------------------
// The crew's small panels: a grey face with a bevelled edge, labelled push buttons and dark
// display windows, and a lit copy with warm labels for night.

struct Button {
  int x, y, w, h;  // the mouse area the button fills
  const char* label;
};

struct PanelColours {
  Rgb face, label;
};
PanelColours panel_colours(bool lit) {
  return lit ? PanelColours{{60, 56, 52}, {255, 178, 92}} : PanelColours{{52, 54, 58}, {196, 200, 206}};
}

Picture panel_face(int resource, int width, int height, bool lit) {
  Picture p = Picture::rgb(resource, width, height, panel_colours(lit).face);
  for (int x = 0; x < width; ++x) {
    p.blend(x, 0, {96, 98, 104}, 1);
    p.blend(x, height - 1, {26, 27, 30}, 1);
  }
  for (int y = 0; y < height; ++y) {
    p.blend(0, y, {96, 98, 104}, 1);
    p.blend(width - 1, y, {26, 27, 30}, 1);
  }
  return p;
}

// A push button filling its mouse area, its label above it.
void push_button(Picture& p, const Font& font, const Button& b, Rgb label) {
  fill_rounded(p, b.x, b.y, b.w, b.h, 7, Rgb{22, 23, 26});
  fill_rounded(p, b.x + 1.5, b.y + 1.5, b.w - 3, b.h - 3, 5.5, [](double t) {
    return mix(Rgb{122, 125, 132}, Rgb{70, 72, 78}, t);
  });
  fill_rounded(p, b.x + 4, b.y + 4, b.w - 8, b.h - 8, 4, [](double t) {
    return mix(Rgb{92, 95, 102}, Rgb{80, 82, 88}, t);
  });
  font.draw_centred(p, b.label, 8, b.x + b.w / 2.0, b.y - 10, label);
}

// A dark display window in a light frame.
void display_frame(Picture& p, double x, double y, double w, double h) {
  fill_rounded(p, x, y, w, h, 5, Rgb{98, 100, 106});
  fill_rounded(p, x + 1, y + 1, w - 2, h - 2, 4, Rgb{14, 16, 18});
}

// mivra13: the ground operations panel, unlit and lit.

constexpr int kPanelWidth = 194, kPanelHeight = 335;

constexpr Button kButtons[] = {
    {28, 71, 39, 36, "START"},     {121, 71, 40, 37, "PAUSE"},   {28, 130, 37, 31, "START P/B"},
    {121, 134, 38, 29, "FAST FWD"}, {12, 200, 35, 33, "EXIT"},   {76, 199, 38, 35, "CARGO1"},
    {145, 202, 36, 32, "CARGO2"},  {38, 274, 42, 31, "LOADSHEET"}, {122, 269, 39, 37, "CALL FUEL"},
};

Picture panel(int resource, const Font& font, bool lit) {
  const auto [face, label] = panel_colours(lit);
  Picture p = panel_face(resource, kPanelWidth, kPanelHeight, lit);

  // The display strip: the simulator prints the minutes left at (75, 21).
  display_frame(p, 4, 4, 186, 46);
  font.draw(p, "TIME", 8, 10, 17, label);
  font.draw(p, "REMAINING", 8, 10, 29, label);

  // Section rules, broken by their titles.
  auto rule = [&](int y, const char* title) {
    const double w = font.width(title, 7);
    const double c = kPanelWidth / 2.0;
    for (int x = 8; x < kPanelWidth - 8; ++x)
      if (x < c - w / 2 - 5 || x > c + w / 2 + 5) {
        p.blend(x, y, {30, 31, 34}, 1);
        p.blend(x, y + 1, {84, 86, 92}, 1);
      }
    font.draw_centred(p, title, 7, c, y - 3, mix(label, face, 0.25));
  };
  rule(174, "DOORS");
  rule(246, "SERVICES");

  for (const Button& b : kButtons) push_button(p, font, b, label);

  // Screws in the lower corners.
  for (const double x : {9.0, kPanelWidth - 9.0}) {
    fill_rounded(p, x - 3.5, kPanelHeight - 12.5, 7, 7, 3.5, Rgb{104, 106, 112});
    for (int d = -2; d <= 2; ++d) p.blend(int(x) + d, kPanelHeight - 9 - d, {40, 41, 44}, 0.8);
  }
  return p;
}

std::vector<Picture> mivra13_pictures(const Font& font) {
  // The icon over the panel has two pictures: the lit panel, and nothing (all transparent).
  return {panel(0x100, font, false), panel(0x101, font, true),
          Picture::rgb(0x102, kPanelWidth, kPanelHeight, {0, 0, 0})};
}

// The first officer's dialogue and the two ground crews: a title, buttons and, for the
// pushback crew, three display windows the simulator prints the settings into.
struct Display {
  int x, y, w, h;  // the frame, over the setting's mouse area; its label stands left of it
  const char* label;
};

struct SmallPanel {
  int width, height;
  const char* title;
  std::vector<Button> buttons;
  std::vector<Display> displays;
};

Picture small_panel(int resource, const Font& font, const SmallPanel& layout, bool lit) {
  const Rgb label = panel_colours(lit).label;
  Picture p = panel_face(resource, layout.width, layout.height, lit);
  font.draw_centred(p, layout.title, 8, layout.width / 2.0, 4, label);
  for (const Button& b : layout.buttons) push_button(p, font, b, label);
  for (const Display& d : layout.displays) {
    display_frame(p, d.x, d.y, d.w, d.h);
    font.draw(p, d.label, 7, 8, d.y + d.h / 2.0 - 4, label);
  }
  return p;
}

std::vector<Picture> small_panel_pictures(const Font& font, const SmallPanel& layout) {
  return {small_panel(0x100, font, layout, false), small_panel(0x101, font, layout, true),
          Picture::rgb(0x102, layout.width, layout.height, {0, 0, 0})};
}

std::vector<Picture> mivra42_pictures(const Font& font) {
  return small_panel_pictures(font, {220, 100, "FO DIALOGUE", {{54, 29, 38, 36, "YES"}, {124, 32, 38, 33, "STANDBY"}}, {}});
}

std::vector<Picture> mivra20_pictures(const Font& font) {
  // The displays print at (96, 129), (96, 166) and (96, 205); the frames fill the mouse areas.
  return small_panel_pictures(font, {194,
                                     257,
                                     "START CREW (P/BACK)",
                                     {{34, 54, 42, 37, "GO AHEAD"}, {115, 53, 42, 35, "STANDBY"}},
                                     {{84, 124, 92, 25, "DIST"}, {85, 161, 90, 27, "TAIL"}, {87, 199, 89, 26, "ANGLE"}}});
}

std::vector<Picture> mivra21_pictures(const Font& font) {
  return small_panel_pictures(font, {220,
                                     100,
                                     "START CREW (NO P/B)",
                                     {{26, 35, 43, 34, "GO AHEAD"}, {90, 35, 43, 34, "DISCONNECT"}, {156, 33, 37, 36, "STANDBY"}},
                                     {}});
}

// ---------------------------------------------------------------------------------------------
// The first officer's small windows: a title bar (the window's close area where it has one) and
// its buttons; the simulator prints the changing labels, the picture carries the fixed ones.
// Each background is 0x1100 unless the window names its own; the windows with a lit copy add it
// as 0x1200 unless they name another.

struct CrewWindow {
  int width, height;
  const char* title;
  Button title_bar;  // the close area, or a bar at the top when the window has none
  std::vector<Button> buttons;  // an empty label: the simulator prints it
  bool lit_copy;
  int resource = 0x1100, lit_resource = 0x1200;
};

// A light upper and left edge, a dark lower and right one.
void bevel(Picture& p) {
  for (int x = 0; x < p.width; ++x) {
    p.blend(x, 0, {96, 98, 104}, 1);
    p.blend(x, p.height - 1, {26, 27, 30}, 1);
  }
  for (int y = 0; y < p.height; ++y) {
    p.blend(0, y, {96, 98, 104}, 1);
    p.blend(p.width - 1, y, {26, 27, 30}, 1);
  }
}

Picture crew_window(int resource, const Font& font, const CrewWindow& w, bool lit) {
  const Rgb face = lit ? Rgb{60, 56, 52} : Rgb{52, 54, 58};
  const Rgb label = lit ? Rgb{255, 178, 92} : Rgb{196, 200, 206};
  Picture p = Picture::rgb(resource, w.width, w.height, face);
  bevel(p);
  const Button& t = w.title_bar;
  fill_rounded(p, t.x, t.y, t.w, t.h, 4, Rgb{30, 32, 36});
  font.draw_centred(p, w.title, 9, t.x + t.w / 2.0, t.y + (t.h - 9) / 2.0 + 1, label);
  for (const Button& b : w.buttons) {
    fill_rounded(p, b.x, b.y, b.w, b.h, 6, Rgb{22, 23, 26});
    fill_rounded(p, b.x + 1.5, b.y + 1.5, b.w - 3, b.h - 3, 4.5, [](double t) {
      return mix(Rgb{122, 125, 132}, Rgb{70, 72, 78}, t);
    });
    fill_rounded(p, b.x + 3.5, b.y + 3.5, b.w - 7, b.h - 7, 3, [](double t) {
      return mix(Rgb{92, 95, 102}, Rgb{80, 82, 88}, t);
    });
    if (b.label[0] != '\0') font.draw_centred(p, b.label, 8, b.x + b.w / 2.0, b.y + (b.h - 8) / 2.0, label);
  }
  return p;
}

std::function<std::vector<Picture>(const Font&)> crew_window_set(CrewWindow w) {
  return [w](const Font& font) {
    std::vector<Picture> pictures = {crew_window(w.resource, font, w, false)};
    if (w.lit_copy) pictures.push_back(crew_window(w.lit_resource, font, w, true));
    return pictures;
  };
}

const CrewWindow kMonitoredApproach{
    220, 100, "MONITORED APPROACH", {34, 8, 145, 20, ""}, {{19, 41, 96, 22, ""}, {132, 39, 70, 24, ""}}, false};
const CrewWindow kFirstOfficerTakeoff{
    220, 100, "FIRST OFFICER TAKEOFF", {52, 5, 113, 27, ""}, {{19, 38, 96, 28, ""}, {130, 37, 72, 28, ""}}, false};
const CrewWindow kEtops{450, 140, "ETOPS", {1, 0, 447, 28, ""},
                        {{47, 41, 38, 28, "E1"}, {128, 40, 40, 30, "E2"}, {209, 41, 39, 29, "E3"},
                         {290, 41, 38, 29, "E4"}, {48, 106, 36, 27, "E5"}, {128, 106, 40, 27, "E6"},
                         {210, 104, 39, 30, "E7"}, {289, 105, 39, 28, "E8"}, {370, 106, 41, 29, "E9"}},
                        true};
const CrewWindow kSituation{220, 100, "SITUATION", {4, 4, 212, 18, ""}, {{47, 31, 122, 28, ""}}, true};
const CrewWindow kBirdStrike{220, 100, "BIRD STRIKE", {6, 2, 212, 22, ""}, {{89, 33, 40, 35, "REPORT"}}, true};
const CrewWindow kEndOfFlight{220, 100, "END OF FLIGHT", {4, 4, 212, 18, ""},
                              {{18, 35, 55, 28, "GOOD"}, {79, 35, 55, 26, "SO-SO"}, {144, 35, 56, 27, "BAD"}},
                              true};
const CrewWindow kFirstOfficerCommands{
    450, 300, "FO COMANDS", {4, 0, 446, 27, ""},
    {{41, 38, 37, 27, "OIL CHECK"},  {106, 38, 38, 25, "PACKS ON"}, {172, 35, 38, 29, "CLB THR"},
     {238, 36, 38, 29, "DEL SPDS"},  {306, 37, 36, 26, "S/BELTS"},  {41, 97, 36, 30, "RVSM"},
     {106, 99, 38, 28, "MAN EVENT"}, {172, 98, 38, 28, "EAI"},      {239, 97, 38, 30, "WAI"},
     {305, 99, 38, 28, "ENR WX"},    {41, 164, 37, 26, "WX RADAR"}, {110, 161, 32, 28, "CONTROL"},
     {174, 162, 36, 28, "TURB"},     {239, 164, 39, 25, "SICK PAX"}, {305, 161, 38, 29, "RAW DATA"},
     {371, 162, 38, 28, "TERM"},     {40, 236, 40, 30, "ETOPS"},    {105, 238, 39, 26, "FO T/O"},
     {172, 237, 39, 29, "MON APP"},  {239, 237, 38, 28, "B&D CHECK"}},
    true, 0x1400, 0x1500};
const CrewWindow kEngineerDialog{220, 100, "ENGINEER DIALOG", {4, 4, 212, 18, ""},
                                 {{20, 35, 54, 31, "GREAT"}, {81, 37, 54, 26, "SO-SO"}, {144, 35, 53, 30, "BAD"}},
                                 true, 0x1400, 0x1500};
const CrewWindow kEicasQuestion{220, 100, "FO EICAS", {4, 4, 212, 18, ""},
                                {{57, 32, 38, 34, "EICAS OFF"}, {123, 31, 40, 33, "LEAVE ON"}}, true, 0x1200, 0x1400};

// ---------------------------------------------------------------------------------------------
// Small panels: a dark instrument face with bevelled edges and buttons; their lit overlays glow
// on black where the face's markings are.

constexpr Rgb kFace{52, 54, 58};
constexpr Rgb kGlow{255, 178, 92};

void dark_button(Picture& p, double x, double y, double w, double h) {
  fill_rounded(p, x, y, w, h, 5, Rgb{22, 23, 26});
  fill_rounded(p, x + 1.5, y + 1.5, w - 3, h - 3, 4, [](double t) { return mix(Rgb{84, 86, 92}, Rgb{44, 46, 50}, t); });
}

// The crew menu's buttons, where its mouse areas lie.
constexpr int kMenuButtons[7][4] = {{10, 39, 74, 27}, {15, 72, 69, 24}, {13, 103, 72, 24}, {13, 133, 72, 27},
                                    {14, 168, 68, 23}, {14, 199, 71, 24}, {13, 229, 71, 26}};

std::vector<Picture> mivra12_pictures(const Font& font) {
  Picture face = Picture::rgb(0x1500, 100, 300, kFace);
  bevel(face);
  font.draw_centred(face, "CREW", 9, 50, 14, {196, 200, 206});
  for (const auto& b : kMenuButtons) dark_button(face, b[0], b[1], b[2], b[3]);
  Picture lit = Picture::rgb(0x1600, 100, 300, {0, 0, 0});
  font.draw_centred(lit, "CREW", 9, 50, 14, kGlow);
  for (const auto& b : kMenuButtons) {
    // A thin glowing frame around each button.
    for (int x = b[0]; x < b[0] + b[2]; ++x) {
      lit.blend(x, b[1], kGlow, 0.8);
      lit.blend(x, b[1] + b[3] - 1, kGlow, 0.8);
    }
    for (int y = b[1]; y < b[1] + b[3]; ++y) {
      lit.blend(b[0], y, kGlow, 0.8);
      lit.blend(b[0] + b[2] - 1, y, kGlow, 0.8);
    }
  }
  return {face, lit};
}

std::vector<Picture> mivra25_pictures(const Font& font) {
  auto draw = [&](Picture& p, bool lit) {
    const Rgb label = lit ? kGlow : Rgb{196, 200, 206};
    if (!lit) dark_button(p, 40, 5, 193 - 70, 78);
    font.draw_centred(p, "EVENT", 10, 40 + 61, 30, label);
    font.draw_centred(p, "RECORD", 10, 40 + 61, 46, label);
    // The AUTO L/R selector beside the button.
    if (!lit) fill_rounded(p, 186, 24, 44, 44, 22, Rgb{30, 31, 34});
    font.draw_centred(p, "L", 8, 180, 12, label);
    font.draw_centred(p, "AUTO", 8, 208, 8, label);
    font.draw_centred(p, "R", 8, 236, 12, label);
    for (int y = 28; y < 46; ++y) p.blend(208, y, label, lit ? 0.9 : 1);  // the pointer, at AUTO
  };
  Picture face = Picture::rgb(0x1200, 259, 97, kFace);
  bevel(face);
  draw(face, false);
  Picture lit = Picture::rgb(0x1300, 259, 97, {0, 0, 0});
  draw(lit, true);
  return {face, lit};
}

// CABIN SECURE: the sign dark, and lit.
Picture cabin_sign(int resource, const Font& font, bool lit) {
  Picture p = Picture::rgb(resource, 72, 115, kFace);
  bevel(p);
  fill_rounded(p, 6, 20, 60, 75, 6, lit ? Rgb{72, 190, 96} : Rgb{28, 40, 32});
  const Rgb letters = lit ? Rgb{236, 255, 236} : Rgb{70, 84, 74};
  font.draw_centred(p, "CABIN", 9, 36, 44, letters);
  font.draw_centred(p, "SECURE", 9, 36, 60, letters);
  return p;
}

std::vector<Picture> mivra11_pictures(const Font& font) {
  Picture housing = Picture::rgb(0x100, 72, 115, kFace);
  bevel(housing);
  return {housing, cabin_sign(0x1100, font, false), cabin_sign(0x1101, font, true)};
}

// The scale: L, 0, R and ticks from x 15 to 225, and its knob.
void scale_marks(Picture& p, const Font& font, Rgb colour) {
  for (int i = 0; i <= 14; ++i) {
    const int x = 15 + i * 15;
    const int length = i % 7 == 0 ? 14 : 7;
    for (int y = 50; y < 50 + length; ++y) p.blend(x, y, colour, 1);
  }
  font.draw_centred(p, "L", 12, 22, 6, colour);
  font.draw_centred(p, "0", 12, 125, 6, colour);
  font.draw_centred(p, "R", 12, 228, 6, colour);
}

std::vector<Picture> mivra53_pictures(const Font& font) {
  Picture face = Picture::rgb(0x1700, 250, 74, kFace);
  bevel(face);
  scale_marks(face, font, {196, 200, 206});
  Picture lit = Picture::rgb(0x1800, 250, 74, {0, 0, 0});
  scale_marks(lit, font, kGlow);
  Picture knob = Picture::rgb(0x1900, 69, 74, {0, 0, 0});
  fill_rounded(knob, 22, 18, 25, 38, 6, [](double t) { return mix(Rgb{150, 152, 158}, Rgb{70, 72, 78}, t); });
  for (int y = 20; y < 54; ++y) knob.blend(34, y, {240, 240, 240}, 1);
  return {face, lit, knob};
}

// The autopilot panel's two layers: nothing to see, the aircraft's own panel shows through.
std::vector<Picture> mivra5_pictures(const Font&) { return {Picture::rgb(0x2100, 533, 104, {0, 0, 0})}; }
std::vector<Picture> mivra41_pictures(const Font&) { return {Picture::rgb(0x2400, 836, 146, {0, 0, 0})}; }

// The flight-mode annunciation board: eight dark square buttons, where its mouse areas lie, each
// labelled with its mode; the lit strip is the same board with glowing labels.
std::vector<Picture> mivra38_pictures(const Font& font) {
  struct ModeButton {
    int x, y, w, h;
    const char* label;
  };
  constexpr ModeButton kModes[] = {{5, 8, 25, 27, "VP"},    {34, 10, 23, 25, "VS"},  {61, 11, 21, 21, "V"},
                                   {88, 8, 21, 25, "LC"},   {118, 15, 19, 18, "AH"}, {142, 13, 23, 19, "AC"},
                                   {170, 12, 19, 19, "S"},  {198, 14, 19, 18, "I"}};
  auto board = [&](int resource, bool lit) {
    Picture p = Picture::rgb(resource, 228, 55, kFace);
    bevel(p);
    for (const ModeButton& b : kModes) {
      const double side = std::max(b.w, b.h);
      const double x = b.x + (b.w - side) / 2, y = b.y + (b.h - side) / 2;
      dark_button(p, x, y, side, side);
      font.draw_centred(p, b.label, 8, x + side / 2, y + side / 2 - 4, lit ? kGlow : Rgb{196, 200, 206});
    }
    return p;
  };
  return {board(0x1800, false), board(0x2000, true)};
}

// ---------------------------------------------------------------------------------------------
// Paper forms: printed in one ink on paper; the lit copy is the same form under the cockpit's
// flood light. The handwriting and the flight's figures are the gauges' text, beside the labels.

struct Label {
  int x, y;  // the blank's place: the label is printed to its left, or above it near the edge
  const char* text;
};

struct FormLook {
  int resource, width, height, bits;
  const char* title;
  std::vector<Label> labels;
  std::vector<int> rules;  // y of full-width printed lines
  std::vector<Label> entries = {};  // filled in already on a complete form
};

constexpr Rgb kInk{28, 34, 62};
constexpr Rgb kPaper{238, 236, 226}, kPaperLit{255, 236, 196};

// An 8-bit copy of a form printed in one ink: the palette runs from the ink to the paper.
Picture one_ink(const Picture& rgb, Rgb paper) {
  std::array<Rgb, 256> palette{};
  for (int i = 0; i < 256; ++i) palette[i] = mix(kInk, paper, i / 255.0);
  Picture p = Picture::indexed(rgb.resource, rgb.width, rgb.height, palette);
  const double span = std::max(1, int(paper.r) + paper.g + paper.b - kInk.r - kInk.g - kInk.b);
  for (std::size_t i = 0; i < p.pixels.size(); ++i) {
    const u8* c = &rgb.pixels[i * 3];
    const double t = (c[0] + c[1] + c[2] - kInk.r - kInk.g - kInk.b) / span;
    p.pixels[i] = u8(std::clamp<long>(std::lround(t * 255), 0, 255));
  }
  return p;
}

Picture paper_form(const FormLook& look, const Font& font, bool lit) {
  const Rgb paper = lit ? kPaperLit : kPaper;
  Picture p = Picture::rgb(look.resource + (lit ? 1 : 0), look.width, look.height, paper);
  for (int x = 2; x < look.width - 2; ++x)
    for (const int y : {2, look.height - 3}) p.blend(x, y, kInk, 1);
  for (int y = 2; y < look.height - 2; ++y)
    for (const int x : {2, look.width - 3}) p.blend(x, y, kInk, 1);
  // The title top right: the date blanks of some forms take the top left corner.
  font.draw(p, look.title, 13, look.width - font.width(look.title, 13) - 8, 6, kInk);
  for (const int y : look.rules)
    for (int x = 6; x < look.width - 6; ++x) p.blend(x, y, kInk, 0.8);
  for (const Label& l : look.labels) {
    const double w = font.width(l.text, 8);
    if (l.x - w - 4 >= 4) {
      font.draw(p, l.text, 8, l.x - w - 4, l.y + 6, kInk);
    } else {
      font.draw(p, l.text, 8, l.x, l.y - 9, kInk);
    }
    for (int x = l.x; x < std::min(l.x + 60, look.width - 4); ++x) p.blend(x, l.y + 18, kInk, 0.5);
  }
  for (const Label& e : look.entries) font.draw(p, e.text, 10, e.x, e.y + 4, kInk);
  return look.bits == 8 ? one_ink(p, paper) : p;
}

std::vector<Picture> form_pictures(const FormLook& look, const Font& font, int lit_resource) {
  std::vector<Picture> pictures{paper_form(look, font, false)};
  if (lit_resource != 0) {
    Picture lit = paper_form(look, font, true);
    lit.resource = lit_resource;
    pictures.push_back(std::move(lit));
  }
  return pictures;
}

const FormLook kReceipt{0x1300, 367, 509, 8, "AVIATION FUEL DELIVERY RECEIPT",
                        {{270, 78, "AIRLINE"}, {270, 122, "FLIGHT NO"}, {270, 144, "AIRCRAFT TYPE"},
                         {270, 169, "REGISTRATION"}, {270, 187, "GRADE"}, {270, 210, "DESTINATION"},
                         {270, 233, "SERVICE"}, {270, 255, "VEHICLE NO"}, {271, 279, "TIME OF ARRIVAL"},
                         {270, 299, "FUELLING START"}, {270, 320, "FUELLING FINISH"}, {270, 343, "METER FINISH"},
                         {270, 365, "METER START"}, {270, 390, "QUANTITY (LITRES)"}, {56, 366, "OPERATOR"},
                         {69, 460, "OP."}, {254, 461, "CAPT."}},
                        {40, 160, 420, 450}};
const FormLook kLoadDistribution{0x1100, 446, 314, 24, "LOAD DISTRIBUTION",
                                 {{45, 38, "FLT"}, {117, 37, "FROM"}, {254, 36, "TO"}, {275, 262, "DATE"},
                                  {277, 246, "PRINT"}, {363, 244, "SIGNED"}},
                                 {60, 100, 140, 180, 220, 290}};
const FormLook kPerformance{0x1300, 653, 898, 8, "TAKEOFF PERFORMANCE",
                            {{424, 64, "DATE"}, {502, 62, "TEMP"}, {425, 80, "FLT NO"}, {502, 81, "QNH"},
                             {171, 379, "V1"}, {226, 379, "VR"}, {279, 379, "V2"}},
                            {110, 200, 300, 360, 420, 520, 640, 760}};
const FormLook kLoadsheet{0x1200, 561, 821, 8, "LOADSHEET",
                          {{35, 51, "FROM"}, {82, 51, "TO"}, {140, 51, "FLIGHT"}, {372, 53, "DATE"},
                           {214, 132, "TRAFFIC LOAD"}, {212, 155, "ZERO FUEL WEIGHT"}, {212, 170, "TAKE OFF FUEL"},
                           {106, 307, "MACTOW"}, {106, 327, "STAB TRIM"}},
                          {80, 120, 200, 290, 360, 500, 650}};

std::vector<Picture> mivra18_pictures(const Font& font) { return form_pictures(kReceipt, font, 0x1400); }
std::vector<Picture> mivra28_pictures(const Font& font) { return form_pictures(kLoadDistribution, font, 0); }
std::vector<Picture> mivra19_pictures(const Font& font) { return form_pictures(kLoadDistribution, font, 0x1200); }
std::vector<Picture> mivra16_pictures(const Font& font) { return form_pictures(kPerformance, font, 0x1500); }
std::vector<Picture> mivra15_pictures(const Font& font) { return form_pictures(kLoadsheet, font, 0x1300); }

// The fuel service record comes complete: its entries are printed on it.
std::vector<Picture> mivra27_pictures(const Font& font) {
  const FormLook look{0x1100, 200, 308, 8, "FUEL SERVICE",
                      {{100, 50, "FUEL"}, {100, 80, "OIL ENG 1"}, {100, 110, "OIL ENG 2"}, {100, 140, "HYD"},
                       {100, 170, "WATER"}, {100, 240, "ENGINEER"}},
                      {36, 200, 280},
                      {{104, 50, "52000 LB"}, {104, 80, "2 QT"}, {104, 110, "2 QT"}, {104, 140, "FULL"},
                       {104, 170, "FULL"}, {104, 240, "D.K."}}};
  return {paper_form(look, font, false)};
}

// ---------------------------------------------------------------------------------------------
// mivra17: the departure briefing page, unlit and lit. The briefing lines on the left are
// buttons labelled inside, under their mouse areas; the values print in orange into the display
// windows on the right.

constexpr int kPageWidth = 192, kPageHeight = 480;

struct PageLine {
  int label_x, label_y, label_w, label_h;  // the line's button, or a caption where w is 0
  const char* label;
  int value_y;                             // the value window's top
};

constexpr PageLine kPageLines[] = {
    {2, 39, 63, 25, "FLAPS", 42},        {4, 74, 65, 22, "SPEEDS", 75},     {8, 110, 65, 22, "RUNWAY", 108},
    {5, 144, 67, 24, "DEPARTURE", 144},  {8, 180, 60, 22, "PACKS", 182},     {7, 214, 67, 25, "ANTI-ICE", 215},
    {6, 250, 70, 25, "EMER RTN", 252},   {5, 290, 66, 24, "RTO", 293},       {6, 342, 0, 0, "PUSHBACK", 339},
    {6, 378, 0, 0, "MANUAL FLT", 371},   {6, 452, 0, 0, "PHASE", 447},
};

Picture departure_page(int resource, const Font& font, bool lit) {
  const Rgb label = panel_colours(lit).label;
  Picture p = panel_face(resource, kPageWidth, kPageHeight, lit);

  // The title strip, which closes the page.
  display_frame(p, 2, 2, kPageWidth - 4, 27);
  font.draw_centred(p, "DEPARTURE BRIEFING", 10, kPageWidth / 2.0, 11, label);

  for (const PageLine& l : kPageLines) {
    if (l.label_w > 0) {
      const bool rto = std::string(l.label) == "RTO";  // the red one
      fill_rounded(p, l.label_x, l.label_y, l.label_w, l.label_h, 5, Rgb{22, 23, 26});
      fill_rounded(p, l.label_x + 1.5, l.label_y + 1.5, l.label_w - 3, l.label_h - 3, 4, [rto](double t) {
        return rto ? mix(Rgb{150, 60, 52}, Rgb{104, 40, 36}, t) : mix(Rgb{122, 125, 132}, Rgb{70, 72, 78}, t);
      });
      font.draw_centred(p, l.label, 8, l.label_x + l.label_w / 2.0, l.label_y + l.label_h / 2.0 - 4, label);
    } else {
      font.draw(p, l.label, 8, l.label_x, l.label_y, label);
    }
    display_frame(p, 80, l.value_y, 90, 24);
  }
  return p;
}

std::vector<Picture> mivra17_pictures(const Font& font) {
  // The overlay shows the lit page over the unlit one.
  return {departure_page(0x100, font, false), departure_page(0x101, font, true)};
}

// ---------------------------------------------------------------------------------------------
// mivra26: the approach briefing page, unlit and lit, the size of its panel window. The briefing
// lines on the left are buttons under their mouse areas; the values print into the display
// windows on the right; the phase and the repair strip sit below.

constexpr int kApproachPageWidth = 350, kApproachPageHeight = 370;

struct ApproachLine {
  int x, y, w, h;  // the line's button, or a caption where w is 0
  const char* label;
  int value_x, value_y, value_w, value_h;  // the value window
};

constexpr ApproachLine kApproachLines[] = {
    {0, 44, 64, 21, "ARRIVAL", 71, 43, 88, 25},     {2, 80, 62, 22, "APPROACH", 70, 79, 90, 26},
    {0, 123, 65, 18, "RUNWAY", 70, 118, 90, 26},    {2, 159, 66, 21, "AUTOBRAKE", 71, 157, 88, 27},
    {4, 226, 0, 0, "TYPE", 70, 220, 91, 25},        {4, 256, 0, 0, "MINIMUMS", 70, 246, 90, 25},
    {4, 288, 0, 0, "PHASE", 70, 280, 90, 24},
};

Picture approach_page(int resource, const Font& font, bool lit) {
  const Rgb label = panel_colours(lit).label;
  Picture p = panel_face(resource, kApproachPageWidth, kApproachPageHeight, lit);
  display_frame(p, 2, 2, 189, 30);
  font.draw_centred(p, "APPROACH BRIEFING", 10, 96, 12, label);
  for (const ApproachLine& l : kApproachLines) {
    if (l.w > 0) {
      fill_rounded(p, l.x, l.y, l.w, l.h, 5, Rgb{22, 23, 26});
      fill_rounded(p, l.x + 1.5, l.y + 1.5, l.w - 3, l.h - 3, 4,
                   [](double t) { return mix(Rgb{122, 125, 132}, Rgb{70, 72, 78}, t); });
      font.draw_centred(p, l.label, 8, l.x + l.w / 2.0, l.y + l.h / 2.0 - 4, label);
    } else {
      font.draw(p, l.label, 8, l.x, l.y, label);
    }
    display_frame(p, l.value_x, l.value_y, l.value_w, l.value_h);
  }
  // The strip where a cracked window is repaired.
  display_frame(p, 40, 309, 124, 20);
  return p;
}

std::vector<Picture> mivra26_pictures(const Font& font) {
  return {approach_page(0x100, font, false), approach_page(0x101, font, true)};
}

// ---------------------------------------------------------------------------------------------
// The cabin's windows: the dialogue pages, the public address page and the oxygen mask panel.
// Each face carries its title and the labels of its buttons where the buttons' mouse areas lie;
// its lit copy is the same face under the night lighting.

struct Mark {
  enum Kind { Key, Display, Caption } kind;
  int x, y, w, h;  // the mouse area the mark fills; a caption's box is where its text goes
  const char* text;
};

struct Face {
  int width, height;
  std::vector<Mark> marks;
};

// The keys' faces by day and at night.
struct KeyColours {
  Rgb top, bottom;
};
KeyColours key_colours(bool lit) {
  return lit ? KeyColours{{118, 104, 90}, {72, 64, 56}} : KeyColours{{128, 134, 144}, {78, 82, 90}};
}

// Splits a label into its words, one a line.
std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t space = text.find(' ', start);
    lines.push_back(text.substr(start, space == std::string::npos ? std::string::npos : space - start));
    if (space == std::string::npos) break;
    start = space + 1;
  }
  return lines;
}

// The label in the box as large as fits, on one line or one word a line.
void label_in_box(Picture& p, const Font& font, const std::string& text, double x, double y, double w, double h,
                  Rgb colour) {
  for (double size = 11; size >= 5; size -= 0.5) {
    for (const bool split : {false, true}) {
      const std::vector<std::string> lines = split ? words(text) : std::vector<std::string>{text};
      const double line_height = size * 0.95;
      bool fits = line_height * double(lines.size()) <= h - 4;
      for (const std::string& line : lines) fits = fits && font.width(line, size) <= w - 4;
      if (!fits) continue;
      double top = y + (h - line_height * double(lines.size())) / 2 + size * 0.1;
      for (const std::string& line : lines) {
        font.draw_centred(p, line, size, x + w / 2, top, colour);
        top += line_height;
      }
      return;
    }
  }
  font.draw_centred(p, text, 5, x + w / 2, y + 2, colour);
}

Picture cabin_face(int resource, const Face& face, const Font& font, bool lit) {
  const auto [colour, label] = panel_colours(lit);
  const KeyColours key = key_colours(lit);
  Picture p = panel_face(resource, face.width, face.height, lit);
  for (const Mark& m : face.marks) {
    switch (m.kind) {
      case Mark::Key:
        fill_rounded(p, m.x, m.y, m.w, m.h, 5, mix(colour, {1, 1, 1}, 0.6));
        fill_rounded(p, m.x + 1.5, m.y + 1.5, m.w - 3, m.h - 3, 4, [&](double t) { return mix(key.top, key.bottom, t); });
        label_in_box(p, font, m.text, m.x + 1, m.y + 1, m.w - 2, m.h - 2, label);
        break;
      case Mark::Display:
        display_frame(p, m.x, m.y, m.w, m.h);
        if (*m.text) font.draw(p, m.text, 7, m.x - font.width(m.text, 7) - 4, m.y + m.h / 2.0 - 3, label);
        break;
      case Mark::Caption:
        label_in_box(p, font, m.text, m.x, m.y, m.w, m.h, label);
        break;
    }
  }
  return p;
}

std::vector<Picture> face_and_lit(int face_resource, int lit_resource, const Face& face, const Font& font) {
  return {cabin_face(face_resource, face, font, false), cabin_face(lit_resource, face, font, true)};
}

constexpr int kDialogueWidth = 220, kDialogueHeight = 100;

std::vector<Picture> mivra29_pictures(const Font& font) {
  const Face face{kDialogueWidth, kDialogueHeight,
                  {{Mark::Caption, 2, 4, 216, 22, "FA DIALOG"},
                   {Mark::Key, 11, 34, 58, 32, "TAXI NRM"},
                   {Mark::Key, 77, 37, 60, 28, "TAXI SHRT"},
                   {Mark::Key, 150, 38, 54, 25, "STANDBY"}}};
  return face_and_lit(0x1200, 0x1300, face, font);
}

std::vector<Picture> mivra34_pictures(const Font& font) {
  const Face face{kDialogueWidth, kDialogueHeight,
                  {{Mark::Caption, 2, 4, 216, 22, "FA DIALOGUE"},
                   {Mark::Key, 53, 31, 39, 36, "OKAY"},
                   {Mark::Key, 123, 33, 38, 32, "STANDBY"}}};
  return face_and_lit(0x1200, 0x1300, face, font);
}

std::vector<Picture> mivra35_pictures(const Font& font) {
  const Face face{kDialogueWidth, kDialogueHeight,
                  {{Mark::Caption, 10, 6, 110, 14, "JETSET TRAFFIC"},
                   {Mark::Caption, 128, 6, 80, 14, "JETSET LINE"},
                   {Mark::Key, 20, 24, 25, 24, "CRW MLS"},
                   {Mark::Key, 54, 22, 30, 25, "CUPS"},
                   {Mark::Key, 92, 27, 28, 22, "PILL"},
                   {Mark::Key, 19, 59, 27, 26, "MLS"},
                   {Mark::Key, 57, 59, 29, 25, "BLKTS"},
                   {Mark::Key, 137, 26, 23, 19, "SEAT BTM"},
                   {Mark::Key, 172, 26, 26, 19, "SEAT BACK"},
                   {Mark::Key, 138, 60, 30, 28, "IFE"}}};
  return face_and_lit(0x1100, 0x1300, face, font);
}

std::vector<Picture> mivra36_pictures(const Font& font) {
  // The simulator prints ANSWER into the display.
  const Face face{kDialogueWidth, kDialogueHeight,
                  {{Mark::Display, 51, 10, 117, 24, ""},
                   {Mark::Key, 53, 44, 38, 37, "TURB"},
                   {Mark::Key, 123, 44, 41, 36, "DEP"}}};
  return face_and_lit(0x1200, 0x1400, face, font);
}

std::vector<Picture> mivra30_pictures(const Font& font) {
  const Face face{kDialogueWidth, kDialogueHeight,
                  {{Mark::Caption, 1, 2, 217, 19, "FA DIALOGUE"},
                   {Mark::Key, 19, 26, 31, 20, "CRZ"},
                   {Mark::Key, 55, 26, 32, 20, "SPCL REQ"},
                   {Mark::Key, 95, 26, 30, 20, "NO DSRB"},
                   {Mark::Key, 135, 24, 28, 22, "TOD"},
                   {Mark::Key, 172, 20, 29, 26, "ARR EARLY"},
                   {Mark::Key, 18, 59, 30, 20, "ARR LATE"},
                   {Mark::Key, 55, 56, 30, 25, "HOLD"},
                   {Mark::Key, 93, 56, 32, 24, "DRINK"},
                   {Mark::Key, 133, 58, 29, 21, "FOOD"},
                   {Mark::Key, 172, 54, 31, 27, "DVRT"}}};
  return face_and_lit(0x1300, 0x1400, face, font);
}

std::vector<Picture> mivra22_pictures(const Font& font) {
  // The simulator prints the number, city, ride and time into the four displays.
  const Face face{350, 370,
                  {{Mark::Caption, 1, 0, 346, 26, "PUBLIC ADDRESS PAGE"},
                   {Mark::Key, 39, 32, 31, 28, "WELCOME"},
                   {Mark::Key, 118, 29, 34, 29, "DEP DELAY"},
                   {Mark::Key, 198, 30, 35, 30, "RAMP HOLD"},
                   {Mark::Key, 277, 31, 34, 28, "GATE RTRN"},
                   {Mark::Key, 39, 93, 29, 29, "T/O SEQ"},
                   {Mark::Display, 128, 99, 38, 22, ""},
                   {Mark::Key, 200, 86, 32, 31, "RTO"},
                   {Mark::Key, 280, 86, 30, 33, "RTO CONT"},
                   {Mark::Key, 36, 168, 34, 29, "CRZ MSG"},
                   {Mark::Display, 197, 145, 90, 21, "CITY"},
                   {Mark::Display, 198, 173, 89, 20, "RIDE"},
                   {Mark::Display, 197, 200, 88, 22, "TIME"},
                   {Mark::Key, 21, 236, 31, 28, "TOD"},
                   {Mark::Key, 73, 235, 33, 29, "MAP"},
                   {Mark::Key, 129, 234, 30, 28, "NO SMOKE LAV"},
                   {Mark::Key, 184, 236, 30, 25, "TURB"},
                   {Mark::Key, 36, 310, 34, 28, "DIVERT (WX)"},
                   {Mark::Key, 118, 310, 34, 30, "DIVERT (MECH)"},
                   {Mark::Key, 199, 313, 31, 29, "DIVERT (SICK)"},
                   {Mark::Key, 278, 313, 32, 27, "DIVERT (AR)"}}};
  return face_and_lit(0x1600, 0x1700, face, font);
}

// The oxygen flow indicator: dark, or the yellow cross while oxygen flows; by day and by night.
Picture flow_indicator(int resource, bool flowing, bool lit, const Font& font) {
  constexpr int w = 129, h = 68;
  const auto [colour, label] = panel_colours(lit);
  Picture p = Picture::rgb(resource, w, h, colour);
  fill_rounded(p, 4, 4, w - 8, h - 8, 6, mix(colour, {1, 1, 1}, 0.6));
  font.draw(p, "FLOW", 8, 10, 10, label);
  const double cx = 84, cy = h / 2.0, r = 24;
  fill_rounded(p, cx - r, cy - r, 2 * r, 2 * r, r, Rgb{8, 8, 10});
  if (flowing) {
    const Rgb yellow = lit ? Rgb{232, 190, 40} : Rgb{255, 214, 0};
    const double arm = r * 0.62, half = 3;
    for (int y = int(cy - r); y <= int(cy + r); ++y)
      for (int x = int(cx - r); x <= int(cx + r); ++x) {
        const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
        // Distance to either diagonal of the cross, within the arms' length.
        const double d1 = std::abs(dx - dy) / std::sqrt(2.0), d2 = std::abs(dx + dy) / std::sqrt(2.0);
        const double along = std::max(std::abs(dx), std::abs(dy));
        if (along <= arm) p.blend(x, y, yellow, std::clamp(half + 0.5 - std::min(d1, d2), 0.0, 1.0));
      }
  }
  return p;
}

std::vector<Picture> mivra23_pictures(const Font& font) {
  const Face face{412, 323,
                  {{Mark::Caption, 2, 2, 280, 35, "OXYGEN MASK"},
                   {Mark::Key, 50, 84, 79, 80, "RESET TEST"},
                   {Mark::Display, 140, 60, 120, 150, ""},
                   {Mark::Key, 180, 225, 57, 69, "PRESS"},
                   {Mark::Key, 120, 267, 41, 36, "WARN"}}};
  std::vector<Picture> pictures = face_and_lit(0x2400, 0x2500, face, font);
  for (int i = 0; i < 4; ++i) pictures.push_back(flow_indicator(0x2100 + i, i % 2 == 1, i >= 2, font));
  return pictures;
}


// ---------------------------------------------------------------------------------------------
// The Start Center (hangar.exe): the side banner, the 79 x 50 picture buttons and the icon.

constexpr Rgb kHangarBlue{18, 52, 104};

// The banner along the window's left edge: a night sky over a runway's lights.
Picture hangar_banner(int resource, const Font& font) {
  constexpr int w = 120, h = 600;
  Picture p = Picture::rgb(resource, w, h, kHangarBlue);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.blend(x, y, Rgb{4, 10, 28}, 1.0 - double(y) / h);
  Dice dice(767);
  for (int i = 0; i < 90; ++i) {
    const int x = dice.between(0, w - 1), y = dice.between(0, h / 2);
    p.blend(x, y, Rgb{255, 255, 255}, dice.uniform(0.3, 1.0));
  }
  for (int i = 0; i < 12; ++i) {  // runway edge lights, converging towards the horizon
    const double t = i / 11.0, y = 380 + 200 * t * t, spread = 8 + 44 * t * t;
    fill_rounded(p, w / 2.0 - spread - 2, y, 4, 4, 2, Rgb{255, 214, 120});
    fill_rounded(p, w / 2.0 + spread - 2, y, 4, 4, 2, Rgb{255, 214, 120});
  }
  font.draw_centred(p, "TALVORN", 18, w / 2.0, 40, Rgb{236, 240, 248});
  font.draw_centred(p, "START CENTER", 11, w / 2.0, 66, Rgb{170, 190, 220});
  return p;
}

// A picture button: a rounded key with a symbol's word on it.
Picture hangar_button(int resource, const Font& font, const std::string& word, Rgb accent) {
  constexpr int w = 79, h = 50;
  Picture p = Picture::rgb(resource, w, h, Rgb{255, 255, 255});
  fill_rounded(p, 1, 1, w - 2, h - 2, 7, [accent](double t) { return mix(accent, Rgb{8, 16, 40}, 0.6 * t); });
  fill_rounded(p, 5, 5, w - 10, 4, 2, mix(accent, Rgb{255, 255, 255}, 0.5));
  font.draw_centred(p, word, 12, w / 2.0, 20, Rgb{255, 255, 255});
  return p;
}

std::vector<Picture> hangar_pictures(const Font& font) {
  return {hangar_banner(10, font),
          hangar_button(11, font, "PANEL", Rgb{40, 92, 170}),
          hangar_button(12, font, "SOUND", Rgb{34, 128, 88}),
          hangar_button(13, font, "MANUAL", Rgb{120, 84, 160}),
          hangar_button(14, font, "PRINT", Rgb{170, 104, 36})};
}

// The program's icon: a white "T" on the banner's blue.
Picture hangar_icon(int resource, const Font& font) {
  Picture p = Picture::rgb(resource, 32, 32, Rgb{255, 255, 255});
  fill_rounded(p, 0, 0, 32, 32, 6, kHangarBlue);
  font.draw_centred(p, "T", 24, 16, 4, Rgb{255, 255, 255});
  return p;
}

// A Windows icon file of one 24-bit picture: the bitmap at double height (colour, then an
// all-opaque mask).
std::vector<u8> encode_ico(const Picture& picture) {
  std::vector<u8> bmp = encode_bmp(picture);
  std::vector<u8> image(bmp.begin() + 14, bmp.end());  // the bitmap without its file header
  auto put32 = [](std::vector<u8>& v, std::size_t at, std::uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + i] = u8(x >> (8 * i));
  };
  put32(image, 8, std::uint32_t(picture.height * 2));
  put32(image, 20, 0);  // image size: may be 0 for uncompressed bitmaps
  const std::size_t mask_row = ((std::size_t(picture.width) + 31) / 32) * 4;
  image.resize(image.size() + mask_row * picture.height, 0);
  std::vector<u8> ico(6 + 16, 0);
  ico[2] = 1;  // type: icon
  ico[4] = 1;  // one image
  ico[6] = u8(picture.width);
  ico[7] = u8(picture.height);
  ico[10] = 1;   // planes
  ico[12] = 24;  // bits per pixel
  put32(ico, 14, std::uint32_t(image.size()));
  put32(ico, 18, 22);
  ico.insert(ico.end(), image.begin(), image.end());
  return ico;
}

const std::map<std::string, std::function<std::vector<Picture>(const Font&)>> kSets = {
    {"mivra1", mivra1_pictures},
    {"mivra13", mivra13_pictures},
    {"mivra17", mivra17_pictures},
    {"mivra26", mivra26_pictures},
    {"mivra20", mivra20_pictures},
    {"mivra21", mivra21_pictures},
    {"mivra42", mivra42_pictures},
    {"mivra52", mivra52_pictures},
    {"mivra32", crew_window_set(kFirstOfficerTakeoff)},
    {"mivra33", crew_window_set(kMonitoredApproach)},
    {"mivra37", crew_window_set(kEtops)},
    {"mivra39", crew_window_set(kSituation)},
    {"mivra40", crew_window_set(kEndOfFlight)},
    {"mivra43", crew_window_set(kBirdStrike)},
    {"mivra24", crew_window_set(kFirstOfficerCommands)},
    {"mivra14", crew_window_set(kEngineerDialog)},
    {"mivra31", crew_window_set(kEicasQuestion)},
    {"mivra11", mivra11_pictures},
    {"mivra12", mivra12_pictures},
    {"mivra15", mivra15_pictures},
    {"mivra16", mivra16_pictures},
    {"mivra18", mivra18_pictures},
    {"mivra19", mivra19_pictures},
    {"mivra25", mivra25_pictures},
    {"mivra27", mivra27_pictures},
    {"mivra28", mivra28_pictures},
    {"mivra53", mivra53_pictures},
    {"mivra22", mivra22_pictures},
    {"mivra23", mivra23_pictures},
    {"mivra29", mivra29_pictures},
    {"mivra30", mivra30_pictures},
    {"mivra34", mivra34_pictures},
    {"mivra35", mivra35_pictures},
    {"mivra36", mivra36_pictures},
    {"mivra5", mivra5_pictures},
    {"mivra41", mivra41_pictures},
    {"mivra38", mivra38_pictures},
    {"hangar", hangar_pictures},
};

// Sets that also have an icon, written as an .ico file.
const std::map<std::string, std::function<Picture(int, const Font&)>> kIcons = {
    {"hangar", hangar_icon},
};

[[noreturn]] void usage() {
  std::string sets;
  for (const auto& [name, draw] : kSets) sets += " " + name;
  die("usage: artwork --set <gauge> --font <file.ttf> --out <folder>   (gauges:" + sets + ")");
}

}  // namespace

int main(int argc, char** argv) {
  std::string set, font_file, out_dir;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) usage();
    const std::string value = argv[++i];
    if (arg == "--set") set = value;
    else if (arg == "--font") font_file = value;
    else if (arg == "--out") out_dir = value;
    else usage();
  }
  if (set.empty() || font_file.empty() || out_dir.empty()) usage();
  const auto drawing = kSets.find(set);
  if (drawing == kSets.end()) die("no pictures for the gauge \"" + set + "\"");

  std::optional<Font> font;
  try {
    font.emplace(font_file);
  } catch (const std::exception& e) {
    die(e.what());
  }
  const fs::path out = fs::absolute(out_dir);
  std::error_code ec;
  fs::create_directories(out, ec);
  if (ec) die("cannot create " + out.string() + ": " + ec.message());

  std::string script = "// The pictures of " + set + ", drawn by tools/artwork.\n";
  for (const Picture& picture : drawing->second(*font)) {
    char name[64];
    std::snprintf(name, sizeof name, "%s_%04X.bmp", set.c_str(), unsigned(picture.resource));
    const fs::path file = out / name;
    const auto bytes = encode_bmp(picture);
    write_file(file, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    script += std::to_string(picture.resource) + " BITMAP \"" + file.generic_string() + "\"\n";
  }
  if (const auto icon = kIcons.find(set); icon != kIcons.end()) {
    const Picture picture = icon->second(1, *font);
    const fs::path file = out / (set + "_icon.ico");
    const auto bytes = encode_ico(picture);
    write_file(file, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    script += std::to_string(picture.resource) + " ICON \"" + file.generic_string() + "\"\n";
  }
  // Last, so that the script names only pictures that are all written.
  write_file(out / (set + ".rc"), script);
  return 0;
}
