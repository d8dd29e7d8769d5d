/*
 * Maps the font names in gauge texts to DejaVu files and keeps one loaded font per file. A face
 * and weight first become a file name, which is the cache key, so Arial and Tahoma at the same
 * weight share one font. PanelFonts owns the fonts it hands out as plain pointers.
 */
#include "host/panel_fonts.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace talvorn::host {
namespace {

struct Face {
  const char* name;  // lower case
  const char* family;
};

constexpr Face kFaces[] = {
    {"arial", "DejaVuSans"},
    {"tahoma", "DejaVuSans"},
    {"courier new", "DejaVuSansMono"},
    {"quartz", "DejaVuSansMono"},
    {"times new roman", "DejaVuSerif"},
};

constexpr int kBoldWeight = 600;

}  // namespace

std::filesystem::path default_font_folder() { return "/usr/share/fonts/truetype/dejavu"; }

std::string PanelFonts::file_for(const std::string& face, int weight) {
  std::string lower = face;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  std::string family = "DejaVuSans";
  // The whole name must match, letter case aside: "Courier New" at 700 gives
  // DejaVuSansMono-Bold.ttf, while an unlisted face keeps DejaVuSans.
  for (const Face& f : kFaces)
    if (lower == f.name) family = f.family;
  return family + (weight >= kBoldWeight ? "-Bold.ttf" : ".ttf");
}

const drawing::Font* PanelFonts::font(const std::string& face, int weight, std::string& error) {
  const std::string file = file_for(face, weight);
  auto it = fonts_.find(file);
  if (it == fonts_.end()) {
    std::unique_ptr<drawing::Font> loaded;
    try {
      loaded = std::make_unique<drawing::Font>(folder_ / file);
    } catch (const std::exception& e) {
      error = std::string(e.what()) + " (for \"" + face + "\"; install fonts-dejavu-core, scripts/install-deps.sh)";
    }
    // A font that cannot be read is remembered as missing, not read again for every text.
    it = fonts_.emplace(file, std::move(loaded)).first;
  }
  // The first failed read has already set the exception's text; later calls find only the
  // remembered null and need this one.
  if (!it->second && error.empty()) error = "no font " + (folder_ / file).string() + " for \"" + face + "\"";
  return it->second.get();
}

}  // namespace talvorn::host
