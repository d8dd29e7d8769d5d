// The bitmaps the gauges' elements name, as the win32 build compiles them into each module's
// resources. The native build's modules carry no resources: tools/artwork writes the same
// bitmaps with their resource script (`<resource> BITMAP "<file>"` lines) into the build tree,
// one folder per gauge, and they are read from there.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "tools/artwork/drawing.h"

namespace talvorn::host {

// The build tree's pictures/ folder beside the program's bin/.
std::filesystem::path default_pictures_folder();

class GaugePictures {
 public:
  explicit GaugePictures(std::filesystem::path folder = default_pictures_folder()) : folder_(std::move(folder)) {}

  const std::filesystem::path& folder() const { return folder_; }

  // A gauge's picture by resource number as 24-bit r, g, b, read once. Null, with the reason in
  // `error`, when the gauge has no such picture or its file cannot be read.
  const drawing::Picture* find(const std::string& gauge, int resource, std::string& error);

 private:
  struct Entry {
    std::filesystem::path file;
    drawing::Picture picture;  // width 0 until read
    std::string error;         // why it cannot be read
  };
  std::map<int, Entry>& scripts_of(const std::string& gauge);

  std::filesystem::path folder_;
  std::map<std::string, std::map<int, Entry>> gauges_;
};

}  // namespace talvorn::host
