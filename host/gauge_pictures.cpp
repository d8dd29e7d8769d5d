/*
 * Finds the bitmap behind a gauge's resource number in two steps, each taken on first demand. The
 * first request for a gauge scans the .rc scripts in its folder into a map from number to file;
 * the first request for a number decodes that file. Either outcome stays in the entry, a failure
 * as its text, so repeated requests do not read the bitmap again. The pointers handed out lead
 * into std::map entries, which stay in place as others are added.
 */
#include "host/gauge_pictures.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "host/host.h"

namespace talvorn::host {
namespace {

// Reads a Windows bitmap file into a 24-bit picture; the reason when it cannot.
std::string read_bitmap(const std::filesystem::path& file, int resource, drawing::Picture& picture) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "cannot read " + file.string();
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  int width = 0, height = 0, channels = 0;
  // The final 3 makes stb deliver three channels whatever the file stores; the buffer is ours
  // until stbi_image_free.
  stbi_uc* rgb = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                                       &width, &height, &channels, 3);
  if (rgb == nullptr) return "not a bitmap: " + file.string() + " (" + stbi_failure_reason() + ")";
  picture = drawing::Picture::rgb(resource, width, height, {});
  std::memcpy(picture.pixels.data(), rgb, picture.pixels.size());
  stbi_image_free(rgb);
  return {};
}

}  // namespace

std::filesystem::path default_pictures_folder() { return default_sim_folder().parent_path() / "pictures"; }

// Reads the resource scripts in the gauge's folder once: which file holds which resource.
std::map<int, GaugePictures::Entry>& GaugePictures::scripts_of(const std::string& gauge) {
  auto found = gauges_.find(gauge);
  if (found != gauges_.end()) return found->second;
  auto& entries = gauges_[gauge];
  std::error_code ec;
  // A missing folder sets `ec` and yields no items instead of throwing.
  for (const auto& item : std::filesystem::directory_iterator(folder_ / gauge, ec)) {
    if (item.path().extension() != ".rc") continue;
    std::ifstream script(item.path());
    std::string line;
    while (std::getline(script, line)) {
      std::istringstream words(line);
      int resource = 0;
      std::string kind;
      if (!(words >> resource >> kind) || kind != "BITMAP") continue;
      // A line with a single quote mark has both positions equal and is skipped.
      const auto open = line.find('"'), close = line.rfind('"');
      if (open == std::string::npos || close <= open) continue;
      std::filesystem::path file = line.substr(open + 1, close - open - 1);
      entries[resource].file = file.is_absolute() ? file : item.path().parent_path() / file;
    }
  }
  return entries;
}

const drawing::Picture* GaugePictures::find(const std::string& gauge, int resource, std::string& error) {
  auto& entries = scripts_of(gauge);
  auto it = entries.find(resource);
  if (it == entries.end()) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%X", static_cast<unsigned>(resource));
    error = "no picture " + std::string(hex) + " of " + gauge + " in " + (folder_ / gauge).string();
    return nullptr;
  }
  Entry& e = it->second;
  // Width 0 with no error marks an entry not yet tried.
  if (e.picture.width == 0 && e.error.empty()) e.error = read_bitmap(e.file, resource, e.picture);
  if (!e.error.empty()) {
    error = e.error;
    return nullptr;
  }
  return &e.picture;
}

}  // namespace talvorn::host
