// The fonts the gauges' text elements name, drawn with the closest free font the project
// installs (fonts-dejavu-core): Arial, Tahoma and the faces without a close match with DejaVu
// Sans, Courier New and the Quartz display face with DejaVu Sans Mono, Times New Roman with
// DejaVu Serif. Weights of 600 and more are drawn bold.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "tools/artwork/drawing.h"

namespace talvorn::host {

// Where Debian installs the DejaVu fonts.
std::filesystem::path default_font_folder();

class PanelFonts {
 public:
  explicit PanelFonts(std::filesystem::path folder = default_font_folder()) : folder_(std::move(folder)) {}

  // The font file a face and weight are drawn with, e.g. "DejaVuSansMono.ttf".
  static std::string file_for(const std::string& face, int weight);

  // The font for a face and weight, read once. Null, with the reason in `error`, when its file
  // is missing or is not a font.
  const drawing::Font* font(const std::string& face, int weight, std::string& error);

 private:
  std::filesystem::path folder_;
  std::map<std::string, std::unique_ptr<drawing::Font>> fonts_;  // by file name
};

}  // namespace talvorn::host
