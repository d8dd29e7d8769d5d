// A gauge's window as the simulator draws it at the present update: the static picture, then
// each element in chain order, hidden ones left out. Icons show their present picture and
// sliders their overlay, black left see-through; texts are drawn in their box with their font,
// size and colour, clipped to the box, and a text drawn bright glows. The pictures are the
// gauges' own bitmaps (GaugePictures), the fonts the closest free ones (PanelFonts).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/gauge_pictures.h"
#include "host/panel_fonts.h"
#include "tools/artwork/drawing.h"

namespace talvorn::host {

class Host;

struct Snapshot {
  drawing::Picture picture;           // 24-bit; width 0 when the window has no picture to draw on
  std::vector<std::string> problems;  // what could not be drawn, and why
};

class WindowPainter {
 public:
  explicit WindowPainter(GaugePictures pictures = GaugePictures(), PanelFonts fonts = PanelFonts())
      : pictures_(std::move(pictures)), fonts_(std::move(fonts)) {}

  Snapshot draw(const Host& host, const std::string& gauge);

 private:
  GaugePictures pictures_;
  PanelFonts fonts_;
};

// Writes the picture as a PNG file, in place only once it is whole. False, with the reason in
// `error`, when it cannot.
bool write_png(const drawing::Picture& picture, const std::filesystem::path& file, std::string& error);

}  // namespace talvorn::host
