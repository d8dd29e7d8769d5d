#include "host/snapshot.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "host/host.h"
#include "host/whole_file.h"

namespace talvorn::host {
namespace {

using drawing::Picture;
using drawing::Rgb;
using drawing::u8;

constexpr int kGlowReach = 2;       // pixels a bright text's halo reaches beyond its strokes
constexpr double kGlowStrength = 0.6;

const abi::ElementHeader* next_of(const abi::ElementHeader* e) { return e->next_list ? e->next_list[0] : nullptr; }

std::string hex(abi::i32 value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
  return text;
}

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// Copies a picture onto the window with its top left at (x, y). Black is see-through, except on
// the static picture, which the window is made of.
void paste(Picture& window, const Picture& picture, int x, int y, bool opaque) {
  const int from_x = std::max(0, -x), to_x = std::min(picture.width, window.width - x);
  if (from_x >= to_x) return;
  for (int py = std::max(0, -y); py < picture.height && y + py < window.height; ++py) {
    const u8* from = &picture.pixels[(std::size_t(py) * picture.width + from_x) * 3];
    u8* to = &window.pixels[(std::size_t(y + py) * window.width + x + from_x) * 3];
    if (opaque) {
      std::memcpy(to, from, std::size_t(to_x - from_x) * 3);
      continue;
    }
    for (int px = from_x; px < to_x; ++px, from += 3, to += 3)
      if (from[0] != 0 || from[1] != 0 || from[2] != 0) std::memcpy(to, from, 3);
  }
}

// A Windows RGB colour value: red in the low byte.
Rgb windows_colour(abi::u32 colour) {
  return {u8(colour & 0xFF), u8((colour >> 8) & 0xFF), u8((colour >> 16) & 0xFF)};
}

// The text at the top left of its box, as high as the box, clipped to it. A bright text glows:
// a halo of its colour around the strokes, inside the box.
void draw_text(Picture& window, const abi::TextElement& t, const drawing::Font& font) {
  if (t.width <= 0 || t.height <= 0) return;
  const std::string text(t.text, strnlen(t.text, sizeof t.text));
  const double pixels = t.height;
  // The ink's coverage, drawn white on black in a picture the size of the box.
  Picture cover = Picture::rgb(0, t.width, t.height, {});
  font.draw(cover, text, pixels, 0, font.ascent(pixels) - font.cap_height(pixels), {255, 255, 255});
  auto ink = [&](int x, int y) { return cover.inside(x, y) ? cover.pixels[(std::size_t(y) * t.width + x) * 3] / 255.0 : 0.0; };

  const bool bright = (t.h.state & abi::kBright) != 0;
  const Rgb colour = windows_colour(t.colour);
  // How much of a stroke's light reaches a pixel (dx, dy) away.
  double reach[2 * kGlowReach + 1][2 * kGlowReach + 1];
  for (int dy = -kGlowReach; dy <= kGlowReach; ++dy)
    for (int dx = -kGlowReach; dx <= kGlowReach; ++dx)
      reach[dy + kGlowReach][dx + kGlowReach] = std::max(0.0, 1.0 - std::hypot(dx, dy) / (kGlowReach + 1));
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      if (bright) {
        double glow = 0;
        for (int dy = -kGlowReach; dy <= kGlowReach; ++dy)
          for (int dx = -kGlowReach; dx <= kGlowReach; ++dx)
            glow = std::max(glow, ink(x + dx, y + dy) * reach[dy + kGlowReach][dx + kGlowReach]);
        window.blend(t.h.x + x, t.h.y + y, colour, glow * kGlowStrength);
      }
      window.blend(t.h.x + x, t.h.y + y, colour, ink(x, y));
    }
}

}  // namespace

Snapshot WindowPainter::draw(const Host& host, const std::string& gauge) {
  Snapshot shot;
  const abi::GaugeHeader* header = host.header(gauge);
  if (header == nullptr) {
    shot.problems.push_back(gauge + " is not loaded");
    return shot;
  }
  const auto views = host.elements(gauge);
  const abi::ElementHeader* first = header->element_list != nullptr ? header->element_list[0] : nullptr;
  std::size_t index = 0;
  for (const abi::ElementHeader* e = first; e != nullptr; e = next_of(e), ++index) {
    std::string error;
    if (e->kind == abi::kStaticPicture) {
      if (const Picture* p = pictures_.find(gauge, e->resource, error)) {
        if (shot.picture.width == 0) shot.picture = Picture::rgb(0, e->x + p->width, e->y + p->height, {});
        paste(shot.picture, *p, e->x, e->y, true);
      }
    } else if (shot.picture.width == 0) {
      if (error.empty()) error = gauge + " has no picture of its window to draw on: its first element is not a static picture";
    } else if ((e->state & abi::kHidden) != 0) {
      // Hidden: not drawn.
    } else if (e->kind == abi::kIcon) {
      const auto* icon = reinterpret_cast<const abi::IconElement*>(e);
      const double shown = index < views.size() ? views[index].result : 0;
      if (shown >= 0 && shown < icon->picture_count) {
        if (const Picture* p = pictures_.find(gauge, e->resource + static_cast<int>(shown), error))
          paste(shot.picture, *p, e->x, e->y, false);
      } else {
        error = gauge + "'s icon " + hex(e->resource) + " shows picture " + number(shown) + " of its " +
                std::to_string(icon->picture_count);
      }
    } else if (e->kind == abi::kSlider) {
      // Drawn where its x value puts it (x + scale * value).
      const int x = index < views.size() ? static_cast<int>(std::lround(views[index].drawn_x)) : e->x;
      if (const Picture* p = pictures_.find(gauge, e->resource, error)) paste(shot.picture, *p, x, e->y, false);
    } else if (e->kind == abi::kText) {
      const auto* text = reinterpret_cast<const abi::TextElement*>(e);
      const std::string face(text->font, strnlen(text->font, sizeof text->font));
      if (const drawing::Font* font = fonts_.font(face, text->weight, error)) draw_text(shot.picture, *text, *font);
    }
    if (!error.empty()) shot.problems.push_back(error);
    if (shot.picture.width == 0) break;
  }
  if (first == nullptr) shot.problems.push_back(gauge + " has no elements");
  return shot;
}

bool write_png(const Picture& picture, const std::filesystem::path& file, std::string& error) {
  if (picture.width <= 0 || picture.height <= 0 || picture.bits != 24) {
    error = "nothing to write to " + file.string();
    return false;
  }
  std::string png;
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  if (!stbi_write_png_to_func(append, &png, picture.width, picture.height, 3, picture.pixels.data(), picture.width * 3)) {
    error = "cannot encode " + file.string() + " as PNG";
    return false;
  }
  return write_whole_file(file, png, error);
}

}  // namespace talvorn::host
