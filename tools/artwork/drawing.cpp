/*
 * Builds a Windows bitmap in memory: headers, a palette for 8-bit pictures, then the rows. The
 * define also puts stb_truetype's function bodies here, so it must precede the include and appear
 * in no other source file of a program.
 */
#define STB_TRUETYPE_IMPLEMENTATION
#include "drawing.h"

namespace talvorn::drawing {
namespace {

// Low byte first, whatever the host's byte order.
void put16(std::vector<u8>& out, unsigned v) { out.insert(out.end(), {u8(v), u8(v >> 8)}); }
void put32(std::vector<u8>& out, std::uint32_t v) {
  out.insert(out.end(), {u8(v), u8(v >> 8), u8(v >> 16), u8(v >> 24)});
}

}  // namespace

std::vector<u8> encode_bmp(const Picture& p) {
  const int bytes_per_pixel = p.bits / 8;
  // Rounds up to a multiple of 4: 5 pixels at 24 bits are 15 bytes, stored as 16.
  const std::uint32_t row = (std::uint32_t(p.width) * bytes_per_pixel + 3) / 4 * 4;
  const std::uint32_t palette_size = p.bits == 8 ? 256 * 4 : 0;
  // 1078 with a palette, 54 without.
  const std::uint32_t offset = 14 + 40 + palette_size;
  const std::uint32_t image_size = row * std::uint32_t(p.height);
  std::vector<u8> out;
  out.reserve(offset + image_size);
  // File header.
  out.insert(out.end(), {'B', 'M'});
  put32(out, offset + image_size);
  put32(out, 0);
  put32(out, offset);
  // Information header: no compression, 2835 pixels a metre (72 dpi).
  put32(out, 40);
  put32(out, std::uint32_t(p.width));
  put32(out, std::uint32_t(p.height));  // positive: bottom-up rows
  put16(out, 1);
  put16(out, unsigned(p.bits));
  put32(out, 0);
  put32(out, image_size);
  put32(out, 2835);
  put32(out, 2835);
  put32(out, p.bits == 8 ? 256 : 0);
  put32(out, 0);
  if (p.bits == 8)
    for (const Rgb& c : p.palette) out.insert(out.end(), {c.b, c.g, c.r, 0});
  for (int y = p.height - 1; y >= 0; --y) {
    const std::size_t start = out.size();
    if (p.bits == 8) {
      const u8* src = &p.pixels[std::size_t(y) * p.width];
      out.insert(out.end(), src, src + p.width);
    } else {
      // Swaps r, g, b in memory to the file's b, g, r.
      const u8* src = &p.pixels[std::size_t(y) * p.width * 3];
      for (int x = 0; x < p.width; ++x) out.insert(out.end(), {src[3 * x + 2], src[3 * x + 1], src[3 * x]});
    }
    // Zero padding brings each row to `row` bytes, which the sizes in the headers count on.
    out.resize(start + row, 0);
  }
  return out;
}

}  // namespace talvorn::drawing
