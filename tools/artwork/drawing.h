// Pictures for the gauges: an 8-bit or 24-bit picture to draw on, Windows bitmap encoding, and
// text through stb_truetype. tools/artwork draws the gauges' bitmaps with it; the stand-in
// simulator draws the gauges' windows with the same code.
#pragma once

#include <stb/stb_truetype.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace talvorn::drawing {

namespace fs = std::filesystem;
using u8 = std::uint8_t;

struct Rgb {
  u8 r = 0, g = 0, b = 0;
};

// One picture, rows top-down in memory; the writer turns them bottom-up.
struct Picture {
  int resource = 0;
  int width = 0, height = 0;
  int bits = 24;                 // 8: one palette index per pixel; 24: r, g, b per pixel
  std::vector<u8> pixels;
  std::array<Rgb, 256> palette{};  // 8-bit pictures only

  static Picture indexed(int resource, int width, int height, const std::array<Rgb, 256>& palette) {
    Picture p{resource, width, height, 8, std::vector<u8>(std::size_t(width) * height, 0), palette};
    return p;
  }
  static Picture rgb(int resource, int width, int height, Rgb fill) {
    Picture p{resource, width, height, 24, {}, {}};
    p.pixels.reserve(std::size_t(width) * height * 3);
    for (int i = 0; i < width * height; ++i) p.pixels.insert(p.pixels.end(), {fill.r, fill.g, fill.b});
    return p;
  }

  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

  // 8-bit: raises the pixel to `value` (the palettes run from dark to bright).
  void raise(int x, int y, u8 value) {
    if (!inside(x, y)) return;
    u8& p = pixels[std::size_t(y) * width + x];
    p = std::max(p, value);
  }

  // 24-bit: mixes `colour` into the pixel with coverage `alpha` (0 to 1).
  void blend(int x, int y, Rgb colour, double alpha) {
    if (!inside(x, y) || alpha <= 0) return;
    alpha = std::min(alpha, 1.0);
    u8* p = &pixels[(std::size_t(y) * width + x) * 3];
    const u8 c[3] = {colour.r, colour.g, colour.b};
    for (int i = 0; i < 3; ++i) p[i] = u8(std::lround(p[i] + (c[i] - p[i]) * alpha));
  }
};

// A Windows bitmap file of the picture: 8-bit with a palette or 24-bit, rows bottom-up and
// padded to 4 bytes.
std::vector<u8> encode_bmp(const Picture& p);

// Text through stb_truetype, anti-aliased onto a 24-bit picture.
class Font {
 public:
  explicit Font(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the font " + file.string());
    data_.assign(std::istreambuf_iterator<char>(in), {});
    if (data_.empty() || !stbtt_InitFont(&info_, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0)))
      throw std::runtime_error("not a TrueType font: " + file.string());
  }

  double width(const std::string& text, double pixels) const {
    const float scale = stbtt_ScaleForPixelHeight(&info_, float(pixels));
    double w = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      int advance = 0, bearing = 0;
      stbtt_GetCodepointHMetrics(&info_, character(text, i), &advance, &bearing);
      w += advance * scale;
      if (i + 1 < text.size()) w += scale * stbtt_GetCodepointKernAdvance(&info_, character(text, i), character(text, i + 1));
    }
    return w;
  }

  // Draws `text` with its cap height's top at `top`, centred on `centre_x`.
  void draw_centred(Picture& p, const std::string& text, double pixels, double centre_x, double top,
                    Rgb colour) const {
    draw(p, text, pixels, centre_x - width(text, pixels) / 2, top, colour);
  }

  void draw(Picture& p, const std::string& text, double pixels, double left, double top, Rgb colour) const {
    const float scale = stbtt_ScaleForPixelHeight(&info_, float(pixels));
    int x0, y0, x1, y1;
    stbtt_GetCodepointBox(&info_, 'H', &x0, &y0, &x1, &y1);
    const int baseline = int(std::lround(top + y1 * scale));
    double pen = left;
    for (std::size_t i = 0; i < text.size(); ++i) {
      int advance = 0, bearing = 0;
      stbtt_GetCodepointHMetrics(&info_, character(text, i), &advance, &bearing);
      const float shift = float(pen - std::floor(pen));
      int bx0, by0, bx1, by1;
      stbtt_GetCodepointBitmapBoxSubpixel(&info_, character(text, i), scale, scale, shift, 0, &bx0, &by0, &bx1, &by1);
      const int w = bx1 - bx0, h = by1 - by0;
      if (w > 0 && h > 0) {
        std::vector<unsigned char> glyph(std::size_t(w) * h);
        stbtt_MakeCodepointBitmapSubpixel(&info_, glyph.data(), w, h, w, scale, scale, shift, 0, character(text, i));
        for (int gy = 0; gy < h; ++gy)
          for (int gx = 0; gx < w; ++gx)
            p.blend(int(std::floor(pen)) + bx0 + gx, baseline + by0 + gy, colour, glyph[gy * w + gx] / 255.0);
      }
      pen += advance * scale;
      if (i + 1 < text.size()) pen += scale * stbtt_GetCodepointKernAdvance(&info_, character(text, i), character(text, i + 1));
    }
  }

  // The font's ascent and the height of its capitals at `pixels` (ascent to descent).
  double ascent(double pixels) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_, &ascent, &descent, &gap);
    return ascent * stbtt_ScaleForPixelHeight(&info_, float(pixels));
  }
  double cap_height(double pixels) const {
    int x0, y0, x1, y1;
    stbtt_GetCodepointBox(&info_, 'H', &x0, &y0, &x1, &y1);
    return y1 * stbtt_ScaleForPixelHeight(&info_, float(pixels));
  }

 private:
  // The text's bytes are Latin-1 characters (the simulator's texts are 8-bit, charset 1).
  static int character(const std::string& text, std::size_t i) { return static_cast<unsigned char>(text[i]); }

  std::vector<unsigned char> data_;
  stbtt_fontinfo info_{};
};

}  // namespace talvorn::drawing
